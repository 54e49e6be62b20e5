#include "ui/mainwindow/TextFileView.h"

#include "core/common/TextCodec.h"

#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TextFileView::TextFileView(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_text(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("textFileView"));
    resize(550, 400);
    m_text->setReadOnly(true);
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Base, QColor(0xc0, 0xc0, 0xc0));
    m_text->setPalette(palette);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
}

void TextFileView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

QString TextFileView::text() const
{
    return m_text->toPlainText();
}

void TextFileView::setTextName(const QString &name)
{
    m_text->setAccessibleName(name);
}

void TextFileView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setWindowTitle(m_path.section(u'/', -1));
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_text->clear();
        return;
    }
    m_text->setPlainText(TextCodec::decodeLegacy(file.readAll()));
}

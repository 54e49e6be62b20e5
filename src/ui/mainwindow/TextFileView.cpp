/*
 * A separate top-level window that shows a text file read-only. Each time it is shown it reads the
 * file at m_path again, decodes it and puts it in a plain-text editor that fills the window. The
 * editor's background is judged again whenever the palette changes.
 */
#include "ui/mainwindow/TextFileView.h"

#include "core/common/TextCodec.h"
#include "ui/common/ReadableColour.h"

#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// A window of its own, with title bar, system menu and close button, even though it has a parent.
TextFileView::TextFileView(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_text(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("textFileView"));
    resize(550, 400);
    m_text->setReadOnly(true);
    paintBackground();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
}

void TextFileView::paintBackground()
{
    // Grey paper where the theme's text reads on it; the theme's own background elsewhere (a dark
    // theme's light text would not).
    const QColor grey(0xc0, 0xc0, 0xc0);
    QPalette palette = this->palette();
    if (ReadableColour::contrast(palette.color(QPalette::Text), grey) >= ReadableColour::MinimumContrast)
        palette.setColor(QPalette::Base, grey);
    m_text->setPalette(palette);
}

void TextFileView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A theme change brings a new text colour, so whether grey still reads is judged again.
    if (event->type() == QEvent::PaletteChange)
        paintBackground();
}

void TextFileView::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape closes; with any modifier held, the key goes on to the base handling.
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
    // The window title is the last segment of the path, the file name alone.
    setWindowTitle(m_path.section(u'/', -1));
    QFile file(m_path);
    // A file that cannot be opened leaves the view empty rather than showing the text of the file
    // loaded before.
    if (!file.open(QIODevice::ReadOnly)) {
        m_text->clear();
        return;
    }
    m_text->setPlainText(TextCodec::decodeLegacy(file.readAll()));
}

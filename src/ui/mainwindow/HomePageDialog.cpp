#include "ui/mainwindow/HomePageDialog.h"

#include "core/common/UserDialogs.h"
#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"
#include "ui/common/Handlers.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

LinkLabel::LinkLabel(const QString &address, QWidget *parent)
    : QLabel(address, parent)
    , m_address(address)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    paintColour(Qt::blue);
}

void LinkLabel::paintColour(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void LinkLabel::follow()
{
    m_followed = true;
    paintColour(QColor(0x80, 0x00, 0x80));
    Q_EMIT clicked();
}

void LinkLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    paintColour(Qt::red);
}

void LinkLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    paintColour(m_followed ? QColor(0x80, 0x00, 0x80) : QColor(Qt::blue));
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        follow();
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    // Space follows the link; Enter is left to the dialog, whose default button is "Aceptar".
    if (event->key() == Qt::Key_Space)
        follow();
    else
        QLabel::keyPressEvent(event);
}

HomePageDialog::HomePageDialog(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(u"homePageDialog"_s);
    setWindowTitle(u"Palvoreen Home Page"_s);
    setModal(true);

    productLabel = new QLabel(u"Palvoreen"_s, this);
    QFont bold = productLabel->font();
    bold.setBold(true);
    QFont title = bold;
    title.setPointSize(title.pointSize() + 6);
    productLabel->setFont(title);
    authorLabel = new QLabel(this);
    homePageLink = new LinkLabel(QString::fromUtf16(HomePage), this);
    emulatorPageLink = new LinkLabel(QString::fromUtf16(EmulatorPage), this);
    contactCaption = new QLabel(u"E-Mail :"_s, this);
    contactCaption->setFont(bold);
    contactLabel = new QLabel(QString::fromUtf16(Contact), this);
    // Selectable from the keyboard too, so the address can be copied without a mouse.
    contactLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    okButton = new QPushButton(this);
    okButton->setObjectName(u"okButton"_s);
    okButton->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    for (QWidget *w : std::initializer_list<QWidget *>{
             productLabel, authorLabel, homePageLink, emulatorPageLink, contactCaption, contactLabel})
        layout->addWidget(w, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addWidget(okButton, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_context.captions.bind(
        MessageRow::AuthorCredit, [this](const QString &text) { authorLabel->setText(text); });
    m_context.captions.bind(
        MessageRow::HomePageAccept, [this](const QString &text) { okButton->setText(text); });

    for (LinkLabel *link : {homePageLink, emulatorPageLink}) {
        connect(link, &LinkLabel::clicked, this, [this, link] {
            if (!m_context.dialogs.openAddress(link->address()))
                m_context.dialogs.error(
                    ProgramTexts::LinkFailed.in(m_context.captions.english()).arg(link->address()));
        });
    }
    connectHandler(okButton, &QPushButton::clicked, this, &HomePageDialog::onOkClicked);
}

void HomePageDialog::onOkClicked()
{
    accept();
}

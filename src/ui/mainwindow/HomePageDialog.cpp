/*
 * Builds the modal home-page dialog and its link labels. Each LinkLabel keeps its address and two
 * flags, hovered and followed. Pointer, palette and follow events update these flags and call
 * paintColour to pick the text colour; following also emits clicked. The dialog stacks its labels
 * in a fixed-size vertical layout and binds two captions, one to the author label and one to the
 * accept button. A clicked link's address is opened through the shared dialogs, which report an
 * error when that fails.
 */
#include "ui/mainwindow/HomePageDialog.h"

#include "core/common/UserDialogs.h"
#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"
#include "ui/common/Handlers.h"
#include "ui/common/ReadableColour.h"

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
    // Colours the label once at construction, before any hover or follow.
    paintColour();
}

void LinkLabel::paintColour()
{
    // The classic link colours where they read on the theme's background, the theme's own link
    // colours where they do not.
    const QPalette p = palette();
    const QColor background = p.color(QPalette::Window);
    QColor colour;
    // Hover wins over followed, and followed wins over the plain colour.
    if (m_hovered)
        colour = ReadableColour::on(background, QColor(Qt::red));
    else if (m_followed)
        colour = ReadableColour::on(background, QColor(0x80, 0x00, 0x80), p.color(QPalette::LinkVisited));
    else
        colour = ReadableColour::on(background, QColor(Qt::blue), p.color(QPalette::Link));
    // Setting the palette raises a PaletteChange, which comes back here through changeEvent.
    // Leaving an unchanged colour alone ends that round instead of repainting again.
    if (p.color(QPalette::WindowText) == colour)
        return;
    QPalette painted = p;
    painted.setColor(QPalette::WindowText, colour);
    setPalette(painted);
}

void LinkLabel::follow()
{
    m_followed = true;
    // Recoloured before clicked is emitted, so the label already shows as followed while the
    // address opens.
    paintColour();
    Q_EMIT clicked();
}

void LinkLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    m_hovered = true;
    paintColour();
}

void LinkLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    m_hovered = false;
    paintColour();
}

void LinkLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        paintColour();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // A release outside the label, after the press was dragged away, does not follow.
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
    // The title is six points larger than the bold label font.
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
    // The default button, so Enter pressed anywhere in the dialog accepts it.
    okButton->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    // Each control gets its object name here and is centred on its own row, top to bottom in this
    // order.
    const std::pair<QWidget *, QString> lines[]
        = {{productLabel, u"productLabel"_s}, {authorLabel, u"authorLabel"_s},
            {homePageLink, u"homePageLink"_s}, {emulatorPageLink, u"emulatorPageLink"_s},
            {contactCaption, u"contactCaption"_s}, {contactLabel, u"contactLabel"_s}};
    for (const auto &[w, name] : lines) {
        w->setObjectName(name);
        layout->addWidget(w, 0, Qt::AlignHCenter);
    }
    layout->addSpacing(8);
    layout->addWidget(okButton, 0, Qt::AlignHCenter);
    // The dialog takes exactly the size its layout needs and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_context.captions.bind(
        MessageRow::AuthorCredit, [this](const QString &text) { authorLabel->setText(text); });
    m_context.captions.bind(
        MessageRow::HomePageAccept, [this](const QString &text) { okButton->setText(text); });

    for (LinkLabel *link : {homePageLink, emulatorPageLink}) {
        connect(link, &LinkLabel::clicked, this, [this, link] {
            // On failure the error text, in the current language, names the address that could not
            // be opened.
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

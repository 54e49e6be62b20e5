/*
 * Shows the home page dialog as one centred column of fixed size: a bold title, a caption row, two
 * link labels, a selectable contact line and a closing button. LinkLabel is a QLabel that acts as
 * a hyperlink. It is blue at rest, red while hovered and purple once followed. A left click, or
 * Space or Enter while it has focus, follows it and emits clicked. The dialog turns each click
 * into a request to open that label's address through the program's dialogs.
 */
#include "mainwindow/HomePageDialog.h"

#include "language/Captions.h"
#include "common/Handlers.h"
#include "common/UserDialogs.h"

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
    // StrongFocus lets Tab and clicks give the label focus, so keyPressEvent can follow it from
    // the keyboard.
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
    // Leaving restores purple only after follow() has run at least once; otherwise the label goes
    // back to blue.
    paintColour(m_followed ? QColor(0x80, 0x00, 0x80) : QColor(Qt::blue));
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // The release must fall inside the label, so a press that is dragged off and released outside
    // follows nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        follow();
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    // Other keys go on to QLabel's own handling.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        follow();
    else
        QLabel::keyPressEvent(event);
}

HomePageDialog::HomePageDialog(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(u"Form11"_s);
    setWindowTitle(u"Palvoreen Home Page"_s);
    setModal(true);

    Label1 = new QLabel(u"Palvoreen"_s, this);
    QFont bold = Label1->font();
    bold.setBold(true);
    QFont title = bold;
    title.setPointSize(title.pointSize() + 6);
    Label1->setFont(title);
    Label2 = new QLabel(this);
    Link1 = new LinkLabel(QString::fromUtf16(HomePage), this);
    Link2 = new LinkLabel(QString::fromUtf16(EmulatorPage), this);
    Label3 = new QLabel(u"E-Mail :"_s, this);
    Label3->setFont(bold);
    Label4 = new QLabel(QString::fromUtf16(Contact), this);
    Label4->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Button1 = new QPushButton(this);
    Button1->setObjectName(u"Button1"_s);
    Button1->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    // Every label is centred on its own row; the button is added after a fixed gap of 8 pixels.
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, Label2, Link1, Link2, Label3, Label4})
        layout->addWidget(w, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    // SetFixedSize sizes the dialog to the layout's size hint, so the window cannot be resized and
    // fits longer captions when the language changes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_context.captions.bind(100, [this](const QString &text) { Label2->setText(text); });
    m_context.captions.bind(101, [this](const QString &text) { Button1->setText(text); });

    for (LinkLabel *link : {Link1, Link2}) {
        connect(link, &LinkLabel::clicked, this,
            [this, link] { m_context.dialogs.openAddress(link->address()); });
    }
    connectHandler(Button1, &QPushButton::clicked, this, &HomePageDialog::Button1Click);
}

void HomePageDialog::Button1Click()
{
    accept();
}

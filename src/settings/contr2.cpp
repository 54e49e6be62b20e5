/*
 * Builds the modal joystick dialog: one check box turns joystick use on or off, and two radio
 * buttons choose which player the joystick serves. Captions come from message table rows 77 to 82,
 * registered with the main window. Each handler stores its key in the settings file first, then
 * rewrites the matching line of the main window's option template, so that the two agree.
 * FormCreate runs last in the constructor, after the handlers are connected, so the state read
 * from the file goes through the same handling as a click.
 */
#include "settings/contr2.h"

#include "app/Handlers.h"
#include "common/Controls.h"
#include "common/ProfileFile.h"
#include "mainwindow/Unit1.h"
#include "settings/JoystickOptions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using namespace JoystickOptions;

namespace {

// Caption rows of the message table.
constexpr int FilaTitulo = 77;
constexpr int FilaUsarJoystick = 78;
constexpr int FilaPlayers = 79;
constexpr int FilaPlayer2Joystick = 80;
constexpr int FilaPlayer1Joystick = 81;
constexpr int FilaAceptar = 82;

// The check box's tooltip and its long hint are not part of the message table.
const QString AyudaUsarJoystick = u"El activar el uso de Joystick puede\nbajar la velocidad de Emulacion."_s;
const QString AyudaLargaUsarJoystick = u"Puede bajar velocidad de Emulacion"_s;

// Both radio handlers go through here, so the key and its template line are always written
// together, key first.
void guardarPlayers(TForm1 *form1, Players players)
{
    form1->ini().writeInteger(Section, PlayersKey, players);
    form1->RichEdit1.replaceLine(PlayersLine, playersText(players));
}

} // namespace

TForm7::TForm7(Ventanas &ventanas, QWidget *parent)
    : QDialog(parent)
    , m_ventanas(ventanas)
{
    setObjectName(u"Form7"_s);
    setModal(true);
    setFixedSize(264, 162);

    CheckBox1 = crear<QCheckBox>(this, u"CheckBox1"_s, {16, 10, 232, 20});
    CheckBox1->setToolTip(AyudaUsarJoystick);
    CheckBox1->setStatusTip(AyudaLargaUsarJoystick);
    GroupBox2 = crear<QGroupBox>(this, u"GroupBox2"_s, {8, 36, 248, 80});
    RadioButton2 = crear<QRadioButton>(GroupBox2, u"RadioButton2"_s, {10, 24, 230, 20});
    // RadioButton2 is the designed choice, so a stored value other than the two known ones leaves
    // it selected.
    RadioButton2->setChecked(true);
    RadioButton1 = crear<QRadioButton>(GroupBox2, u"RadioButton1"_s, {10, 50, 230, 20});
    Button1 = crear<QPushButton>(this, u"Button1"_s, {92, 126, 80, 26});
    Button1->setDefault(true);

    TForm1 *form1 = ventanas.Form1;
    form1->registrarTexto(FilaTitulo, [this](const QString &text) { setWindowTitle(text); });
    form1->registrarTexto(FilaUsarJoystick, [this](const QString &text) { CheckBox1->setText(text); });
    form1->registrarTexto(FilaPlayers, [this](const QString &text) { GroupBox2->setTitle(text); });
    form1->registrarTexto(FilaPlayer2Joystick, [this](const QString &text) { RadioButton2->setText(text); });
    form1->registrarTexto(FilaPlayer1Joystick, [this](const QString &text) { RadioButton1->setText(text); });
    form1->registrarTexto(FilaAceptar, [this](const QString &text) { Button1->setText(text); });

    // These connections are made before FormCreate runs, so the state FormCreate sets reaches the
    // handlers below.
    conectar(CheckBox1, &QCheckBox::toggled, this, &TForm7::CheckBox1Click);
    conectar(RadioButton2, &QRadioButton::toggled, this, &TForm7::RadioButton2Click);
    conectar(RadioButton1, &QRadioButton::toggled, this, &TForm7::RadioButton1Click);
    conectar(Button1, &QPushButton::clicked, this, &TForm7::Button1Click);

    FormCreate();
}

void TForm7::FormCreate()
{
    TForm1 *form1 = m_ventanas.Form1;
    const ProfileFile settings = form1->ini();
    // Any other stored value leaves the designed choice and the line as they are.
    const int players = settings.readInteger(Section, PlayersKey, PlayersDefault);
    // The designed choice already shows Player2Joystick, so no toggle is emitted and only the line
    // needs setting.
    if (players == Player2Joystick)
        form1->RichEdit1.replaceLine(PlayersLine, playersText(Player2Joystick));
    if (players == Player1Joystick) {
        // Selecting RadioButton1 clears RadioButton2, whose handler ignores the clearing, while
        // RadioButton1's handler stores the key and the line; the line is then set again here.
        RadioButton1->setChecked(true);
        form1->RichEdit1.replaceLine(PlayersLine, playersText(Player1Joystick));
    }
    const bool activado = settings.readBool(Section, ActivadoKey, ActivadoDefault);
    CheckBox1->setChecked(activado);
    // Ticking runs the click handling, which stores the key again before the line; should that
    // write fail, the line still follows the stored setting.
    if (activado)
        form1->RichEdit1.replaceLine(ExjoyLine, exjoyText(true));
}

void TForm7::CheckBox1Click()
{
    // This runs for both ticking and clearing, since it is bound to toggled, so the template line
    // follows the box either way.
    const bool activado = CheckBox1->isChecked();
    m_ventanas.Form1->ini().writeBool(Section, ActivadoKey, activado);
    m_ventanas.Form1->RichEdit1.replaceLine(ExjoyLine, exjoyText(activado));
}

void TForm7::RadioButton2Click()
{
    // The button that is cleared by the other one's selection does nothing.
    if (RadioButton2->isChecked())
        guardarPlayers(m_ventanas.Form1, Player2Joystick);
}

void TForm7::RadioButton1Click()
{
    if (RadioButton1->isChecked())
        guardarPlayers(m_ventanas.Form1, Player1Joystick);
}

void TForm7::Button1Click()
{
    accept();
}

// Escape and the close box go through Button1, so the dialog always ends accepted; every choice
// has already been stored by then.
void TForm7::reject()
{
    Button1->click();
}

#include "settings/ControlsDialog.h"

#include "app/Handlers.h"
#include "common/Controls.h"
#include "common/ProfileFile.h"
#include "mainwindow/MainWindow.h"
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

void guardarPlayers(MainWindow *mainWindow, Players players)
{
    mainWindow->ini().writeInteger(Section, PlayersKey, players);
    mainWindow->optionLines.replaceLine(PlayersLine, playersText(players));
}

} // namespace

ControlsDialog::ControlsDialog(ProgramWindows &windows, QWidget *parent)
    : QDialog(parent)
    , m_windows(windows)
{
    setObjectName(u"Form7"_s);
    setModal(true);
    setFixedSize(264, 162);

    CheckBox1 = makeControl<QCheckBox>(this, u"CheckBox1"_s, {16, 10, 232, 20});
    CheckBox1->setToolTip(AyudaUsarJoystick);
    CheckBox1->setStatusTip(AyudaLargaUsarJoystick);
    GroupBox2 = makeControl<QGroupBox>(this, u"GroupBox2"_s, {8, 36, 248, 80});
    RadioButton2 = makeControl<QRadioButton>(GroupBox2, u"RadioButton2"_s, {10, 24, 230, 20});
    RadioButton2->setChecked(true);
    RadioButton1 = makeControl<QRadioButton>(GroupBox2, u"RadioButton1"_s, {10, 50, 230, 20});
    Button1 = makeControl<QPushButton>(this, u"Button1"_s, {92, 126, 80, 26});
    Button1->setDefault(true);

    MainWindow *mainWindow = windows.mainWindow;
    mainWindow->bindCaption(FilaTitulo, [this](const QString &text) { setWindowTitle(text); });
    mainWindow->bindCaption(FilaUsarJoystick, [this](const QString &text) { CheckBox1->setText(text); });
    mainWindow->bindCaption(FilaPlayers, [this](const QString &text) { GroupBox2->setTitle(text); });
    mainWindow->bindCaption(FilaPlayer2Joystick, [this](const QString &text) { RadioButton2->setText(text); });
    mainWindow->bindCaption(FilaPlayer1Joystick, [this](const QString &text) { RadioButton1->setText(text); });
    mainWindow->bindCaption(FilaAceptar, [this](const QString &text) { Button1->setText(text); });

    connectHandler(CheckBox1, &QCheckBox::toggled, this, &ControlsDialog::CheckBox1Click);
    connectHandler(RadioButton2, &QRadioButton::toggled, this, &ControlsDialog::RadioButton2Click);
    connectHandler(RadioButton1, &QRadioButton::toggled, this, &ControlsDialog::RadioButton1Click);
    connectHandler(Button1, &QPushButton::clicked, this, &ControlsDialog::Button1Click);

    FormCreate();
}

void ControlsDialog::FormCreate()
{
    MainWindow *mainWindow = m_windows.mainWindow;
    const ProfileFile settings = mainWindow->ini();
    // Any other stored value leaves the designed choice and the line as they are.
    const int players = settings.readInteger(Section, PlayersKey, PlayersDefault);
    if (players == Player2Joystick)
        mainWindow->optionLines.replaceLine(PlayersLine, playersText(Player2Joystick));
    if (players == Player1Joystick) {
        RadioButton1->setChecked(true);
        mainWindow->optionLines.replaceLine(PlayersLine, playersText(Player1Joystick));
    }
    const bool activado = settings.readBool(Section, ActivadoKey, ActivadoDefault);
    CheckBox1->setChecked(activado);
    // Ticking runs the click handling, which stores the key again before the line; should that
    // write fail, the line still follows the stored setting.
    if (activado)
        mainWindow->optionLines.replaceLine(ExjoyLine, exjoyText(true));
}

void ControlsDialog::CheckBox1Click()
{
    const bool activado = CheckBox1->isChecked();
    m_windows.mainWindow->ini().writeBool(Section, ActivadoKey, activado);
    m_windows.mainWindow->optionLines.replaceLine(ExjoyLine, exjoyText(activado));
}

void ControlsDialog::RadioButton2Click()
{
    // The button that is cleared by the other one's selection does nothing.
    if (RadioButton2->isChecked())
        guardarPlayers(m_windows.mainWindow, Player2Joystick);
}

void ControlsDialog::RadioButton1Click()
{
    if (RadioButton1->isChecked())
        guardarPlayers(m_windows.mainWindow, Player1Joystick);
}

void ControlsDialog::Button1Click()
{
    accept();
}

void ControlsDialog::reject()
{
    Button1->click();
}

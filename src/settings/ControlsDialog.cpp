/*
 * A modal dialog that turns the joystick on or off and chooses which player uses it. The
 * constructor builds the controls, binds their captions to message table rows and connects the
 * handlers. It then runs FormCreate, which reads the settings file and brings the option template
 * lines into agreement with it. Each handler writes its key first and then replaces the matching
 * template line. Escape and the close box go through the "Aceptar" button, so the dialog always
 * ends by being accepted.
 */
#include "settings/ControlsDialog.h"

#include "emulator/ConfigTemplate.h"
#include "language/Captions.h"
#include "common/DataFolder.h"
#include "common/Handlers.h"
#include "common/Controls.h"
#include "common/ProfileFile.h"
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
// Rows 77 to 82 are consecutive: the title, the check box, the group, the two radio buttons, then
// the button.
constexpr int FilaUsarJoystick = 78;
constexpr int FilaPlayers = 79;
constexpr int FilaPlayer2Joystick = 80;
constexpr int FilaPlayer1Joystick = 81;
constexpr int FilaAceptar = 82;

// The check box's tooltip and its long hint are not part of the message table.
const QString AyudaUsarJoystick = u"El activar el uso de Joystick puede\nbajar la velocidad de Emulacion."_s;
const QString AyudaLargaUsarJoystick = u"Puede bajar velocidad de Emulacion"_s;

} // namespace

ControlsDialog::ControlsDialog(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(u"Form7"_s);
    setModal(true);
    setFixedSize(264, 162);

    CheckBox1 = makeControl<QCheckBox>(this, u"CheckBox1"_s, {16, 10, 232, 20});
    CheckBox1->setToolTip(AyudaUsarJoystick);
    CheckBox1->setStatusTip(AyudaLargaUsarJoystick);
    GroupBox2 = makeControl<QGroupBox>(this, u"GroupBox2"_s, {8, 36, 248, 80});
    RadioButton2 = makeControl<QRadioButton>(GroupBox2, u"RadioButton2"_s, {10, 24, 230, 20});
    // This is checked before any handler is connected, so it writes nothing; it is the choice
    // shown whenever the stored value is not Player1Joystick.
    RadioButton2->setChecked(true);
    RadioButton1 = makeControl<QRadioButton>(GroupBox2, u"RadioButton1"_s, {10, 50, 230, 20});
    Button1 = makeControl<QPushButton>(this, u"Button1"_s, {92, 126, 80, 26});
    Button1->setDefault(true);

    m_context.captions.bind(FilaTitulo, [this](const QString &text) { setWindowTitle(text); });
    m_context.captions.bind(FilaUsarJoystick, [this](const QString &text) { CheckBox1->setText(text); });
    m_context.captions.bind(FilaPlayers, [this](const QString &text) { GroupBox2->setTitle(text); });
    m_context.captions.bind(FilaPlayer2Joystick, [this](const QString &text) { RadioButton2->setText(text); });
    m_context.captions.bind(FilaPlayer1Joystick, [this](const QString &text) { RadioButton1->setText(text); });
    m_context.captions.bind(FilaAceptar, [this](const QString &text) { Button1->setText(text); });

    // These connections come before FormCreate on purpose, so that the states it sets from the
    // file run the same handling as a click.
    connectHandler(CheckBox1, &QCheckBox::toggled, this, &ControlsDialog::CheckBox1Click);
    connectHandler(RadioButton2, &QRadioButton::toggled, this, &ControlsDialog::RadioButton2Click);
    connectHandler(RadioButton1, &QRadioButton::toggled, this, &ControlsDialog::RadioButton1Click);
    connectHandler(Button1, &QPushButton::clicked, this, &ControlsDialog::Button1Click);

    FormCreate();
}

void ControlsDialog::FormCreate()
{
    const ProfileFile settings = m_context.data.settings();
    // Any other stored value leaves the designed choice and the line as they are.
    const int players = settings.readInteger(Section, PlayersKey, PlayersDefault);
    // RadioButton2 is already checked, so no signal fires and only the line has to be set here.
    if (players == Player2Joystick)
        m_context.optionLines.replaceLine(PlayersLine, playersText(Player2Joystick));
    if (players == Player1Joystick) {
        // This emits toggled on both buttons: RadioButton2's cleared state is ignored, and
        // RadioButton1's runs storePlayers. That writes the key and the line, so the next
        // statement sets the same line again.
        RadioButton1->setChecked(true);
        m_context.optionLines.replaceLine(PlayersLine, playersText(Player1Joystick));
    }
    const bool activado = settings.readBool(Section, ActivadoKey, ActivadoDefault);
    // Only a change from the designed unchecked state emits toggled. A stored false therefore
    // leaves both the key and the -exjoy line untouched.
    CheckBox1->setChecked(activado);
    // Ticking runs the click handling, which stores the key again before the line; should that
    // write fail, the line still follows the stored setting.
    if (activado)
        m_context.optionLines.replaceLine(ExjoyLine, exjoyText(true));
}

void ControlsDialog::CheckBox1Click()
{
    const bool activado = CheckBox1->isChecked();
    // The key is written before the line, so the template line is only changed once the setting
    // has been stored.
    m_context.data.settings().writeBool(Section, ActivadoKey, activado);
    m_context.optionLines.replaceLine(ExjoyLine, exjoyText(activado));
}

void ControlsDialog::RadioButton2Click()
{
    // The button that is cleared by the other one's selection does nothing.
    if (RadioButton2->isChecked())
        storePlayers(Player2Joystick);
}

void ControlsDialog::RadioButton1Click()
{
    if (RadioButton1->isChecked())
        storePlayers(Player1Joystick);
}

void ControlsDialog::Button1Click()
{
    accept();
}

// This routes Escape and the close box through the button's click, so Button1Click and its accept
// run exactly as for a mouse press.
void ControlsDialog::reject()
{
    Button1->click();
}

void ControlsDialog::storePlayers(int players)
{
    m_context.data.settings().writeInteger(Section, PlayersKey, players);
    // The stored integer is cast back to Players; playersText gives "-2pk" only for
    // Player1Joystick and "-2pj" for any other value.
    m_context.optionLines.replaceLine(PlayersLine, playersText(Players(players)));
}

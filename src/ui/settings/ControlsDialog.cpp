/*
 * Builds a joystick on/off box and two player radio buttons, binds their captions, connects their
 * handlers and then loads the stored settings. Each handler writes its key to the settings file
 * first and then rewrites the matching option line, so the file and the template change together.
 * Loading runs last on purpose: setting the controls from code fires the same toggled handlers a
 * click would. Closing by any route ends in accept().
 */
#include "ui/settings/ControlsDialog.h"

#include "core/common/DataFolder.h"
#include "core/common/ProfileFile.h"
#include "core/emulator/ConfigTemplate.h"
#include "core/language/Captions.h"
#include "core/settings/JoystickOptions.h"
#include "ui/common/Controls.h"
#include "ui/common/Handlers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using namespace JoystickOptions;

namespace {

// The check box's tooltip and its long hint are not part of the message table.
const QString UseJoystickTip = u"El activar el uso de Joystick puede\nbajar la velocidad de Emulacion."_s;
const QString UseJoystickStatusTip = u"Puede bajar velocidad de Emulacion"_s;

} // namespace

ControlsDialog::ControlsDialog(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(u"controlsDialog"_s);
    setModal(true);
    setFixedSize(264, 162);

    // Geometry is {x, y, width, height} in the fixed 264 × 162 client area.
    useJoystickCheck = makeControl<QCheckBox>(this, u"useJoystickCheck"_s, {16, 10, 232, 20});
    useJoystickCheck->setToolTip(UseJoystickTip);
    useJoystickCheck->setStatusTip(UseJoystickStatusTip);
    playersGroup = makeControl<QGroupBox>(this, u"playersGroup"_s, {8, 36, 248, 80});
    player2JoystickRadio
        = makeControl<QRadioButton>(playersGroup, u"player2JoystickRadio"_s, {10, 24, 230, 20});
    // Keyboard for player 1 and joystick for player 2 is the built default. A stored
    // Player2Joystick therefore causes no toggle when loaded.
    player2JoystickRadio->setChecked(true);
    player1JoystickRadio
        = makeControl<QRadioButton>(playersGroup, u"player1JoystickRadio"_s, {10, 50, 230, 20});
    okButton = makeControl<QPushButton>(this, u"okButton"_s, {92, 126, 80, 26});
    okButton->setDefault(true);

    m_context.captions.bind(MessageRow::ControlsTitle, [this](const QString &text) { setWindowTitle(text); });
    m_context.captions.bind(
        MessageRow::UseJoystickCheck, [this](const QString &text) { useJoystickCheck->setText(text); });
    m_context.captions.bind(
        MessageRow::PlayersGroup, [this](const QString &text) { playersGroup->setTitle(text); });
    m_context.captions.bind(MessageRow::KeyboardThenJoystick,
        [this](const QString &text) { player2JoystickRadio->setText(text); });
    m_context.captions.bind(MessageRow::JoystickThenKeyboard,
        [this](const QString &text) { player1JoystickRadio->setText(text); });
    m_context.captions.bind(
        MessageRow::ControlsAccept, [this](const QString &text) { okButton->setText(text); });

    // These are connected before loadSettings, so the setChecked calls there run the handlers.
    connectHandler(useJoystickCheck, &QCheckBox::toggled, this, &ControlsDialog::onUseJoystickToggled);
    connectHandler(
        player2JoystickRadio, &QRadioButton::toggled, this, &ControlsDialog::onPlayer2JoystickToggled);
    connectHandler(
        player1JoystickRadio, &QRadioButton::toggled, this, &ControlsDialog::onPlayer1JoystickToggled);
    connectHandler(okButton, &QPushButton::clicked, this, &ControlsDialog::onOkClicked);

    loadSettings();
}

void ControlsDialog::loadSettings()
{
    const ProfileFile settings = m_context.data.settings();
    // Any other stored value leaves the designed choice and the line as they are.
    const int players = settings.read(PlayersKey);
    // The radio is already checked here and emits nothing, so only the line needs setting.
    if (players == Player2Joystick)
        m_context.optionLines.replaceLine(PlayersLine, playersText(Player2Joystick));
    if (players == Player1Joystick) {
        // Checking this button clears the other one, whose handler ignores the change. This one's
        // handler then runs storePlayers, writing the key and the line; the next line writes the
        // same line again.
        player1JoystickRadio->setChecked(true);
        m_context.optionLines.replaceLine(PlayersLine, playersText(Player1Joystick));
    }
    const bool inUse = settings.read(InUseKey);
    // A true value toggles the box from its built unchecked state and runs onUseJoystickToggled. A
    // false value changes nothing and leaves the line untouched.
    useJoystickCheck->setChecked(inUse);
    // Ticking runs the click handling, which stores the key again before the line; should that
    // write fail, the line still follows the stored setting.
    if (inUse)
        m_context.optionLines.replaceLine(ExjoyLine, exjoyText(true));
}

void ControlsDialog::onUseJoystickToggled()
{
    // Writes the key before the line; if the write throws, the line is not changed.
    const bool inUse = useJoystickCheck->isChecked();
    m_context.data.settings().write(InUseKey, inUse);
    m_context.optionLines.replaceLine(ExjoyLine, exjoyText(inUse));
}

void ControlsDialog::onPlayer2JoystickToggled()
{
    // The button that is cleared by the other one's selection does nothing.
    if (player2JoystickRadio->isChecked())
        storePlayers(Player2Joystick);
}

void ControlsDialog::onPlayer1JoystickToggled()
{
    if (player1JoystickRadio->isChecked())
        storePlayers(Player1Joystick);
}

void ControlsDialog::onOkClicked()
{
    accept();
}

void ControlsDialog::reject()
{
    // The click runs onOkClicked, so Escape and the close box still end the dialog as accepted.
    okButton->click();
}

void ControlsDialog::storePlayers(int players)
{
    m_context.data.settings().write(PlayersKey, players);
    // The int is converted back to Players only to pick the line's text; the key stores the plain
    // number.
    m_context.optionLines.replaceLine(PlayersLine, playersText(Players(players)));
}

#pragma once

#include "core/common/AppContext.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// The controls dialog: joystick on or off and which player has it, each stored and put
// into the option template at once.
class ControlsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ControlsDialog(AppContext &context, QWidget *parent = nullptr);

    UserDialogs &dialogs() const { return m_context.dialogs; }

    // Controls.

    // Handlers; the check box and the radio buttons run theirs for every change, from code too.
    void loadSettings();
    void onUseJoystickToggled();
    void onPlayer2JoystickToggled();
    void onPlayer1JoystickToggled();
    void onOkClicked();

protected:
    // Escape and the close box press "Aceptar".
    void reject() override;

private:
    void storePlayers(int players);
    AppContext &m_context;

    // Controls.
    QCheckBox *useJoystickCheck = nullptr; // use a joystick
    QGroupBox *playersGroup = nullptr;
    QRadioButton *player2JoystickRadio = nullptr; // player 1 keyboard, player 2 joystick
    QRadioButton *player1JoystickRadio = nullptr; // player 1 joystick, player 2 keyboard
    QPushButton *okButton = nullptr;
};

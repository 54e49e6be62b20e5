#pragma once

#include "common/AppContext.h"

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
    QCheckBox *CheckBox1 = nullptr; // use a joystick
    QGroupBox *GroupBox2 = nullptr;
    QRadioButton *RadioButton2 = nullptr; // player 1 keyboard, player 2 joystick
    QRadioButton *RadioButton1 = nullptr; // player 1 joystick, player 2 keyboard
    QPushButton *Button1 = nullptr;

    // Handlers; the check box and the radio buttons run theirs for every change, from code too.
    void FormCreate();
    void CheckBox1Click();
    void RadioButton2Click();
    void RadioButton1Click();
    void Button1Click();

protected:
    // Escape and the close box press "Aceptar".
    void reject() override;

private:
    void storePlayers(int players);
    AppContext &m_context;
};

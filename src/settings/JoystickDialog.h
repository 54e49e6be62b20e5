#pragma once

#include "app/ProgramWindows.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The joystick type dialog: every choice is stored and put into the option template at once.
class JoystickDialog : public QDialog
{
    Q_OBJECT

public:
    explicit JoystickDialog(ProgramWindows &windows, QWidget *parent = nullptr);

    ProgramWindows &windows() const { return m_windows; }

    // Controls.
    QLabel *Label1 = nullptr;
    QComboBox *AHMAutoCombo1 = nullptr; // joystick type
    QPushButton *Button1 = nullptr;

    // Handlers.
    void FormCreate();
    void AHMAutoCombo1Change();
    void Button1Click();

protected:
    // Escape and the close box press "Aceptar".
    void reject() override;

private:
    ProgramWindows &m_windows;
};

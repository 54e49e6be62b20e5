#pragma once

#include "common/AppContext.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The joystick type dialog: every choice is stored and put into the option template at once.
class JoystickDialog : public QDialog
{
    Q_OBJECT

public:
    explicit JoystickDialog(AppContext &context, QWidget *parent = nullptr);

    UserDialogs &dialogs() const { return m_context.dialogs; }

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
    AppContext &m_context;
};

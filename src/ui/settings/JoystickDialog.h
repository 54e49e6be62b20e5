#pragma once

#include "core/common/AppContext.h"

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

    // Handlers.
    void loadSettings();
    void onTypeChosen();
    void onOkClicked();

protected:
    // Escape and the close box press "Aceptar".
    void reject() override;

private:
    AppContext &m_context;

    // Controls.
    QLabel *typeLabel = nullptr;
    QComboBox *typeCombo = nullptr; // joystick type
    QPushButton *okButton = nullptr;
};

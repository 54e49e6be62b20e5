#pragma once

#include "app/Ventanas.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The joystick type dialog: every choice is stored and put into the option template at once.
class TForm6 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm6(Ventanas &ventanas, QWidget *parent = nullptr);

    Ventanas &ventanas() const { return m_ventanas; }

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
    Ventanas &m_ventanas;
};

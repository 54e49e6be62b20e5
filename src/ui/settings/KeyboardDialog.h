#pragma once

#include "core/common/AppContext.h"
#include "core/settings/KeyboardOptions.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// "Configuración de Teclado": a key for each Game Boy control and autofire on A and B.
// Choices stay pending in the controls until "Aceptar" stores them and puts them into the
// option lines (Escape presses "Aceptar"); "Cancelar" and the close box drop them.
class KeyboardDialog : public QDialog
{
    Q_OBJECT

public:
    explicit KeyboardDialog(AppContext &context, QWidget *parent = nullptr);

    UserDialogs &dialogs() const { return m_context.dialogs; }

    // Key lists for left, right, up, down, A, B, Start and Select, in the order of
    // KeyboardOptions::ControlKeys.
    std::array<QComboBox *, KeyboardOptions::ControlCount> keyCombos{};
    QCheckBox *autofireACheck = nullptr;
    QCheckBox *autofireBCheck = nullptr;
    QLabel *upLabel = nullptr; // "Arriba"
    QLabel *downLabel = nullptr; // "Abajo "
    QLabel *leftLabel = nullptr; // "Izquierda"
    QLabel *rightLabel = nullptr; // "Derecha"
    QLabel *buttonALabel = nullptr; // "A"
    QLabel *buttonBLabel = nullptr; // "B"
    QLabel *startLabel = nullptr; // "Start"
    QLabel *selectLabel = nullptr; // "Select"
    QPushButton *okButton = nullptr; // "Aceptar"
    QPushButton *cancelButton = nullptr; // "Cancelar"
    // The pending keys line.
    QString pendingKeysLine;

    // Reads the stored choices into the controls and brings the option lines into line; run
    // by the constructor and each time the dialog is shown, which drops unconfirmed choices.
    void loadChoices();
    // Shared by the eight lists: the user chose a key.
    void onKeyChosen();
    // "Aceptar": stores the choices, puts them into the option lines and closes.
    void storeChoices();
    void onCancelClicked();

protected:
    // Escape presses Aceptar, and so confirms the choices.
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void bindCaptions();
    QString chosenKeysLine() const;

    AppContext &m_context;
};

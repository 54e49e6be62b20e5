#pragma once

#include "common/AppContext.h"
#include "settings/KeyboardOptions.h"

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

    // Key lists for left, right, up, down, A, B, Start and Select (AC1 to AC8).
    std::array<QComboBox *, KeyboardOptions::ControlCount> AC{};
    QCheckBox *autoa = nullptr;
    QCheckBox *autob = nullptr;
    QLabel *Label1 = nullptr; // "Arriba"
    QLabel *Label2 = nullptr; // "Abajo "
    QLabel *Label3 = nullptr; // "Izquierda"
    QLabel *Label4 = nullptr; // "Derecha"
    QLabel *Label5 = nullptr; // "A"
    QLabel *Label6 = nullptr; // "B"
    QLabel *Label7 = nullptr; // "Start"
    QLabel *Label8 = nullptr; // "Select"
    QPushButton *Button1 = nullptr; // "Aceptar"
    QPushButton *Button2 = nullptr; // "Cancelar"
    // The pending keys line.
    QString Edit1;

    void FormCreate();
    void FormShow();
    // Shared by the eight lists: the user chose a key.
    void AC1Change();
    void Button1Click();
    void Button2Click();

protected:
    // Escape presses Aceptar, and so confirms the choices.
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void bindCaptions();
    // Reads the stored choices into the controls and brings the option lines into line.
    void cargar();
    QString lineaTeclas() const;

    AppContext &m_context;
};

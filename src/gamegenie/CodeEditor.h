#pragma once

#include "app/ProgramWindows.h"
#include "common/AppError.h"
#include "gamegenie/CodeBook.h"

#include <QWidget>
#include <array>
#include <optional>

class ProfileFile;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Game Genie code editor: the working copy of the selected game's ten codes, kept
// whether or not it is on screen. A tool window kept on top, docked beside the main window.
class CodeEditor : public QWidget
{
    Q_OBJECT

public:
    explicit CodeEditor(ProgramWindows &windows, QWidget *parent = nullptr);

    ProgramWindows &windows() const { return m_windows; }

    static constexpr int DesignedLeft = 190;
    static constexpr int DesignedTop = 101;

    // Controls. Slot n (1 to 10) is Box[n - 1], C[n - 1], D[n - 1].
    QGroupBox *GroupBox1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    std::array<QCheckBox *, CodeBook::SlotCount> Box{};
    std::array<QLineEdit *, CodeBook::SlotCount> C{};
    std::array<QLineEdit *, CodeBook::SlotCount> D{};
    QPushButton *Button5 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QLabel *a5 = nullptr; // base name of the game on show: the section of every code book access
    QPushButton *Button1 = nullptr;
    // Operations that other windows run; never shown.
    QPushButton *Revisardatos = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *Button7 = nullptr;

    // Opening by the main window's "Editar Códigos": docks beside the main window.
    void abrir();

    // Handlers.
    void FormCreate();
    void FormClose();
    void RevisardatosClick(); // check codes
    void Button6Click(); // apply codes to the option template
    void Button7Click(); // remove codes from the option template
    void BoxClick(int n); // flag change of slot n, run by every change of Box[n - 1]
    void Button5Click(); // save all
    void Button3Click(); // clear all
    void Button4Click(); // load
    void Button2Click(); // store the game name as the display title
    void Button1Click(); // close

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void bindCaptions();
    void connectControls();
    ProfileFile codigos() const;
    QString seccion() const;
    bool usarCodigos() const;
    // Sets the flag of slot n from a handler: the flag change runs, and an error it raises
    // ends the calling handler as well.
    void marcar(int n, bool activo);

    ProgramWindows &m_windows;
    // Left edges of the main window and the editor when the editor was opened.
    std::optional<int> m_leftPrincipal;
    std::optional<int> m_leftEditor;
    bool m_marcando = false;
    std::optional<AppError> m_errorMarcando;
};

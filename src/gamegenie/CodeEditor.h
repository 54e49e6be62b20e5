#pragma once

#include "common/AppContext.h"
#include "common/AppError.h"
#include "gamegenie/CheatLines.h"
#include "gamegenie/CodeBook.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class ProfileFile;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Game Genie code editor: the working copy of the selected game's ten codes, kept
// whether or not it is on screen. A tool window kept on top, docked beside the main window.
class CodeEditor : public QWidget, public CheatLines
{
    Q_OBJECT

public:
    // The editor docks beside dockTarget (the main window) while it is open.
    CodeEditor(AppContext &context, QWidget &dockTarget, QWidget *parent = nullptr);

    // Whether the active codes go into the option lines (the main window's check box).
    void setCodesInUse(std::function<bool()> inUse) { m_codesInUse = std::move(inUse); }

    UserDialogs &dialogs() const { return m_context.dialogs; }

    static constexpr int DesignedLeft = 190;
    static constexpr int DesignedTop = 101;

    // Controls. Slot n (1 to 10) is Box[n - 1], C[n - 1], D[n - 1].
    QGroupBox *GroupBox1 = nullptr;
    QLineEdit *nameEdit = nullptr;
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
    QLabel *gameLabel = nullptr; // base name of the game on show: the section of every code book access
    QPushButton *Button1 = nullptr;
    // Operations that other windows run; never shown.
    QPushButton *Revisardatos = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *Button7 = nullptr;

    // Opening by the main window's "Editar Códigos": docks beside the main window.
    void openDocked();

    // Handlers.
    void restorePosition();
    void FormClose();
    void dropShortCodes() override; // check codes
    void writeCheatLines() override; // apply codes to the option template
    void clearCheatLines() override; // remove codes from the option template
    void BoxClick(int n); // flag change of slot n, run by every change of Box[n - 1]
    void Button5Click(); // save all
    void Button3Click(); // clear all
    void loadCodes(); // load
    void Button2Click(); // store the game name as the display title
    void Button1Click(); // close

Q_SIGNALS:
    // The game name was stored as the display title; the text is the title now stored.
    void titleStored(const QString &title);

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

    AppContext &m_context;
    QWidget &m_dockTarget;
    std::function<bool()> m_codesInUse;
    // Left edges of the main window and the editor when the editor was opened.
    std::optional<int> m_leftPrincipal;
    std::optional<int> m_leftEditor;
    bool m_marcando = false;
    std::optional<AppError> m_errorMarcando;
};

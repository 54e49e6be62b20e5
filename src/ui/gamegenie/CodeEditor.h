#pragma once

#include "core/common/AppContext.h"
#include "core/common/ProfileFile.h"
#include "core/gamegenie/CodeBookEntry.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Game Genie code editor: shows and edits the code book entry on show (the selected game's
// ten codes), kept whether or not the window is on screen. A tool window kept on top, docked
// beside the main window.
class CodeEditor : public QWidget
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

    const CodeBookEntry &entry() const { return m_entry; }

    enum class Reload
    {
        IfOtherGame,
        Always,
    };
    // Makes game (a base name) the game on show. When it is another game than the one shown (or
    // always, if asked), the slots load its codes and the cheat lines follow the "use codes"
    // choice, so the slots never hold one game's codes under another game's name.
    void showGame(const QString &game, Reload reload = Reload::IfOtherGame);
    // The name shown for the game, which "Cambiar" stores as its title.
    void showName(const QString &name);
    // Runs change on the entry on show, then shows the entry as change left it, even when it
    // failed (a launch checks the codes before it uses them).
    void changeEntry(const std::function<void(CodeBookEntry &)> &change);

    // Opening by the main window's "Editar Códigos": docks beside the main window.
    void openDocked();

    // The position stored in the settings: read at start-up, and as the shutdown stores it.
    void restorePosition();
    QList<ProfileFile::Write> positionWrites() const;

    // Operations of the editor, also run by other windows.
    void dropShortCodes(); // the code check: codes too short lose their flag
    void applyCheatLines(bool codesInUse); // the active codes into the option lines, or none
    void saveCodes(); // save all
    void clearCodes(); // clear all
    void loadCodes(); // load
    void storeTitle(); // store the game name as the display title

Q_SIGNALS:
    // The game name was stored as the display title; the text is the title now stored.
    void titleStored(const QString &title);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void createControls();
    void bindCaptions();
    void connectControls();
    void undock();
    bool codesInUse() const;
    void showDecoding(int n);
    void showEntry();
    // Changes made by the editor's operations: the slot's field shows the change, and a flag
    // that changes runs the flag change, whose error ends the operation.
    void setFlag(int n, bool active);
    void setCode(int n, const QString &code);
    void setDescription(int n, const QString &description);
    // A flag of slot n changed, by the user or by an operation: stored at once for a code long
    // enough, and the cheat lines follow.
    void onFlagChanged(int n);

    AppContext &m_context;
    QWidget &m_dockTarget;
    std::function<bool()> m_codesInUse;
    CodeBookEntry m_entry;
    // Left edges of the main window and the editor when the editor was opened.
    std::optional<int> m_mainLeft;
    std::optional<int> m_editorLeft;

    // Slot n (1 to 10) is m_flagChecks[n - 1], m_codeEdits[n - 1], m_descriptionEdits[n - 1],
    // and under them m_decodingLabels[n - 1], which tells what the code does (information only).
    QGroupBox *m_gameGroup = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QPushButton *m_changeTitleButton = nullptr;
    QLabel *m_activeHeader = nullptr;
    QLabel *m_codeHeader = nullptr;
    QLabel *m_descriptionHeader = nullptr;
    std::array<QCheckBox *, CodeBook::SlotCount> m_flagChecks{};
    std::array<QLineEdit *, CodeBook::SlotCount> m_codeEdits{};
    std::array<QLineEdit *, CodeBook::SlotCount> m_descriptionEdits{};
    std::array<QLabel *, CodeBook::SlotCount> m_decodingLabels{};
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_clearButton = nullptr;
    QPushButton *m_loadButton = nullptr;
    QGroupBox *m_fileNameGroup = nullptr;
    QLabel *m_gameLabel = nullptr; // the game on show: the section of every code book access
    QPushButton *m_okButton = nullptr;
};

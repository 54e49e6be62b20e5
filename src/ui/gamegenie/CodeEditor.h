#pragma once

#include "core/common/AppContext.h"
#include "core/common/AppError.h"
#include "core/common/ProfileFile.h"
#include "core/gamegenie/CheatLines.h"
#include "core/gamegenie/CodeBook.h"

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

    // Controls. Slot n (1 to 10) is flagChecks[n - 1], codeEdits[n - 1], descriptionEdits[n - 1],
    // and under them decodingLabels[n - 1], which tells what the code does (information only).
    QGroupBox *gameGroup = nullptr;
    QLineEdit *nameEdit = nullptr;
    QPushButton *changeTitleButton = nullptr;
    QLabel *activeHeader = nullptr;
    QLabel *codeHeader = nullptr;
    QLabel *descriptionHeader = nullptr;
    std::array<QCheckBox *, CodeBook::SlotCount> flagChecks{};
    std::array<QLineEdit *, CodeBook::SlotCount> codeEdits{};
    std::array<QLineEdit *, CodeBook::SlotCount> descriptionEdits{};
    std::array<QLabel *, CodeBook::SlotCount> decodingLabels{};
    QPushButton *saveButton = nullptr;
    QPushButton *clearButton = nullptr;
    QPushButton *loadButton = nullptr;
    QGroupBox *fileNameGroup = nullptr;
    QLabel *gameLabel = nullptr; // base name of the game on show: the section of every code book access
    QPushButton *okButton = nullptr;
    // Operations that other windows run; never shown.
    QPushButton *dropShortCodesButton = nullptr;
    QPushButton *writeCheatLinesButton = nullptr;
    QPushButton *clearCheatLinesButton = nullptr;

    enum class Reload
    {
        IfOtherGame,
        Always,
    };
    // Makes baseName the game on show. When it is another game than the one shown (or always,
    // if asked), the slots load its codes and the cheat lines follow the "use codes" choice, so
    // the slots never hold one game's codes under another game's name.
    void showGame(const QString &baseName, Reload reload = Reload::IfOtherGame);

    // Opening by the main window's "Editar Códigos": docks beside the main window.
    void openDocked();

    // The position stored in the settings: read at start-up, and as the shutdown stores it.
    void restorePosition();
    QList<ProfileFile::Write> positionWrites() const;

    // Handlers.
    void undock();
    void dropShortCodes() override; // check codes
    void writeCheatLines() override; // apply codes to the option template
    void clearCheatLines() override; // remove codes from the option template
    void onFlagToggled(int n); // flag change of slot n, run by every change of flagChecks[n - 1]
    void saveCodes(); // save all
    void clearCodes(); // clear all
    void loadCodes(); // load
    void storeTitle(); // store the game name as the display title
    void onOkClicked(); // close

Q_SIGNALS:
    // The game name was stored as the display title; the text is the title now stored.
    void titleStored(const QString &title);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void bindCaptions();
    void connectControls();
    QString gameSection() const;
    bool codesInUse() const;
    void showDecoding(int n);
    // Sets the flag of slot n from a handler: the flag change runs, and an error it raises
    // ends the calling handler as well.
    void setFlag(int n, bool active);

    AppContext &m_context;
    QWidget &m_dockTarget;
    std::function<bool()> m_codesInUse;
    // Left edges of the main window and the editor when the editor was opened.
    std::optional<int> m_mainLeft;
    std::optional<int> m_editorLeft;
    bool m_settingFlag = false;
    std::optional<AppError> m_flagError;
};

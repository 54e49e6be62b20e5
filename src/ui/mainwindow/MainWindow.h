#pragma once

#include "core/common/AppContext.h"
#include "core/common/ProfileFile.h"
#include "core/emulator/CommandLine.h"

#include <QMainWindow>
#include <array>
#include <functional>

class ArchiveCommands;
class FileCommands;
class FindField;
class HelpCommands;
class LanguageSwitch;
class QAction;
class QCheckBox;
class QDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class RomFolder;
class RomListView;
class SelectionController;
class TitleCommands;
class UserDialogs;

// The main window: the ROM list, menus, tool bar and status bar. It builds its controls and
// menus and connects each command to the part that carries it out; it holds no behaviour of its own.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(AppContext &context, QWidget *parent = nullptr);

    UserDialogs &dialogs() const { return m_context.dialogs; }

    // What the commands of the window are connected to.
    struct Commands
    {
        RomFolder *romFolder = nullptr;
        SelectionController *selection = nullptr;
        std::function<void()> launch;
        std::function<void()> useCodesToggled;
        std::function<void()> editCodes;
        std::function<void()> locateEmulator;
        std::function<void()> showProperties;
        FileCommands *files = nullptr;
        ArchiveCommands *archives = nullptr;
        TitleCommands *titles = nullptr;
        LanguageSwitch *language = nullptr;
        HelpCommands *help = nullptr;
        QDialog *folderBrowser = nullptr;
        QDialog *audioVideo = nullptr;
        QDialog *keyboard = nullptr;
        QDialog *joystick = nullptr;
        QDialog *controls = nullptr;
        QDialog *otherSettings = nullptr;
        // Runs when the window closes; an error is shown and the window closes all the same.
        std::function<void()> shutdown;
    };
    void connectCommands(const Commands &commands);

    // Restores the window position, the short-path mode and the language mark from the settings.
    void restoreState();
    // The window position as the shutdown stores it.
    QList<ProfileFile::Write> positionWrites() const;

    // The list follows a change of the catalogue (titles shown, find).
    void titlesChanged();

    // The short-path mode checked in the menu: the first checked item in menu order decides.
    CommandLine::Mode shortPathMode() const;
    QString panelText(int panel) const;

    // Controls.
    QToolButton *compressButton = nullptr;
    QGroupBox *codesGroup = nullptr;
    QCheckBox *useCodesCheck = nullptr;
    QPushButton *editCodesButton = nullptr;
    QLabel *titleLabel = nullptr;
    RomListView *romList = nullptr;
    FindField *findField = nullptr; // under the list, shown by the find command
    QPushButton *launchButton = nullptr;
    QPushButton *refreshButton = nullptr; // hidden: reads the stored folder again
    QPushButton *refillButton = nullptr; // reached only by moving the focus: fills the list again
    QWidget *statusPanel = nullptr;
    std::array<QLabel *, 3> panels{}; // command line length, full length, game count

    // Main menu.
    QMenu *fileMenu = nullptr;
    QAction *launchAction = nullptr;
    QAction *chooseRomFolderAction = nullptr;
    QAction *locateEmulatorAction = nullptr;
    QAction *copyTitleToCodeBookAction = nullptr;
    QAction *buildCatalogAction = nullptr;
    QAction *catalogSelectedAction = nullptr;
    QAction *compressAction = nullptr;
    QAction *extractAction = nullptr;
    QAction *deleteAction = nullptr;
    QAction *renameAction = nullptr;
    QAction *changeTitleAction = nullptr;
    QAction *propertiesAction = nullptr;
    QAction *exitAction = nullptr;
    QMenu *viewMenu = nullptr;
    QAction *filterGbAction = nullptr;
    QAction *filterGbcAction = nullptr;
    QAction *filterZipAction = nullptr;
    QAction *filterAllAction = nullptr;
    QAction *refreshAction = nullptr;
    QAction *findAction = nullptr;
    QAction *showTitlesAction = nullptr;
    QMenu *settingsMenu = nullptr;
    QAction *audioVideoAction = nullptr;
    QAction *keyboardAction = nullptr;
    QAction *joystickAction = nullptr;
    QAction *controlsAction = nullptr;
    QAction *otherSettingsAction = nullptr;
    QMenu *shortPathMenu = nullptr;
    QAction *autoShortAction = nullptr;
    QAction *alwaysShortAction = nullptr;
    QAction *neverShortAction = nullptr;
    QMenu *languageMenu = nullptr;
    QAction *spanishAction = nullptr;
    QAction *englishAction = nullptr;
    QMenu *helpMenu = nullptr;
    QAction *readmeAction = nullptr;
    QAction *aboutAction = nullptr;
    QAction *homePageAction = nullptr;

    // Context menu of the ROM list: twins of the main menu's commands, with captions of their own.
    QMenu *listMenu = nullptr;
    QAction *listLaunchAction = nullptr;
    QAction *listCompressAction = nullptr;
    QAction *listExtractAction = nullptr;
    QAction *listCopyTitleToCodeBookAction = nullptr;
    QAction *listCatalogSelectedAction = nullptr;
    QAction *listDeleteAction = nullptr;
    QAction *listRenameAction = nullptr;
    QAction *listChangeTitleAction = nullptr;
    QAction *listPropertiesAction = nullptr;
    QAction *listRefreshAction = nullptr;
    QAction *listExitAction = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createMenus();
    void createListMenu();
    void makeRadioGroups();
    void bindCaptions();
    // Connects a radio item: Qt checks it before the handler runs, so a handler that fails puts
    // back the check of the item that still shows the mark.
    void connectRadio(QAction *item, std::function<void()> handler);
    // One handler for a command and its twin in the context menu.
    void onTriggered(std::initializer_list<QAction *> actions, std::function<void()> handler);
    void chooseShortPathMode(QAction *chosen);
    // The find field opens under the list (the list gets shorter) or closes, giving the list
    // back its place; closing shows every entry again.
    void openFind();
    void closeFind();
    void keepOnScreen();

    AppContext &m_context;
    std::function<void()> m_shutdown;
    SelectionController *m_selection = nullptr;
};

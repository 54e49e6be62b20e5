#pragma once

#include "core/common/AppContext.h"
#include "core/common/ProfileFile.h"
#include "ui/mainwindow/Command.h"

#include <QHash>
#include <QMainWindow>
#include <array>
#include <functional>

class CommandTable;
class FindField;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class RomListView;

// The main window: the ROM list, menus, tool bar and status bar. It builds its controls, and its
// menus from the command declarations; its controls run the commands and handlers it is given.
// It holds no behaviour of its own.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(AppContext &context, CommandDeclarations commands, QWidget *parent = nullptr);

    UserDialogs &dialogs() const { return m_context.dialogs; }

    // What the window's own controls run besides the declared commands.
    struct Handlers
    {
        std::function<void()> selectionChanged; // a click, a key or the context menu on the list
        std::function<void()> refill; // the focus reached the refill button
        std::function<void()> listChanged; // the entries changed
        std::function<void()> useCodesToggled;
        std::function<void()> editCodes;
        std::function<void(int row, const QString &newName)> renamed; // an in-place edit ended
        // Runs when the window closes; an error is shown and the window closes all the same.
        std::function<void()> shutdown;
        std::function<void(const QString &path)> fileDropped; // a file dropped on the window
    };
    // From now on the menus and the controls run their commands and handlers.
    void connectCommands(Handlers handlers);

    // The list the commands act on.
    RomListView &list() const { return *m_romList; }

    // Restores the window position from the settings.
    void restorePosition();
    // The window position as the shutdown stores it.
    QList<ProfileFile::Write> positionWrites() const;
    // The window's size: restored from the settings, and as the shutdown stores it (nothing while
    // it has its designed size and none is stored).
    void restoreSize();
    QList<ProfileFile::Write> sizeWrites() const;
    QSize designedSize() const;

    // The list follows a change of the catalogue (titles shown, find).
    void titlesChanged();
    // The find field opens under the list (the list gets shorter) or closes, giving the list
    // back its place; closing shows every entry again.
    void openFind();

    // Whether the codes go into the option lines ("Usar Códigos Game Genie").
    bool codesInUse() const;

    // What the window shows: the title above the list and the status bar panels.
    void showTitle(const QString &title);
    void showCommandLengths(int commandLength, int fullLength);
    void showGameCount(const QString &text);
    QString panelText(int panel) const;
    // A text over the whole status bar while an emulator starts; an empty text gives the panels
    // back as they are.
    void showLaunchStatus(const QString &text);

    // The command table: states, captions and running a command by name.
    void updateCommandStates(SelectionKind selected);
    void updateCommandStates();
    QString commandCaption(const QString &name) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Enter or Return without Alt, Ctrl, Shift or Meta: the key that launches.
    static bool isPlainEnter(const QKeyEvent *event);
    void createControls();
    void bindCaptions();
    void connectControls();
    void closeFind();
    void layoutClient();
    void keepOnScreen();

    AppContext &m_context;
    CommandTable *m_commands = nullptr;
    Handlers m_handlers;

    QToolButton *m_compressButton = nullptr;
    QGroupBox *m_codesGroup = nullptr;
    QCheckBox *m_useCodesCheck = nullptr;
    QPushButton *m_editCodesButton = nullptr;
    QLabel *m_titleLabel = nullptr;
    RomListView *m_romList = nullptr;
    FindField *m_findField = nullptr; // under the list, shown by the find command
    QPushButton *m_launchButton = nullptr;
    QPushButton *m_refillButton = nullptr; // reached only by moving the focus: fills the list again
    QWidget *m_statusPanel = nullptr;
    std::array<QLabel *, 3> m_panels{}; // command line length, full length, game count
    QMenu *m_listMenu = nullptr; // the list's context menu
    QWidget *m_client = nullptr; // the designed controls' parent
    QHash<QWidget *, QRect> m_designed; // the client's controls where they are designed
    bool m_sizeStored = false;
};

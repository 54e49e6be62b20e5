#pragma once

#include "core/emulator/CommandLine.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct AppContext;
class CodeEditor;
class GameLauncher;
class QAction;
class QLabel;
class RomListView;

// What the program knows of the selected entry, kept between commands.
struct Selection
{
    QString loadedBaseName; // base name of the ROM last loaded into the title and the code editor
    QString fileName; // file name of the selection
    QString commandLine; // the emulator command line shown for it (or run by the last launch)
    QStringList filesToCompress;
};

// Follows the selection of the ROM list: enables the commands that fit it, shows its title and
// loads its codes into the code editor, and shows the command line lengths in the status bar.
class SelectionController
{
public:
    struct Commands
    {
        QList<QAction *> needSelection; // any entry
        QList<QAction *> needRom; // an entry that is no archive
        QList<QAction *> needArchive;
    };
    struct StatusPanels
    {
        QLabel *commandLength;
        QLabel *fullLength;
    };

    SelectionController(AppContext &context, RomListView &list, QLabel &titleLabel, StatusPanels panels,
        CodeEditor &editor, const GameLauncher &launcher, Commands commands);

    // Sources of the main window's choices.
    void setShortPathMode(std::function<CommandLine::Mode()> mode) { m_mode = std::move(mode); }

    Selection &selection() { return m_selection; }
    const Selection &selection() const { return m_selection; }

    // The whole update a click, a key or the context menu runs.
    void update();
    void enableCommands();
    // Shows the selected game's title and loads its codes into the code editor.
    void loadGame();

private:
    AppContext &m_context;
    RomListView &m_list;
    QLabel &m_titleLabel;
    StatusPanels m_panels;
    CodeEditor &m_editor;
    const GameLauncher &m_launcher;
    Commands m_commands;
    std::function<CommandLine::Mode()> m_mode;
    Selection m_selection;
};

#pragma once

#include "core/emulator/CommandLine.h"
#include "ui/mainwindow/Command.h"

#include <QString>
#include <QStringList>
#include <functional>

struct AppContext;
class CodeEditor;
class GameLauncher;
class RomListView;

// What the program knows of the selected entry, kept between commands.
struct Selection
{
    QString loadedBaseName; // base name of the game on show: the ROM last loaded into the title and the code
                            // editor
    QString title; // the title shown above the list for it
    QString fileName; // file name of the selection
    QString commandLine; // the emulator command line shown for it (or run by the last launch)
    QStringList filesToCompress;
};

// Follows the selection of the ROM list: enables the commands that fit it, shows its title and
// loads its codes into the code editor, and shows the command line lengths in the status bar.
// It owns the fewer-characters mode the command lines are made in.
class SelectionController
{
public:
    // Where the selection shows.
    struct View
    {
        std::function<void(const QString &title)> showTitle;
        std::function<void(int commandLength, int fullLength)> showLengths;
        std::function<void(SelectionKind selected)> enableCommands;
    };

    SelectionController(
        AppContext &context, RomListView &list, CodeEditor &editor, const GameLauncher &launcher, View view);

    Selection &selection() { return m_selection; }
    const Selection &selection() const { return m_selection; }

    // The fewer-characters mode: as stored (when several are stored, the last of "Auto
    // Activar", "Siempre Activo", "No usar"; none when none is), then as the user chooses it.
    CommandLine::Mode shortPathMode() const { return m_shortPathMode; }
    void restoreShortPathMode();
    // The user's choice, in force at once and then stored.
    void chooseShortPathMode(CommandLine::Mode mode);

    // The whole update a click, a key, the context menu or a change of the list's selected file
    // runs. With nothing selected the commands go off and no title is shown.
    void update();
    void enableCommands();
    // Shows the selected game's title and loads its codes into the code editor.
    void loadGame();
    // Shows a title above the list for the game on show (empty: none).
    void showTitle(const QString &title);
    // Makes game (a base name) the game on show with the title the catalogue holds for it (empty
    // when it holds none): the title above the list, its name and codes in the code editor.
    void showCatalogued(const QString &game, const QString &title);
    // A title was stored for game: shown, then the selected entry is loaded again.
    void titleChanged(const QString &game, const QString &title);

private:
    AppContext &m_context;
    RomListView &m_list;
    CodeEditor &m_editor;
    const GameLauncher &m_launcher;
    View m_view;
    CommandLine::Mode m_shortPathMode = CommandLine::Mode::NeverShort;
    Selection m_selection;
};

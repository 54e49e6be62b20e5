// The commands of the main window's menus, each declared once with what it runs. A command's
// name also names its menu items (users' shortcuts and the tests find them by it); its places
// give the menus and positions (a separator stands where the tens change).
#include "app/Program.h"

#include "core/emulator/GameLauncher.h"
#include "core/language/LanguageSwitch.h"
#include "core/language/MessageRow.h"
#include "core/language/ProgramTexts.h"
#include "core/mainwindow/RomListModel.h"
#include "core/common/SettingsKeys.h"
#include "ui/archive/ArchiveCommands.h"
#include "ui/common/AppFont.h"
#include "ui/mainwindow/Command.h"
#include "ui/mainwindow/FileCommands.h"
#include "ui/mainwindow/FolderBrowser.h"
#include "ui/mainwindow/GameListCommands.h"
#include "ui/mainwindow/HelpCommands.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RomFolder.h"
#include "ui/mainwindow/RomListView.h"
#include "ui/mainwindow/SelectionController.h"
#include "ui/mainwindow/TitleScreens.h"
#include "ui/settings/AudioVideoDialog.h"
#include "ui/settings/ControlsDialog.h"
#include "ui/settings/JoystickDialog.h"
#include "ui/settings/KeyboardDialog.h"
#include "ui/settings/OtherSettingsDialog.h"
#include "ui/titles/PropertiesDialog.h"
#include "ui/titles/TitleCommands.h"

using namespace Qt::StringLiterals;
using Mode = CommandLine::Mode;
using Language = LanguageSwitch::Language;
namespace Row = MessageRow;

// The declarations go to the main window in createMainWindow, before createCommands runs, so every
// run, checked and toggled closure captures this and reads the members only when called. The
// checked closures that read m_games or m_titleScreens test the pointer first, since both are
// still null when the main window is built.
CommandDeclarations Program::commandDeclarations()
{
    CommandDeclarations d;
    const QString bar; // the menu bar
    // These names link menus to places: a place pairs a parent menu's name with a position in it.
    const QString file = u"file"_s, view = u"view"_s, settings = u"settings"_s, shortPath = u"shortPath"_s,
                  language = u"language"_s, help = u"help"_s, list = u"list"_s;

    // Worked layout: file sits at 10 on the bar, view at 20, settings at 30 and help at 40. In
    // settings the dialogs take 10 to 14, then shortPath at 20 and language at 21, so one
    // separator parts the dialogs from the two submenus. In file, recent at 11 stays beside launch
    // at 10, before the separator ahead of chooseRomFolder at 20. list has no caption and no
    // place, so it is not on the bar; its open callback updates the selection before the menu
    // shows.
    d.menus = {
        {file, Row::FileMenu, Place{bar, 10}},
        {view, Row::ViewMenu, Place{bar, 20}},
        {settings, Row::SettingsMenu, Place{bar, 30}},
        {shortPath, Row::ShortPathMenu, Place{settings, 20}},
        {language, Row::LanguageMenu, Place{settings, 21}, false},
        {help, Row::HelpMenu, Place{bar, 40}},
        // The games launched last: the menu lists them as it opens.
        {u"recent"_s, ProgramTexts::RecentMenu, Place{file, 11}, false,
            [this](QMenu &menu) { m_games->fillRecentMenu(menu); }},
        // The ROM list's context menu: it updates the selection as it opens.
        {list, {}, std::nullopt, true, [this](QMenu &) { m_selection->update(); }},
    };

    // The catalogue may have changed even when the command ends with an error.
    const auto thenTitlesChanged = [this](std::function<void()> command) {
        // command is captured by value, so the returned closure stays valid after
        // thenTitlesChanged has returned.
        return [this, command] {
            try {
                command();
            } catch (...) {
                // On failure the main window is told the titles changed, then the same exception
                // is rethrown, so the error box still shows it.
                m_mainWindow->titlesChanged();
                throw;
            }
            // On success the refresh runs once, after the command.
            m_mainWindow->titlesChanged();
        };
    };
    // Makes one view-menu filter command; stored is the value RomFolder's filter must equal for
    // the item to be checked and the value chooseFilter receives. For example filterZip sits at
    // view 12, is checked when filter() returns 4 and, when run, chooses 4.
    const auto filter = [this, view](const QString &name, int row, int position, int stored) {
        // Designated initializers must follow Command's member order; fields left out keep their
        // defaults.
        return Command{.name = name,
            .caption = row,
            .places = {{view, position}},
            .group = u"filter"_s,
            .checked = [this, stored] { return m_romFolder->filter() == stored; },
            .run =
                [this, stored] {
                    m_romFolder->chooseFilter(stored);
                    // The title line is emptied after every filter choice.
                    m_selection->showTitle(QString());
                }};
    };
    // The same pattern for the short path submenu: an item is checked when the selection's mode
    // equals mode, and running it hands that mode to chooseShortPathMode.
    const auto shortPathMode = [this, shortPath](const QString &name, int row, int position, Mode mode) {
        return Command{.name = name,
            .caption = row,
            .places = {{shortPath, position}},
            .group = u"shortPath"_s,
            .checked = [this, mode] { return m_selection->shortPathMode() == mode; },
            .run = [this, mode] { m_selection->chooseShortPathMode(mode); }};
    };
    // Settings dialog commands: key is a UTF-16 literal turned into the shortcut, e.g. u"Ctrl+A"
    // for audioVideo at settings 10, and show is moved into run.
    const auto dialog = [settings](const QString &name, Caption caption, int position, const char16_t *key,
                            std::function<void()> show) {
        return Command{.name = name,
            .caption = caption,
            .places = {{settings, position}},
            .shortcut = QKeySequence(QString::fromUtf16(key)),
            .run = std::move(show)};
    };

    // needs names what must be selected for the command (any selection, a ROM or an archive). A
    // second place in list puts the command in the context menu at its own position, with its own
    // caption row where one is given; launch, for instance, is file 10 and list 10.
    d.commands = {
        // File.
        {.name = u"launch"_s,
            .caption = Row::LaunchCommand,
            .places = {{file, 10}, {list, 10, Row::ListLaunchCommand}},
            .shortcut = QKeySequence(u"Ctrl+P"_s),
            .needs = Needs::Selection,
            .run = [this] { launchSelected(); }},
        {.name = u"chooseRomFolder"_s,
            .caption = Row::ChooseRomFolderCommand,
            .places = {{file, 20}},
            .shortcut = QKeySequence(u"Ctrl+R"_s),
            .run = [this] { m_folderBrowser->exec(); }},
        {.name = u"locateEmulator"_s,
            .caption = Row::LocateEmulatorCommand,
            .places = {{file, 21}},
            .shortcut = QKeySequence(u"Ctrl+D"_s),
            .run =
                [this] {
                    // Passes this command's caption as the main window gives it at run time, and
                    // the list's folder at the moment of the click.
                    m_launcher->locateEmulator(
                        m_mainWindow->commandCaption(u"locateEmulator"_s), m_mainWindow->list().folder());
                }},
        {.name = u"copyTitleToCodeBook"_s,
            .caption = Row::CopyTitleToCodeBookCommand,
            .places = {{file, 30}, {list, 30, Row::ListCopyTitleToCodeBookCommand}},
            .shortcut = QKeySequence(u"Ctrl+I"_s),
            .needs = Needs::Selection,
            .run = [this] { m_titles->copyTitleToCodeBook(); }},
        {.name = u"buildCatalog"_s,
            .caption = Row::BuildCatalogCommand,
            .places = {{file, 31}},
            .shortcut = QKeySequence(u"Ctrl+G"_s),
            .run = thenTitlesChanged([this] { m_titles->buildCatalog(); })},
        {.name = u"catalogSelected"_s,
            .caption = Row::CatalogSelectedCommand,
            .places = {{file, 32}, {list, 31, Row::ListCatalogSelectedCommand}},
            .needs = Needs::Selection,
            .run = thenTitlesChanged([this] { m_titles->catalogSelected(); })},
        {.name = u"compress"_s,
            .caption = Row::CompressCommand,
            .places = {{file, 40}, {list, 20, Row::ListCompressCommand}},
            .needs = Needs::Rom,
            .run = [this] { m_archives->compressSelected(); }},
        {.name = u"extract"_s,
            .caption = Row::ExtractCommand,
            .places = {{file, 41}, {list, 21, Row::ListExtractCommand}},
            .needs = Needs::Archive,
            .run = [this] { m_archives->extractSelected(); }},
        {.name = u"delete"_s,
            .caption = Row::DeleteCommand,
            .places = {{file, 50}, {list, 40, Row::ListDeleteCommand}},
            .needs = Needs::Selection,
            .run = [this] { m_files->deleteSelected(); }},
        {.name = u"rename"_s,
            .caption = Row::RenameCommand,
            .places = {{file, 51}, {list, 41, Row::ListRenameCommand}},
            .needs = Needs::Selection,
            .run = [this] { m_files->renameSelected(); }},
        {.name = u"changeTitle"_s,
            .caption = Row::ChangeTitleCommand,
            .places = {{file, 52}, {list, 42, Row::ListChangeTitleCommand}},
            .needs = Needs::Selection,
            .run = thenTitlesChanged([this] { m_titles->changeTitle(); })},
        {.name = u"properties"_s,
            .caption = ProgramTexts::PropertiesCommand,
            .places = {{file, 53}, {list, 43}},
            .shortcut = QKeySequence(u"Alt+Return"_s),
            .needs = Needs::Selection,
            .run =
                [this] {
                    // The selection is read again here: an empty selected path shows nothing.
                    const QString rom = m_mainWindow->list().selectedPath();
                    if (!rom.isEmpty())
                        m_propertiesDialog->showRom(rom);
                }},
        {.name = u"favourite"_s,
            .caption = ProgramTexts::FavouriteCommand,
            .places = {{file, 54}, {list, 44}},
            .shortcut = QKeySequence(u"Ctrl+B"_s),
            .needs = Needs::Selection,
            .checked = [this] { return m_games && m_games->selectedIsFavourite(); },
            .toggled = [this](bool favourite) { m_games->setSelectedFavourite(favourite); }},
        {.name = u"exit"_s,
            .caption = Row::ExitCommand,
            .places = {{file, 60}, {list, 60, Row::ListExitCommand}},
            .shortcut = QKeySequence(u"Ctrl+S"_s),
            .run = [this] { m_mainWindow->close(); }},

        // View.
        filter(u"filterGb"_s, Row::FilterGbCommand, 10, 1),
        filter(u"filterGbc"_s, Row::FilterGbcCommand, 11, 2),
        filter(u"filterZip"_s, Row::FilterZipCommand, 12, 4),
        filter(u"filterAll"_s, Row::FilterAllCommand, 13, 3),
        {.name = u"refresh"_s,
            .caption = Row::RefreshCommand,
            .places = {{view, 20}, {list, 50, Row::ListRefreshCommand}},
            .run = [this] { m_romFolder->refresh(); }},
        {.name = u"find"_s,
            .caption = ProgramTexts::FindCommand,
            .places = {{view, 30}},
            .shortcut = QKeySequence(u"Ctrl+F"_s),
            .run = [this] { m_mainWindow->openFind(); }},
        {.name = u"showTitles"_s,
            .caption = ProgramTexts::ShowTitlesCommand,
            .places = {{view, 31}},
            .checked = [this] { return m_mainWindow->list().model()->showsTitles(); },
            .toggled =
                [this](bool shows) { m_romFolder->showTitles(shows); }},

        {.name = u"favouritesOnly"_s,
            .caption = ProgramTexts::FavouritesOnlyCommand,
            .places = {{view, 32}},
            .checked = [this] { return m_games && m_games->favouritesOnly(); },
            .toggled = [this](bool only) { m_games->showFavouritesOnly(only); }},
        {.name = u"preview"_s,
            .caption = ProgramTexts::PreviewCommand,
            .places = {{view, 40}},
            .checked = [this] { return m_titleScreens && m_titleScreens->isShown(); },
            .toggled = [this](bool shown) { m_titleScreens->setShown(shown); }},
        {.name = u"largePreview"_s,
            .caption = ProgramTexts::LargePreviewCommand,
            .places = {{view, 41}},
            .checked = [this] { return m_titleScreens && m_titleScreens->isLarge(); },
            .toggled = [this](bool large) { m_titleScreens->setLarge(large); }},
        {.name = u"desktopFont"_s,
            .caption = ProgramTexts::DesktopFontCommand,
            .places = {{view, 33}},
            .checked = [] { return AppFont::usesDesktop(); },
            .toggled =
                [this](bool desktop) {
                    // The choice is stored before it is applied; createMainWindow reads the same
                    // key at the next start, before the main window exists.
                    m_data.settings().write(SettingsKeys::DesktopFont, desktop);
                    // Applied at once to the running program, the same call the start-up makes
                    // with the stored value.
                    AppFont::use(desktop);
                }},

        // Settings: the dialogs, shown modally, and the two choices of their own.
        dialog(u"audioVideo"_s, Caption::fixed(u"Audio / Video"), 10, u"Ctrl+A",
            [this] { m_audioVideoDialog->exec(); }),
        dialog(u"keyboard"_s, Row::KeyboardCommand, 11, u"Ctrl+T", [this] { m_keyboardDialog->exec(); }),
        dialog(
            u"joystick"_s, Caption::fixed(u"Joystick"), 12, u"Ctrl+J", [this] { m_joystickDialog->exec(); }),
        dialog(u"controls"_s, Row::ControlsCommand, 13, u"Ctrl+C", [this] { m_controlsDialog->exec(); }),
        dialog(u"otherSettings"_s, Row::OtherSettingsCommand, 14, u"Ctrl+O",
            [this] { m_otherSettingsDialog->exec(); }),
        shortPathMode(u"autoShort"_s, Row::AutoShortCommand, 10, Mode::AutoShort),
        shortPathMode(u"alwaysShort"_s, Row::AlwaysShortCommand, 11, Mode::AlwaysShort),
        shortPathMode(u"neverShort"_s, Row::NeverShortCommand, 12, Mode::NeverShort),
        {.name = u"spanish"_s,
            .caption = Caption::fixed(u"Español"),
            .places = {{language, 10}},
            .group = u"language"_s,
            .checked = [this] { return m_language->chosen() == Language::Spanish; },
            .run = [this] { m_language->chooseSpanish(); }},
        // A refused English file leaves Spanish chosen, and the captions as they were.
        {.name = u"english"_s,
            .caption = Caption::fixed(u"English"),
            .places = {{language, 11}},
            .group = u"language"_s,
            .checked = [this] { return m_language->chosen() == Language::English; },
            .run = [this] { m_language->chooseEnglish(); }},

        // Help.
        {.name = u"readme"_s,
            .caption = Row::ReadmeCommand,
            .places = {{help, 10}},
            .run = [this] { m_help->showReadme(); }},
        {.name = u"about"_s,
            .caption = Row::AboutCommand,
            .places = {{help, 11}},
            .run = [this] { m_help->showAbout(m_mainWindow->commandCaption(u"about"_s)); }},
        {.name = u"homePage"_s,
            .caption = Caption::fixed(u"Home Page"),
            .places = {{help, 12}},
            .run = [this] { m_help->showHomePage(); }},
    };
    // The closures inside hold this, so the declarations are only usable while this Program lives.
    return d;
}

/*
 * Keeps the favourite marks and the favourites-only view of the ROM list in step with the stored
 * favourites, records launched games among the recent games, and fills and runs the recent-games
 * menu. m_favourites is a copy of the stored names, read again after each change, and applyView
 * builds the list's keep filter from that copy, so the filter never reads the settings itself.
 * Opening a recent game may change the listed folder and drop the favourites-only view before it
 * selects and launches the game.
 */
#include "ui/mainwindow/GameListCommands.h"

#include "core/common/AppContext.h"
#include "core/common/DataFolder.h"
#include "core/common/FileNames.h"
#include "core/common/NativeNames.h"
#include "core/common/SettingsKeys.h"
#include "core/common/UserDialogs.h"
#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"
#include "core/mainwindow/Favourites.h"
#include "core/mainwindow/RecentGames.h"
#include "core/titles/TitleCatalog.h"
#include "ui/common/Handlers.h"
#include "ui/mainwindow/RomListView.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// A menu item's text shows "&" as itself.
QString menuText(QString text)
{
    // "Tom & Jerry" becomes "Tom && Jerry", so the menu shows the ampersand and takes no mnemonic
    // from it.
    return text.replace(u'&', u"&&"_s);
}

} // namespace

GameListCommands::GameListCommands(AppContext &context, RomListView &list, std::function<void()> selectionChanged,
    std::function<void()> launchSelected, std::function<void(const QString &path)> launchPath)
    : m_context(context)
    , m_list(list)
    , m_selectionChanged(std::move(selectionChanged))
    , m_launchSelected(std::move(launchSelected))
    , m_launchPath(std::move(launchPath))
{
    // The list asks for each row by its file name whether to show the favourite mark.
    m_list.setMarked([this](int row) { return isFavourite(m_list.model()->name(row)); });
    reloadFavourites();
}

void GameListCommands::reloadFavourites()
{
    m_favourites = Favourites(m_context.data.settings()).nameSet();
    applyView();
    // The viewport is repainted so the marks follow the new set at once.
    m_list.viewport()->update();
}

bool GameListCommands::selectedIsFavourite() const
{
    const int row = m_list.selectedRow();
    return row >= 0 && isFavourite(m_list.model()->name(row));
}

void GameListCommands::setSelectedFavourite(bool favourite)
{
    const int row = m_list.selectedRow();
    if (row < 0)
        return;
    const QString name = m_list.model()->name(row);
    Favourites favourites(m_context.data.settings());
    // Toggled only when the stored state differs, so setting the same state twice leaves it as it
    // is.
    if (favourites.contains(name) != favourite)
        favourites.toggle(name);
    reloadFavourites();
}

void GameListCommands::showFavouritesOnly(bool only)
{
    m_favouritesOnly = only;
    applyView();
}

void GameListCommands::applyView()
{
    RomListModel::Keep keep;
    // The keep is left empty when the view is not limited to favourites; it filters by the copied
    // set.
    if (m_favouritesOnly)
        keep = [favourites = m_favourites](const QString &name) { return favourites.contains(name); };
    // selectionChanged runs only when setKeep returns true.
    if (m_list.setKeep(std::move(keep)) && m_selectionChanged)
        m_selectionChanged();
}

void GameListCommands::launched(const QString &path)
{
    RecentGames(m_context.data.settings()).launched(path);
}

void GameListCommands::fillRecentMenu(QMenu &menu)
{
    // The menu is emptied and filled again each time, from the recent games as stored now.
    menu.clear();
    const QStringList paths = RecentGames(m_context.data.settings()).paths();
    QStringList names;
    for (const QString &path : paths)
        names.append(NativeNames::displayText(FileNames::fileName(path)));
    // A catalogue title replaces the file name where one is found; an empty title falls back to
    // the name.
    const QStringList titles = TitleCatalog::titlesOf(m_context.data.titleCatalog(), names);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString title = titles.value(i);
        QAction *item = menu.addAction(menuText(title.isEmpty() ? names[i] : title));
        // Items are named recentAction1, recentAction2 and so on, in the stored order.
        item->setObjectName(u"recentAction%1"_s.arg(i + 1));
        item->setToolTip(NativeNames::displayText(paths[i]));
        const QString path = paths[i];
        QObject::connect(item, &QAction::triggered, &menu,
            [this, path] { runHandler(m_context.dialogs, [this, path] { openRecent(path); }); });
    }
    // With no recent games, a single disabled item says so.
    if (paths.isEmpty()) {
        QAction *none = menu.addAction(ProgramTexts::NoRecentGames.in(m_context.captions.english()));
        none->setObjectName(u"noRecentAction"_s);
        none->setEnabled(false);
    }
}

void GameListCommands::openRecent(const QString &path)
{
    RecentGames recent(m_context.data.settings());
    // A game that is gone is only reported, and the list is left unchanged.
    if (!recent.stillThere(path)) {
        m_context.dialogs.message(ProgramTexts::RecentGameMissing.in(m_context.captions.english())
                .arg(NativeNames::displayText(path)));
        return;
    }
    // "/roms/a.gb" gives the folder "/roms/" and the name "a.gb"; a path with no slash gives an
    // empty folder and the whole path as the name.
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = path.left(slash + 1);
    const QString name = path.mid(slash + 1);
    if (folder != m_list.folder()) {
        // As a folder chosen with the folder browser: stored, then listed.
        m_context.data.settings().write(SettingsKeys::RomFolder, folder.size() > 1 ? folder.chopped(1) : folder);
        m_list.setFolder(folder);
    }
    int row = m_list.model()->rowOf(name);
    // The favourites-only view is dropped when it hides the game, and the row is looked up again.
    if (row < 0 && m_favouritesOnly) {
        showFavouritesOnly(false);
        row = m_list.model()->rowOf(name);
    }
    if (row < 0) {
        // Hidden by the file filter or the find: launched all the same.
        m_launchPath(path);
        return;
    }
    // The game is selected and centred, the commands follow the new selection, and then it is
    // launched.
    m_list.selectRow(row);
    m_list.scrollTo(m_list.model()->index(row), QAbstractItemView::PositionAtCenter);
    if (m_selectionChanged)
        m_selectionChanged();
    m_launchSelected();
}

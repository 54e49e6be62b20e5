#pragma once

#include <QSet>
#include <QString>
#include <functional>

struct AppContext;
class QMenu;
class RomListView;

// The player's own lists: favourites (a mark in the ROM list, and a view of them alone) and the
// games launched last (a menu that launches them again). Both live in Palvoreen.ini.
class GameListCommands
{
public:
    // selectionChanged runs after the list selected another entry; launchSelected starts the
    // selected game as the launch command does; launchPath starts a game the list does not show.
    GameListCommands(AppContext &context, RomListView &list, std::function<void()> selectionChanged,
        std::function<void()> launchSelected, std::function<void(const QString &path)> launchPath);

    // Favourites: the selected entry's mark, and the view of the marked entries only (the file
    // filter stays as stored).
    bool selectedIsFavourite() const;
    void setSelectedFavourite(bool favourite);
    bool favouritesOnly() const { return m_favouritesOnly; }
    void showFavouritesOnly(bool only);
    bool isFavourite(const QString &name) const { return m_favourites.contains(name); }
    // Reads the marks again (after a rename carried one along).
    void reloadFavourites();

    // Recent games: a game was launched; the menu lists them, newest first.
    void launched(const QString &path);
    void fillRecentMenu(QMenu &menu);
    // Selects the game in its folder (listing that folder when needed) and launches it; a game
    // that is gone leaves the list, with a message.
    void openRecent(const QString &path);

private:
    void applyView();

    AppContext &m_context;
    RomListView &m_list;
    std::function<void()> m_selectionChanged;
    std::function<void()> m_launchSelected;
    std::function<void(const QString &)> m_launchPath;
    QSet<QString> m_favourites;
    bool m_favouritesOnly = false;
};

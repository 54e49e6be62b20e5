/*
 * Keeps the ROM list on the folder and file filter stored in the settings and reports the game
 * count through the callback it is given. Filter numbers 1 to 4 index the mask table; the list
 * keeps the designed mask until a stored or chosen filter replaces it. startUp() holds the list's
 * fills around restore() and refresh(), so the folder is read only once. showFile() switches the
 * folder, and perhaps the filter, without storing either.
 */
#include "ui/mainwindow/RomFolder.h"

#include "core/common/AppContext.h"
#include "core/common/DataFolder.h"
#include "core/common/FileNames.h"
#include "core/common/SettingsKeys.h"
#include "core/common/UserDialogs.h"
#include "core/language/Captions.h"
#include "core/mainwindow/FolderListing.h"
#include "ui/mainwindow/RomListView.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The masks of the stored filter numbers 1 to 4.
constexpr const char16_t *Masks[] = {u"*.gb", u"*.gbc", u"*.gb;*.gbc;*.zip", u"*.zip"};

// The filter that shows every kind of ROM.
constexpr int AllFilter = 3;

// The stored filter number, 1 to 4, or 0 when none is stored in that range.
int storedFilter(const ProfileFile &settings)
{
    // A number outside 1 to 4, such as 0 or 7, gives 0, and restore() then applies no filter.
    const int stored = settings.read(SettingsKeys::RomFilter);
    return stored >= 1 && stored <= 4 ? stored : 0;
}

} // namespace

QString RomFolder::storedFolder(const DataFolder &data, const QString &fallback)
{
    return FileNames::inFolder(
        data.path(), data.settings().read(SettingsKeys::RomFolder.withDefault(fallback)));
}

RomFolder::RomFolder(AppContext &context, RomListView &list, std::function<void(const QString &)> showCount)
    : m_context(context)
    , m_list(list)
    , m_showCount(std::move(showCount))
{
    // The designed mask, which shows every kind of ROM, stays in force until a filter is applied.
    m_list.model()->setMask(QString::fromUtf16(DesignedMask));
}

void RomFolder::startUp()
{
    m_list.holdFills();
    // If restoring or refreshing throws, the fills are released before rethrowing, so the list is
    // never left held.
    try {
        restore();
        refresh();
    } catch (...) {
        m_list.releaseFills();
        throw;
    }
    m_list.releaseFills();
    showCount();
}

void RomFolder::restore()
{
    const DataFolder &data = m_context.data;
    const ProfileFile settings = data.settings();
    // The stored text goes into the message as it was stored, which may be a relative path, while
    // the check uses the resolved path.
    const QString stored = settings.read(SettingsKeys::RomFolder.withDefault(data.path()));
    const QString roms = FileNames::inFolder(data.path(), stored);
    if (QFileInfo(roms).isDir()) {
        m_list.setFolder(roms);
    } else {
        const Captions &captions = m_context.captions;
        m_context.dialogs.message(captions.message(MessageRow::FolderMissingPrefix) + stored
            + captions.message(MessageRow::FolderMissingSuffix));
        m_list.setFolder(data.path());
    }
    // A stored filter of 0 leaves the mask and m_filter as they are.
    if (const int filter = storedFilter(settings))
        applyFilter(filter);
    m_list.setShowsTitles(settings.read(SettingsKeys::ShowTitles));
}

bool RomFolder::showTitles(bool shows)
{
    const bool changed = m_list.setShowsTitles(shows);
    // The setting is written even when the list did not change.
    m_context.data.settings().write(SettingsKeys::ShowTitles, shows);
    return changed;
}

void RomFolder::chooseFilter(int stored)
{
    // Precondition: stored is 1 to 4, since applyFilter() indexes the mask table with stored - 1.
    m_context.data.settings().write(SettingsKeys::RomFilter, stored);
    applyFilter(stored);
}

void RomFolder::applyFilter(int stored)
{
    m_filter = stored;
    m_list.setMask(QString::fromUtf16(Masks[stored - 1]));
}

bool RomFolder::showFile(const QString &path)
{
    const QFileInfo file(path);
    // What the list of every kind of ROM shows, so that no other file changes the list.
    const QString extension = file.suffix().toLower();
    // The extension check ignores case, so "GAME.GBC" passes; any other file, and any folder,
    // gives false before the list is touched.
    if (!file.isFile() || !QStringList{u"gb"_s, u"gbc"_s, u"zip"_s}.contains(extension))
        return false;
    const QString folder = file.absolutePath();
    m_list.setFolder(folder);
    // The list ignores setFolder() for a folder that does not exist. When the listed folder is not
    // the file's own, the file cannot be shown and the answer is false.
    if (m_list.folder() != FolderListing::folderText(folder))
        return false;
    // The filter widens to every kind of ROM only when the file is not listed under the filter in
    // force; it is not written to the settings.
    if (m_list.model()->rowOf(file.fileName()) < 0 && m_filter != AllFilter)
        applyFilter(AllFilter);
    // Also before the window follows the list's changes, as at start-up.
    showCount();
    // False when no entry of that name is listed even after the folder and filter changes.
    return m_list.selectFile(file.fileName());
}

void RomFolder::refresh()
{
    // fill() follows because setFolder() is ignored when the folder is already listed, and the
    // refresh must read it again all the same.
    m_list.setFolder(storedFolder(m_context.data, m_context.data.path()));
    m_list.fill();
}

void RomFolder::refill()
{
    m_list.fill();
}

void RomFolder::showCount()
{
    // For example, with a prefix "Games: " and 12 entries listed, the status bar gets "Games: 12".
    m_showCount(m_context.captions.message(MessageRow::GameCountPrefix) + QString::number(m_list.count()));
}

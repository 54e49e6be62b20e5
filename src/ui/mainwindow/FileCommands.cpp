/*
 * Runs the delete and rename commands on the ROM list's selected entry, asking and reporting
 * through the context's dialogs in the language in force. deleteSelected and renameSelected always
 * end with selectionChanged, whether or not anything happened. finishRename receives the name from
 * the in-place editor and reports each refusal with a message. A rename moves the game together
 * with its saves through GameSaves, then carries the favourite mark and the recent games to the
 * new name and reloads the list.
 */
#include "ui/mainwindow/FileCommands.h"

#include "core/common/AppContext.h"
#include "core/common/DataFolder.h"
#include "core/common/FileAttributes.h"
#include "core/common/FileNames.h"
#include "core/common/NativeFile.h"
#include "core/common/NativeNames.h"
#include "core/common/UserDialogs.h"
#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"
#include "core/mainwindow/Favourites.h"
#include "core/mainwindow/GameSaves.h"
#include "core/mainwindow/RecentGames.h"
#include "core/mainwindow/RomListModel.h"
#include "ui/common/WaitCursor.h"
#include "ui/mainwindow/RomListView.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

FileCommands::FileCommands(AppContext &context, RomListView &list, std::function<QString()> deleteCaption,
    std::function<void()> selectionChanged)
    : m_context(context)
    , m_list(list)
    , m_deleteCaption(std::move(deleteCaption))
    , m_selectionChanged(std::move(selectionChanged))
{ }

void FileCommands::deleteSelected()
{
    // An empty path means nothing is selected, and then only selectionChanged runs.
    const QString path = m_list.selectedPath();
    // Nothing is asked while the listed folder is gone.
    if (!path.isEmpty() && QFileInfo(m_list.folder()).isDir()) {
        const QString name = FileNames::fileName(path);
        const QString shown = NativeNames::displayText(name);
        const bool english = m_context.captions.english();
        // The question names the file as the user sees it; the saves beside it are listed after a
        // blank line, joined by commas.
        QString question = ProgramTexts::TrashQuestion.in(english).arg(shown);
        // The saves beside the game are never deleted with it.
        const QList<GameSaves::SaveFile> saves = GameSaves::savesOf(path);
        if (!saves.isEmpty()) {
            QStringList names;
            for (const GameSaves::SaveFile &save : saves)
                names.append(NativeNames::displayText(save.name));
            question += u"\n\n"_s + ProgramTexts::SavesStay.in(english).arg(names.join(u", "_s));
        }
        // The question's title is the delete command's caption in force, read at this moment.
        if (m_context.dialogs.question(m_deleteCaption(), question)) {
            WaitCursor wait;
            // A failed move to the trash is reported and leaves the file where it was.
            if (!NativeFile::moveToTrash(path))
                m_context.dialogs.message(
                    ProgramTexts::TrashFailed.in(english).arg(shown));
        }
        // The list is reloaded and the same name selected again, whatever the answer was.
        m_list.reloadAndSelect(name);
    }
    m_selectionChanged();
}

void FileCommands::renameSelected()
{
    // A negative row means nothing is selected, and then only selectionChanged runs.
    const int row = m_list.selectedRow();
    if (row >= 0) {
        const QFileInfo info(m_list.model()->fullPath(row));
        // Read-only together with hidden does not count, as read-only with another attribute.
        if (FileAttributes::isReadOnly(info.filePath()) && !info.isHidden())
            m_context.dialogs.message(u"It's ReadOnly"_s);
        else
            m_list.edit(m_list.model()->index(row));
    }
    m_selectionChanged();
}

void FileCommands::finishRename(int row, const QString &newName)
{
    RomListModel *model = m_list.model();
    const QString oldPath = model->fullPath(row);
    // An out-of-range row or an empty name ends the edit with no change and no message.
    if (row < 0 || row >= model->count() || newName.isEmpty())
        return;
    // The new name is a name in the same folder, never a path to somewhere else.
    if (newName.contains(u'/') || newName == u"." || newName == u".." || newName.contains(QChar(0))) {
        m_context.dialogs.message(ProgramTexts::InvalidName.in(m_context.captions.english()).arg(newName));
        return;
    }
    const QString newPath = model->folder() + newName;
    // A name differing only in case counts as unchanged: "Game.gb" renamed "game.GB" does nothing.
    if (newPath.compare(oldPath, Qt::CaseInsensitive) == 0)
        return;
    const QFileInfo target(newPath);
    // isSymLink catches a link whose target is gone, which exists() reports as missing.
    if (target.exists() || target.isSymLink()) {
        m_context.dialogs.message(u"ERROR - \""_s + newName + u"\" already exists !"_s);
        return;
    }
    // The saves beside the game follow it, or nothing is renamed.
    const QString oldName = model->name(row);
    const GameSaves::RenameResult renamed = GameSaves::renameWithSaves(model->folder(), oldName, newName);
    const bool english = m_context.captions.english();
    // On a clash, only the first clashing name is shown.
    if (renamed.status == GameSaves::RenameResult::Status::Clash) {
        m_context.dialogs.message(ProgramTexts::RenameClash.in(english).arg(
            model->displayName(row), NativeNames::displayText(renamed.clashes.value(0))));
        return;
    }
    if (renamed.status != GameSaves::RenameResult::Status::Renamed) {
        m_context.dialogs.message(ProgramTexts::RenameFailed.in(english).arg(model->displayName(row)));
        return;
    }
    // The game keeps its favourite mark and its place among the recent games; the list shows
    // the new name even when the settings cannot be written.
    const auto showRenamed = [&] {
        if (m_renamed)
            m_renamed();
        m_list.reloadAndSelect(newName);
        m_selectionChanged();
    };
    // When writing the settings throws, the list still shows the new name and the exception then
    // goes on to the caller.
    try {
        Favourites(m_context.data.settings()).renamed(oldName, newName);
        RecentGames(m_context.data.settings()).renamed(oldPath, newPath);
    } catch (...) {
        showRenamed();
        throw;
    }
    showRenamed();
}

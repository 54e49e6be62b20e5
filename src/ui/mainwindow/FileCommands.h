#pragma once

#include <QString>
#include <functional>

struct AppContext;
class RomListView;

// Deleting the selected ROM (to the desktop trash, after asking) and renaming it in place.
class FileCommands
{
public:
    // selectionChanged runs after each command, to enable the commands that fit the new selection;
    // deleteCaption gives the title of the delete question (the command's caption in force).
    FileCommands(AppContext &context, RomListView &list, std::function<QString()> deleteCaption,
        std::function<void()> selectionChanged);

    void deleteSelected();
    // Opens the in-place editor on the selected entry (a read-only file is refused).
    void renameSelected();
    // The end of an in-place edit: renames the file within its folder.
    void finishRename(int row, const QString &newName);
    // Runs after a rename, once the stored game lists follow the new name.
    void setRenamedHook(std::function<void()> hook) { m_renamed = std::move(hook); }

private:
    AppContext &m_context;
    RomListView &m_list;
    std::function<QString()> m_deleteCaption;
    std::function<void()> m_selectionChanged;
    std::function<void()> m_renamed;
};

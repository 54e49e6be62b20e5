#pragma once

#include <QString>
#include <functional>
#include <optional>

struct AppContext;
class RomListView;
class TempRomFolder;

// Compressing the selected ROM into a ZIP beside it and extracting the ROMs of the selected ZIP.
class ArchiveCommands
{
public:
    // The choices of the other settings dialog that compressing follows.
    struct CompressChoices
    {
        bool askName = false; // ask for the archive's name
        bool junkFolders = true; // leave folder names out of the archive
        bool deleteRom = false; // delete the ROM once it is in the archive
        int level = 6;
    };

    ArchiveCommands(AppContext &context, RomListView &list, TempRomFolder &tempFolder,
        std::function<CompressChoices()> choices, std::function<std::optional<QString>(const QString &suggested)> askArchiveName);

    void compressSelected();
    void extractSelected();
    // Extracts the ROMs of archive into target (a folder without trailing separator).
    void extract(const QString &archive, const QString &target);

private:
    AppContext &m_context;
    RomListView &m_list;
    TempRomFolder &m_tempFolder;
    std::function<CompressChoices()> m_choices;
    std::function<std::optional<QString>(const QString &suggested)> m_askArchiveName;
};

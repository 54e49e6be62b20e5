#pragma once

#include <QString>
#include <optional>

struct AppContext;
class ChangeTitleDialog;
class RomListView;
class SelectionController;
class TempRomFolder;

// The title catalog commands: titles read from the cartridge headers of the whole list or of the
// selected entry (archives included), a title typed by the user, and the title copied to the code book.
class TitleCommands
{
public:
    TitleCommands(AppContext &context, RomListView &list, SelectionController &selection,
        TempRomFolder &tempFolder, ChangeTitleDialog &changeTitleDialog);

    // Catalogues every entry of the list, storing the titles together.
    void buildCatalog();
    void catalogSelected();
    void changeTitle();
    void copyTitleToCodeBook();

private:
    // The title of the one ROM an archive holds, read in memory; else what to tell the user
    // (for none or several, the two pieces of the text come from the caller's message numbers).
    struct ArchiveTitle
    {
        std::optional<QString> title;
        QString problem;
    };
    ArchiveTitle archiveTitle(const QString &archive, int none, int many) const;

    AppContext &m_context;
    RomListView &m_list;
    SelectionController &m_selection;
    TempRomFolder &m_tempFolder;
    ChangeTitleDialog &m_changeTitleDialog;
};

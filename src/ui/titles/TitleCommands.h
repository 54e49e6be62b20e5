#pragma once

#include "core/language/MessageRow.h"

#include <QString>
#include <optional>

struct AppContext;
class ChangeTitleDialog;
class CodeEditor;
class QLabel;
class RomListView;
class SelectionController;
class TempRomFolder;

// The title catalog commands: titles read from the cartridge headers of the whole list or of the
// selected entry (archives included), a title typed by the user, and the title copied to the code book.
class TitleCommands
{
public:
    TitleCommands(AppContext &context, RomListView &list, QLabel &titleLabel, CodeEditor &editor,
        SelectionController &selection, TempRomFolder &tempFolder, ChangeTitleDialog &changeTitleDialog);

    // Catalogues every entry of the list, storing the titles together.
    void buildCatalog();
    void catalogSelected();
    void changeTitle();
    void copyTitleToCodeBook();

private:
    // The title of the one ROM an archive holds, read in memory; else what to tell the user
    // (for none or several, the text is the caller's message around the archive's name).
    struct ArchiveTitle
    {
        std::optional<QString> title;
        QString problem;
    };
    struct NameMessage
    {
        MessageRow::Row prefix;
        MessageRow::Row suffix;
    };
    ArchiveTitle archiveTitle(const QString &archive, NameMessage none, NameMessage many) const;

    AppContext &m_context;
    RomListView &m_list;
    QLabel &m_titleLabel;
    CodeEditor &m_editor;
    SelectionController &m_selection;
    TempRomFolder &m_tempFolder;
    ChangeTitleDialog &m_changeTitleDialog;
};

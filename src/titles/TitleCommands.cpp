/*
 * Fills the title catalog from cartridge headers, either for every listed entry or for the
 * selected one, and lets the user edit a title or copy it to the code book. A ZIP is unpacked into
 * the scratch folder, and its title is read only when exactly one .gb or .gbc file is inside. The
 * scratch folder is then cleared. The change-title dialog reports accepted edits to a handler set
 * up here, which refreshes the title label and the editor's game label and reloads the game.
 */
#include "titles/TitleCommands.h"

#include "archive/TempRomFolder.h"
#include "archive/ZipExtractor.h"
#include "common/AppContext.h"
#include "common/AppError.h"
#include "common/DataFolder.h"
#include "common/FileNames.h"
#include "common/NativeNames.h"
#include "common/PlatformPaths.h"
#include "common/UserDialogs.h"
#include "common/WaitCursor.h"
#include "gamegenie/CodeEditor.h"
#include "language/Captions.h"
#include "mainwindow/RomListModel.h"
#include "mainwindow/RomListView.h"
#include "mainwindow/SelectionController.h"
#include "titles/CartridgeHeader.h"
#include "titles/ChangeTitleDialog.h"
#include "titles/TitleCatalog.h"

#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

TitleCommands::TitleCommands(AppContext &context, RomListView &list, QLabel &titleLabel, CodeEditor &editor,
    SelectionController &selection, TempRomFolder &tempFolder, ChangeTitleDialog &changeTitleDialog)
    : m_context(context)
    , m_list(list)
    , m_titleLabel(titleLabel)
    , m_editor(editor)
    , m_selection(selection)
    , m_tempFolder(tempFolder)
    , m_changeTitleDialog(changeTitleDialog)
{
    // Runs after the dialog stores a title: it shows the title, puts the catalog section in the
    // code editor and reloads the game.
    m_changeTitleDialog.setTitleChangedHandler([this](const QString &section, const QString &title) {
        m_titleLabel.setText(title);
        m_editor.gameLabel->setText(section);
        m_selection.loadGame();
    });
}

// none and many are caption rows, and each message is row first, the archive name, then row
// first+1. With 4 and 6, an empty archive gives rows 4 and 5, and several ROMs give rows 6 and 7.
// beforeMessage runs just before the message. The result is empty unless there is exactly one ROM.
std::optional<QString> TitleCommands::archiveTitle(
    const QString &archive, int none, int many, const std::function<void()> &beforeMessage)
{
    ZipExtractor::extractAll(archive, PlatformPaths::tempRomFolder());
    const QStringList roms = m_tempFolder.list(u"*.gb;*.gbc"_s);
    const QString name = NativeNames::displayText(FileNames::fileName(archive));
    const Captions &captions = m_context.captions;
    std::optional<QString> title;
    if (roms.size() == 1) {
        title = CartridgeHeader::title(m_tempFolder.path() + roms.first());
    } else {
        beforeMessage();
        const int first = roms.isEmpty() ? none : many;
        m_context.dialogs.message(captions.message(first) + name + captions.message(first + 1));
    }
    m_tempFolder.clear();
    return title;
}

void TitleCommands::buildCatalog()
{
    WaitCursor wait;
    m_tempFolder.prepare();
    ProfileFile catalog = m_context.data.titleCatalog();
    // The titles are stored together, and before every message and on any error, so that
    // what was written is on disk whenever the user sees anything.
    QList<ProfileFile::Write> pending;
    // Writes all pending titles in one call and empties the list, so a later store writes only
    // what came after.
    const auto store = [&] {
        catalog.writeStrings(pending);
        pending.clear();
    };
    const RomListModel *list = m_list.model();
    // Every listed entry gets its own catalog section, keyed by its base name.
    const int total = list->count();
    try {
        for (int i = 0; i < total; ++i) {
            const QString path = list->fullPath(i);
            const QString base = FileNames::baseName(NativeNames::displayText(path));
            if (!FileNames::isZipArchive(path)) {
                pending.append({base, TitleCatalog::TitleKey, CartridgeHeader::title(path)});
                continue;
            }
            // store is run before an archive's message, so every title gathered so far is already
            // on disk.
            if (const auto title = archiveTitle(path, 4, 6, store))
                pending.append({base, TitleCatalog::TitleKey, *title});
        }
        store();
    } catch (const AppError &) {
        store();
        throw;
    }
    // Caption 8 reports a finished catalog, and caption 9 is shown when the list was empty.
    m_context.dialogs.message(m_context.captions.message(total > 0 ? 8 : 9));
}

void TitleCommands::catalogSelected()
{
    const QString path = m_list.selectedPath();
    if (path.isEmpty())
        return;
    ProfileFile catalog = m_context.data.titleCatalog();
    m_tempFolder.prepare();
    const QString base = FileNames::baseName(NativeNames::displayText(path));
    if (!FileNames::isZipArchive(path)) {
        catalog.writeString(base, TitleCatalog::TitleKey, CartridgeHeader::title(path));
    } else if (const auto title = archiveTitle(path, 13, 15, [] {})) {
        catalog.writeString(base, TitleCatalog::TitleKey, *title);
    }
    m_editor.gameLabel->setText(base);
    // The title shown is the selected file's: after a refresh the list selects its first
    // entry without loading it, so the base name last loaded may belong to another file.
    m_selection.selection().loadedBaseName = base;
    // The empty default means a missing or empty title shows caption 23, and the editor's name
    // field shows the base name instead.
    const QString title = catalog.readString(base, TitleCatalog::TitleKey, QString());
    if (!title.isEmpty()) {
        m_titleLabel.setText(title);
        m_editor.nameEdit->setText(title);
    } else {
        m_titleLabel.setText(m_context.captions.message(23));
        m_editor.nameEdit->setText(base);
    }
}

void TitleCommands::changeTitle()
{
    // With no row selected there is nothing to edit.
    if (m_list.selectedRow() < 0)
        return;
    // The dialog names the game by its base name, as it is shown.
    m_changeTitleDialog.setRom(NativeNames::displayText(m_list.selectedPath()));
    m_changeTitleDialog.exec();
}

void TitleCommands::copyTitleToCodeBook()
{
    const QString path = m_list.selectedPath();
    if (path.isEmpty())
        return;
    // Copies whatever the title label shows, which may be the placeholder caption, under the same
    // key in the code book.
    m_context.data.codeBook().writeString(
        FileNames::baseName(NativeNames::displayText(path)), TitleCatalog::TitleKey, m_titleLabel.text());
}

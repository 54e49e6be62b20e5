/*
 * Reads game titles from cartridge headers and stores them in the title catalog, keyed by each
 * entry's displayed base name under TitleCatalog::TitleKey. buildCatalog walks the whole list and
 * catalogSelected handles one entry; both use archiveTitle for zip archives, which reads the
 * single ROM's header in memory. changeTitle opens the title dialog, whose handler is installed in
 * the constructor. copyTitleToCodeBook writes the selection's current title to the code book. The
 * temp ROM folder is prepared before any header is read.
 */
#include "ui/titles/TitleCommands.h"

#include "core/archive/TempRomFolder.h"
#include "core/archive/ZipExtractor.h"
#include "core/common/AppContext.h"
#include "core/common/AppError.h"
#include "core/common/DataFolder.h"
#include "core/common/FileNames.h"
#include "core/common/NativeNames.h"
#include "core/common/TextCodec.h"
#include "core/common/UserDialogs.h"
#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"
#include "core/mainwindow/RomListModel.h"
#include "core/titles/CartridgeHeader.h"
#include "core/titles/TitleCatalog.h"
#include "ui/common/WaitCursor.h"
#include "ui/mainwindow/RomListView.h"
#include "ui/mainwindow/SelectionController.h"
#include "ui/titles/ChangeTitleDialog.h"

using namespace Qt::StringLiterals;

TitleCommands::TitleCommands(AppContext &context, RomListView &list, SelectionController &selection,
    TempRomFolder &tempFolder, ChangeTitleDialog &changeTitleDialog)
    : m_context(context)
    , m_list(list)
    , m_selection(selection)
    , m_tempFolder(tempFolder)
    , m_changeTitleDialog(changeTitleDialog)
{
    // The dialog reports each changed title with its section; the handler passes both on to the
    // selection controller.
    m_changeTitleDialog.setTitleChangedHandler(
        [this](const QString &section, const QString &title) { m_selection.titleChanged(section, title); });
}

TitleCommands::ArchiveTitle TitleCommands::archiveTitle(
    const QString &archive, NameMessage none, NameMessage many) const
{
    // Checks run in order: an archive that cannot be opened, then exactly one ROM (its read error
    // or its title), then none or several. For example, an archive with two ROMs yields no title
    // and the text many.prefix + name + many.suffix.
    const ZipExtractor::SoleRom rom = ZipExtractor::readSoleRom(archive, CartridgeHeader::HeaderRead);
    const QString name = NativeNames::displayText(FileNames::fileName(archive));
    const Captions &captions = m_context.captions;
    const bool english = captions.english();
    if (!rom.openError.isEmpty())
        return {std::nullopt, ProgramTexts::CannotReadArchive.in(english).arg(name, rom.openError)};
    if (rom.romNames.size() == 1) {
        // A lone unreadable ROM is reported as a one-entry counted list of "rom: error".
        if (!rom.readError.isEmpty())
            return {std::nullopt,
                ProgramTexts::UnreadableRoms.in(english).arg(
                    name, ZipExtractor::countedNames({rom.romNames.first() + u": "_s + rom.readError}))};
        return {CartridgeHeader::titleFromHeader(rom.header), {}};
    }
    // Zero ROMs picks the none message; two or more pick the many message.
    const NameMessage message = rom.romNames.isEmpty() ? none : many;
    return {std::nullopt, captions.message(message.prefix) + name + captions.message(message.suffix)};
}

namespace {

// One message for the whole list: the outcome, then what kept some archives out of the catalog,
// so a folder of many such archives needs one OK, not one per archive.
QString catalogSummary(const Captions &captions, const QString &outcome, const QStringList &problems)
{
    const bool english = captions.english();
    // For example, 25 problems show the first 20 lines plus a MoreLines line carrying 5.
    constexpr qsizetype Shown = 20;
    if (problems.isEmpty())
        return outcome;
    QStringList lines = problems.mid(0, Shown);
    if (problems.size() > Shown)
        lines << ProgramTexts::MoreLines.in(english).arg(problems.size() - Shown);
    // The error path passes an empty outcome, so only the problem lines are shown; otherwise a
    // blank line separates the outcome from them.
    return outcome.isEmpty() ? lines.join(u'\n') : outcome + u"\n\n"_s + lines.join(u'\n');
}

// The games whose names the catalogue could not take, in one line; none when all were stored.
QStringList unstorable(bool english, const ProfileFile &catalog, const QList<ProfileFile::Write> &refused)
{
    QStringList names;
    for (const ProfileFile::Write &w : refused)
        names << TextCodec::visibleControls(w.section);
    // One entry per game, even when several refused writes name the same section.
    names.removeDuplicates();
    // Empty, so that `problems << unstorable(...)` adds no line when every title was stored.
    if (names.isEmpty())
        return {};
    return {ProgramTexts::UnstorableNames.in(english).arg(
        FileNames::fileName(catalog.path()), ZipExtractor::countedNames(names))};
}

} // namespace

void TitleCommands::buildCatalog()
{
    WaitCursor wait;
    m_tempFolder.prepare();
    ProfileFile catalog = m_context.data.titleCatalog();
    const Captions &captions = m_context.captions;
    const bool english = captions.english();
    // The titles are stored together at the end, and on any error, so that what was read is
    // on disk whenever the user sees anything.
    QList<ProfileFile::Write> pending;
    QStringList problems;
    const RomListModel *list = m_list.model();
    const int total = list->count();
    int done = 0;
    bool cancelled = false;
    std::unique_ptr<Progress> progress;
    // No progress dialog for an empty list; the loop checks for null before advancing.
    if (total > 0)
        progress = m_context.dialogs.progress(
            ProgramTexts::CatalogProgress.in(english), ProgramTexts::CancelButton.in(english), total);
    try {
        for (; done < total; ++done) {
            // A false return from advance means the user cancelled; done then counts the entries
            // already read.
            if (progress && !progress->advance(done)) {
                cancelled = true;
                break;
            }
            const QString path = list->fullPath(done);
            const QString base = FileNames::baseName(NativeNames::displayText(path));
            // A plain ROM file's title is read straight from its path, with no archive handling.
            if (!FileNames::isZipArchive(path)) {
                pending.append({base, TitleCatalog::TitleKey, CartridgeHeader::title(path)});
                continue;
            }
            ArchiveTitle read
                = archiveTitle(path, {MessageRow::NoTitleNotGamePrefix, MessageRow::NoTitleNotGameSuffix},
                    {MessageRow::NoTitleManyRomsPrefix, MessageRow::NoTitleManyRomsSuffix});
            if (read.title)
                pending.append({base, TitleCatalog::TitleKey, *read.title});
            else
                problems << read.problem;
        }
    } catch (const AppError &) {
        progress.reset();
        problems << unstorable(english, catalog, catalog.writeAcceptedStrings(pending));
        m_tempFolder.clear();
        if (!problems.isEmpty())
            m_context.dialogs.message(catalogSummary(captions, QString(), problems));
        throw;
    }
    progress.reset();
    problems << unstorable(english, catalog, catalog.writeAcceptedStrings(pending));
    m_tempFolder.clear();
    // For example, cancelling at entry 7 of 40 fills the text with 7 and 40. An uncancelled run
    // over an empty list reports CatalogNoGames instead of CatalogDone.
    const QString outcome = cancelled
        ? ProgramTexts::CatalogCancelled.in(english).arg(done).arg(total)
        : captions.message(total > 0 ? MessageRow::CatalogDone : MessageRow::CatalogNoGames);
    m_context.dialogs.message(catalogSummary(captions, outcome, problems));
}

void TitleCommands::catalogSelected()
{
    const QString path = m_list.selectedPath();
    // An empty path means nothing is selected.
    if (path.isEmpty())
        return;
    ProfileFile catalog = m_context.data.titleCatalog();
    m_tempFolder.prepare();
    const QString base = FileNames::baseName(NativeNames::displayText(path));
    if (!FileNames::isZipArchive(path)) {
        catalog.writeString(base, TitleCatalog::TitleKey, CartridgeHeader::title(path));
    } else {
        const ArchiveTitle read
            = archiveTitle(path, {MessageRow::SelectedNotGamePrefix, MessageRow::SelectedNotGameSuffix},
                {MessageRow::SelectedManyRomsPrefix, MessageRow::SelectedManyRomsSuffix});
        if (read.title)
            catalog.writeString(base, TitleCatalog::TitleKey, *read.title);
        else
            m_context.dialogs.message(read.problem);
    }
    // The title is read back from the catalog, so when an archive gave no title this shows
    // whatever was stored earlier, or an empty string.
    m_selection.showCatalogued(base, catalog.readString(base, TitleCatalog::TitleKey, QString()));
}

void TitleCommands::changeTitle()
{
    // A negative row means no entry is selected.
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
    // Stored under the same base-name key that the catalog uses.
    m_context.data.codeBook().writeString(FileNames::baseName(NativeNames::displayText(path)),
        TitleCatalog::TitleKey, m_selection.selection().title);
}

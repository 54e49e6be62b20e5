/*
 * Compresses the selected ROM into a ZIP in the listed folder and extracts the ROMs of the
 * selected ZIP beside it, reporting each outcome in a message. compressSelected gets the settings
 * from the choices callback and may ask for a name through the second callback. ZipWriter then
 * writes the archive under a progress dialog, and the ROM may be deleted afterward. extract lets
 * ZipExtractor do the work, creates its progress dialog only when progress is first reported, and
 * folds the report into one message. Both begin by preparing the scratch folder, and both
 * selected-entry commands refill the list when done.
 */
#include "ui/archive/ArchiveCommands.h"

#include "core/archive/TempRomFolder.h"
#include "core/archive/ZipExtractor.h"
#include "core/archive/ZipWriter.h"
#include "core/common/AppContext.h"
#include "core/common/FileAttributes.h"
#include "core/common/FileNames.h"
#include "core/common/NativeFile.h"
#include "core/common/NativeNames.h"
#include "core/common/PlatformPaths.h"
#include "core/common/TextCodec.h"
#include "core/common/UserDialogs.h"
#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"
#include "ui/mainwindow/RomListView.h"

using namespace Qt::StringLiterals;

ArchiveCommands::ArchiveCommands(AppContext &context, RomListView &list, TempRomFolder &tempFolder,
    std::function<CompressChoices()> choices, std::function<std::optional<QString>(const QString &suggested)> askArchiveName)
    : m_context(context)
    , m_list(list)
    , m_tempFolder(tempFolder)
    , m_choices(std::move(choices))
    , m_askArchiveName(std::move(askArchiveName))
{ }

// Does nothing when there is no selection or when the selection is already a ZIP. The scratch
// folder is prepared even then.
void ArchiveCommands::compressSelected()
{
    m_tempFolder.prepare();
    const QString rom = m_list.selectedPath();
    if (rom.isEmpty() || FileNames::isZipArchive(rom))
        return;
    const CompressChoices choices = m_choices();
    const bool english = m_context.captions.english();
    QString name;
    if (choices.askName) {
        // The ROM's base name is offered as the archive name. A cancelled or empty answer stops
        // the command.
        const std::optional<QString> typed = m_askArchiveName(FileNames::baseName(rom));
        if (!typed || typed->isEmpty())
            return;
        name = *typed;
        // The archive goes into the listed folder: a name, never a path elsewhere.
        if (name.contains(u'/') || name == u"." || name == u"..") {
            m_context.dialogs.message(ProgramTexts::InvalidName.in(english).arg(name));
            return;
        }
        name += u".zip"_s;
    } else {
        name = FileNames::baseName(rom) + u".zip"_s;
    }
    const QString archive = m_list.folder() + name;
    FileAttributes::makeWritable(archive);
    ZipWriter::ZipOptions options;
    // The compression level is handed over as text, so the default 6 becomes "6".
    ZipWriter::setOptions(options, choices.junkFolders, QString::number(choices.level));
    FileAttributes::makeWritable(rom);
    const QString romName = FileNames::fileName(rom);
    std::unique_ptr<Progress> progress = m_context.dialogs.progress(
        ProgramTexts::CompressProgress.in(english).arg(romName), ProgramTexts::CancelButton.in(english), 100);
    const ZipWriter::Result result = ZipWriter::addFiles(archive, {rom}, options,
        [&progress](double fraction) { return progress->advance(int(fraction * 100)); });
    // The progress dialog is closed before any message appears.
    progress.reset();
    // If no status came back, the result counts as Failed.
    const ZipWriter::Status status = result.statuses.value(0, ZipWriter::Status::Failed);
    switch (status) {
    case ZipWriter::Status::Added:
        m_context.dialogs.message(u"La Rom ha sido Comprimida Exitosamente"_s);
        break;
    case ZipWriter::Status::Identical:
        m_context.dialogs.message(ProgramTexts::AlreadyInArchive.in(english).arg(name));
        break;
    case ZipWriter::Status::StoredCopyNewer:
        m_context.dialogs.message(ProgramTexts::NewerInArchive.in(english).arg(name, romName));
        break;
    case ZipWriter::Status::Failed:
        m_context.dialogs.message(result.cancelled
                ? ProgramTexts::CompressCancelled.in(english).arg(name)
                : ProgramTexts::CompressFailed.in(english).arg(romName, name, result.error));
        break;
    }
    // The ROM goes only once the archive holds these very bytes and is on disk: a member of
    // that name that is newer may be another file, and is no copy of this one.
    const bool stored = status == ZipWriter::Status::Added || status == ZipWriter::Status::Identical;
    // The ROM is deleted only if the list still selects the very path that was compressed.
    if (stored && choices.deleteRom && rom == m_list.selectedPath()) {
        FileAttributes::makeWritable(rom);
        // The archive is synced first, and the ROM is not removed if the sync fails. Either
        // failure gives the same message.
        if (!ZipWriter::syncToDisk(archive) || !NativeFile::remove(rom))
            m_context.dialogs.message(ProgramTexts::RomDeleteFailed.in(english).arg(romName));
    }
    m_list.fill();
}

namespace {

// Each problem becomes "name: reason" before the names are counted into one text.
QString listed(const QList<ZipExtractor::Problem> &problems)
{
    QStringList names;
    for (const ZipExtractor::Problem &problem : problems)
        names << problem.name + u": "_s + problem.reason;
    return ZipExtractor::countedNames(names);
}

// The count of ROMs an archive holds, told before any is copied: that it holds none, or how
// many when there are several. Empty for one.
QString romCountMessage(const Captions &captions, const QString &name, qsizetype roms)
{
    // For example, three ROMs give the holds-prefix row, the name, the holds-middle row, "3" and
    // the holds-suffix row.
    if (roms == 0)
        return captions.message(MessageRow::ArchiveNoRomsPrefix) + name
            + captions.message(MessageRow::ArchiveNoRomsSuffix);
    if (roms > 1)
        return captions.message(MessageRow::ArchiveHoldsPrefix) + name
            + captions.message(MessageRow::ArchiveHoldsMiddle) + QString::number(roms)
            + captions.message(MessageRow::ArchiveHoldsSuffix);
    return {};
}

// What kept some ROMs of an extraction from arriving. Empty when there is nothing to say.
QString extractMessage(
    const Captions &captions, const QString &name, const ZipExtractor::ExtractReport &report)
{
    using ZipExtractor::countedNames;
    const bool english = captions.english();
    // An archive that cannot be read gives only this message, and every other field is ignored.
    if (!report.openError.isEmpty())
        return ProgramTexts::CannotReadArchive.in(english).arg(name, report.openError);
    QStringList lines;
    const qsizetype roms = report.romNames.size();
    if (report.overlapping)
        lines << ProgramTexts::OverlappingMembers.in(english).arg(name);
    if (!report.renamed.isEmpty()) {
        QStringList renamed;
        for (const ZipExtractor::Renamed &rom : report.renamed)
            renamed << TextCodec::visibleControls(rom.stored) + u" → "_s + rom.name;
        lines << ProgramTexts::RenamedRoms.in(english).arg(countedNames(renamed));
    }
    if (report.limitReached > 0)
        lines << ProgramTexts::ExtractLimitReached.in(english)
                     .arg(report.limitReached / (1024 * 1024))
                     .arg(countedNames(report.overLimit));
    if (!report.unreadable.isEmpty())
        lines << ProgramTexts::UnreadableRoms.in(english).arg(name, listed(report.unreadable));
    if (!report.badCrc.isEmpty())
        lines << ProgramTexts::BadCrcRoms.in(english).arg(countedNames(report.badCrc));
    if (!report.tooLarge.isEmpty())
        lines << ProgramTexts::OversizedRoms.in(english).arg(countedNames(report.tooLarge));
    if (!report.repeated.isEmpty())
        lines << ProgramTexts::RepeatedRomNames.in(english).arg(countedNames(report.repeated));
    if (!report.notWritten.isEmpty())
        lines << ProgramTexts::RomsNotWritten.in(english).arg(listed(report.notWritten));
    if (report.cancelled)
        lines << ProgramTexts::ExtractCancelled.in(english).arg(report.written.size()).arg(roms);
    // Each reason takes one line; with none, the result is empty and extract shows nothing.
    return lines.join(u'\n');
}

} // namespace

void ArchiveCommands::extract(const QString &archive, const QString &target)
{
    m_tempFolder.prepare();
    const Captions &captions = m_context.captions;
    const bool english = captions.english();
    const QString name = FileNames::fileName(archive);
    std::unique_ptr<Progress> progress;
    // extractRoms reports the ROM list here before copying, and only an empty or several-ROM
    // archive produces a message.
    const auto countRoms = [&](const QStringList &roms) {
        const QString count = romCountMessage(captions, name, roms.size());
        if (!count.isEmpty())
            m_context.dialogs.message(count);
    };
    // The progress dialog is created on the first call, with that call's total as its maximum. An
    // extraction that reports no progress never shows one.
    const auto advance = [&](int done, int total) {
        if (!progress)
            progress = m_context.dialogs.progress(ProgramTexts::ExtractProgress.in(english).arg(name),
                ProgramTexts::CancelButton.in(english), total);
        return progress->advance(done);
    };
    const ZipExtractor::ExtractReport report = ZipExtractor::extractRoms(archive, target, advance, countRoms);
    // The progress dialog closes before the scratch folder is cleared and before any message.
    progress.reset();
    // Nothing of this command is left in the scratch folder, whatever happened.
    m_tempFolder.clear();
    const QString message = extractMessage(captions, name, report);
    if (!message.isEmpty())
        m_context.dialogs.message(message);
}

void ArchiveCommands::extractSelected()
{
    const QString path = m_list.selectedPath();
    if (path.isEmpty())
        return;
    // The ROMs go into the folder that holds the archive.
    extract(path, FileNames::folderOf(path));
    // The list is refilled so that the new files appear.
    m_list.fill();
}

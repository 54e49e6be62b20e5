/*
 * Runs the list's archive commands: compressing the selected ROM into a ZIP in the listed folder,
 * and extracting the ROMs of an archive into a folder. Each command first prepares the scratch
 * folder, then reads its choices through the callbacks given to the constructor, shows a progress
 * dialog while the zip code works, tells the outcome through the user dialogs and refills the
 * list, since the folder's files may have changed. The messages of an extraction are gathered into
 * one text by extractMessage.
 */
#include "archive/ArchiveCommands.h"

#include "archive/ArchiveTexts.h"
#include "archive/TempRomFolder.h"
#include "archive/ZipExtractor.h"
#include "archive/ZipWriter.h"
#include "common/AppContext.h"
#include "common/FileAttributes.h"
#include "common/FileNames.h"
#include "common/NativeFile.h"
#include "common/NativeNames.h"
#include "common/PlatformPaths.h"
#include "common/UserDialogs.h"
#include "language/Captions.h"
#include "language/ProgramTexts.h"
#include "mainwindow/RomListModel.h"
#include "mainwindow/RomListView.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

// The two callbacks are called anew on each compression, so the choices and the name are those in
// effect when the command runs.
ArchiveCommands::ArchiveCommands(AppContext &context, RomListView &list, TempRomFolder &tempFolder,
    std::function<CompressChoices()> choices, std::function<std::optional<QString>()> askArchiveName)
    : m_context(context)
    , m_list(list)
    , m_tempFolder(tempFolder)
    , m_choices(std::move(choices))
    , m_askArchiveName(std::move(askArchiveName))
{ }

void ArchiveCommands::compressSelected()
{
    m_tempFolder.prepare();
    const QString rom = m_list.selectedPath();
    // Nothing happens with no selection, and a selected ZIP archive is not compressed again.
    if (rom.isEmpty() || FileNames::isZipArchive(rom))
        return;
    const CompressChoices choices = m_choices();
    QString name;
    if (choices.askName) {
        const std::optional<QString> typed = m_askArchiveName();
        // A cancelled dialog (no value) or an empty name ends the command with no message and no
        // refill.
        if (!typed || typed->isEmpty())
            return;
        name = *typed;
        // The archive goes into the listed folder: a name, never a path elsewhere.
        if (name.contains(u'/') || name == u"." || name == u"..") {
            m_context.dialogs.message(ProgramTexts::InvalidName.in(m_context.captions.english()).arg(name));
            return;
        }
        name += u".zip"_s;
    } else {
        name = FileNames::baseName(rom) + u".zip"_s;
    }
    // The name is appended to the model's folder as it stands, with no separator added.
    const QString archive = m_list.model()->folder() + name;
    FileAttributes::makeWritable(archive);
    ZipWriter::ZipOptions options;
    ZipWriter::setOptions(options, choices.junkFolders, QString::number(choices.level));
    FileAttributes::makeWritable(rom);
    const Captions &captions = m_context.captions;
    const QString romName = FileNames::fileName(rom);
    std::unique_ptr<Progress> progress = m_context.dialogs.progress(
        ArchiveTexts::text(captions, ArchiveTexts::CompressProgress).arg(romName),
        ArchiveTexts::text(captions, ArchiveTexts::Cancel), 100);
    // The writer's fraction from 0 to 1 becomes the dialog's 0 to 100 scale, e.g. 0.42 gives 42;
    // what advance returns is handed back to the writer, so the dialog's cancel button can reach
    // it.
    const ZipWriter::Result result = ZipWriter::addFiles(archive, {rom}, options,
        [&progress](double fraction) { return progress->advance(int(fraction * 100)); });
    progress.reset();
    // With only one file added, the first status is the one that counts; an empty status list
    // counts as Failed.
    const ZipWriter::Status status = result.statuses.value(0, ZipWriter::Status::Failed);
    switch (status) {
    case ZipWriter::Status::Added:
        m_context.dialogs.message(u"La Rom ha sido Comprimida Exitosamente"_s);
        break;
    case ZipWriter::Status::Identical:
        m_context.dialogs.message(ArchiveTexts::text(captions, ArchiveTexts::AlreadyInArchive).arg(name));
        break;
    case ZipWriter::Status::StoredCopyNewer:
        m_context.dialogs.message(
            ArchiveTexts::text(captions, ArchiveTexts::NewerInArchive).arg(name, romName));
        break;
    case ZipWriter::Status::Failed:
        m_context.dialogs.message(result.cancelled
                ? ArchiveTexts::text(captions, ArchiveTexts::CompressCancelled).arg(name)
                : ArchiveTexts::text(captions, ArchiveTexts::CompressFailed)
                      .arg(romName, name, result.error));
        break;
    }
    // The ROM goes only once the archive holds these very bytes and is on disk: a member of
    // that name that is newer may be another file, and is no copy of this one.
    const bool stored = status == ZipWriter::Status::Added || status == ZipWriter::Status::Identical;
    // The ROM is deleted only if it is still the selected file once the messages are closed.
    // syncToDisk runs first, and if it fails the ROM is kept and the failure is told.
    if (stored && choices.deleteRom && rom == m_list.selectedPath()) {
        FileAttributes::makeWritable(rom);
        if (!ZipWriter::syncToDisk(archive) || !NativeFile::remove(rom))
            m_context.dialogs.message(ArchiveTexts::text(captions, ArchiveTexts::DeleteFailed).arg(romName));
    }
    // The list is refilled whatever the outcome, so a new or updated archive shows.
    m_list.fill();
}

namespace {

QString listed(const QList<ZipExtractor::Problem> &problems)
{
    QStringList names;
    for (const ZipExtractor::Problem &problem : problems)
        names << problem.name + u": "_s + problem.reason;
    return ArchiveTexts::countedNames(names);
}

// What an extraction tells the user: the count of ROMs as ever, then whatever kept some of
// them from arriving. Empty when there is nothing to say.
QString extractMessage(
    const Captions &captions, const QString &name, const ZipExtractor::ExtractReport &report)
{
    using namespace ArchiveTexts;
    if (!report.openError.isEmpty())
        return text(captions, CannotReadArchive).arg(name, report.openError);
    QStringList lines;
    const qsizetype roms = report.romNames.size();
    // Zero ROMs and more than one each add a line. Exactly one ROM adds none, so a clean
    // extraction of a single ROM yields an empty text and no message box.
    if (roms == 0)
        lines << captions.message(17) + name + captions.message(18);
    if (roms > 1)
        lines << captions.message(19) + name + captions.message(20) + QString::number(roms)
                + captions.message(21);
    if (!report.unreadable.isEmpty())
        lines << text(captions, CannotReadRoms).arg(name, listed(report.unreadable));
    if (!report.badCrc.isEmpty())
        lines << text(captions, BadCrc).arg(countedNames(report.badCrc));
    if (!report.tooLarge.isEmpty())
        lines << text(captions, TooLarge).arg(countedNames(report.tooLarge));
    if (!report.repeated.isEmpty())
        lines << text(captions, RepeatedNames).arg(countedNames(report.repeated));
    if (!report.notWritten.isEmpty())
        lines << text(captions, NotWritten).arg(listed(report.notWritten));
    // Written count first, then the total, e.g. 3 written of 7 ROMs.
    if (report.cancelled)
        lines << text(captions, ExtractCancelled).arg(report.written.size()).arg(roms);
    return lines.join(u'\n');
}

} // namespace

void ArchiveCommands::extract(const QString &archive, const QString &target)
{
    m_tempFolder.prepare();
    const Captions &captions = m_context.captions;
    const QString name = FileNames::fileName(archive);
    std::unique_ptr<Progress> progress;
    const ZipExtractor::ExtractReport report
        = ZipExtractor::extractRoms(archive, target, [&](int done, int total) {
              // The progress dialog is created on the first callback, when the total is known; an
              // extraction that never calls back shows none.
              if (!progress)
                  progress = m_context.dialogs.progress(
                      ArchiveTexts::text(captions, ArchiveTexts::ExtractProgress).arg(name),
                      ArchiveTexts::text(captions, ArchiveTexts::Cancel), total);
              return progress->advance(done);
          });
    // Closes the progress dialog before any message appears.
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
    extract(path, FileNames::folderOf(path));
    m_list.fill();
}

#include "archive/ArchiveCommands.h"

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
#include "mainwindow/RomListModel.h"
#include "mainwindow/RomListView.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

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
    if (rom.isEmpty() || FileNames::isZipArchive(rom))
        return;
    const CompressChoices choices = m_choices();
    QString name;
    if (choices.askName) {
        const std::optional<QString> typed = m_askArchiveName();
        if (!typed || typed->isEmpty())
            return;
        name = *typed;
        // The archive goes into the listed folder: a name, never a path elsewhere.
        if (name.contains(u'/') || name == u"." || name == u"..") {
            m_context.dialogs.message(u"ERROR - \""_s + name + u"\" no es un nombre válido"_s);
            return;
        }
        name += u".zip"_s;
    } else {
        name = FileNames::baseName(rom) + u".zip"_s;
    }
    const QString archive = m_list.model()->folder() + name;
    FileAttributes::makeWritable(archive);
    ZipWriter::ZipOptions options;
    ZipWriter::setOptions(options, choices.junkFolders, QString::number(choices.level));
    FileAttributes::makeWritable(rom);
    const QList<ZipWriter::Status> statuses = ZipWriter::addFiles(archive, {rom}, options,
        [this](const QString &) { m_context.dialogs.message(u"La Rom ha sido Comprimida Exitosamente"_s); });
    // The ROM goes only once it is safely in the archive: a member of that name that was
    // already there may be another file, and is no copy of this one.
    const bool stored = !statuses.isEmpty() && statuses.first() == ZipWriter::Status::Added;
    if (stored && choices.deleteRom && rom == m_list.selectedPath()) {
        FileAttributes::makeWritable(rom);
        NativeFile::remove(rom);
    }
    m_list.fill();
}

void ArchiveCommands::extract(const QString &archive, const QString &target)
{
    m_tempFolder.prepare();
    ZipExtractor::extractAll(archive, PlatformPaths::tempRomFolder());
    const QStringList roms = m_tempFolder.list(u"*.gb;*.gbc"_s);
    const QString name = NativeNames::displayText(FileNames::fileName(archive));
    const Captions &captions = m_context.captions;
    if (roms.isEmpty())
        m_context.dialogs.message(captions.message(17) + name + captions.message(18));
    if (roms.size() > 1)
        m_context.dialogs.message(captions.message(19) + name + captions.message(20) + QString::number(roms.size())
            + captions.message(21));
    for (const QString &rom : roms) {
        const QString destination = target + u'/' + rom;
        if (QFileInfo(destination).isFile() || QFileInfo(destination).isSymLink()) {
            FileAttributes::makeWritable(destination);
            QFile::remove(destination);
        }
        QFile::copy(m_tempFolder.path() + rom, destination);
    }
    m_tempFolder.clear();
}

void ArchiveCommands::extractSelected()
{
    const QString path = m_list.selectedPath();
    if (path.isEmpty())
        return;
    extract(path, FileNames::folderOf(path));
    m_list.fill();
}

/*
 * Adds files to a zip archive through libzip and reports each one as added, already up to date or
 * failed. addFiles opens or creates the archive and queues a source for each file. It marks files
 * Added only once zip_close has written them all. setOptions turns the dialog's values into the
 * ZipOptions that addFiles reads, and checkLibrary compares the run-time libzip version with the
 * one built against.
 */
#include "archive/ZipWriter.h"

#include "common/FileAttributes.h"
#include "common/NativeFile.h"
#include "common/NativeNames.h"

#include <QDateTime>
#include <QFileInfo>
#include <zip.h>

namespace ZipWriter {

namespace {

// Members carry DOS times, which have a resolution of two seconds.
constexpr qint64 DosTimeSlack = 2;

// Strips characters up to U+0020 (blanks and control characters) from both ends; "  \t" becomes
// empty, which addFiles treats as no archive name.
QString trimmedName(const QString &name)
{
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && name[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && name[end - 1].unicode() <= 0x20)
        --end;
    return name.mid(begin, end - begin);
}

// The name a file gets inside the archive.
QString memberName(const QString &path, bool junkDir)
{
    const QFileInfo info(path);
    if (junkDir)
        return info.fileName();
    // Without junkDir the member keeps its whole absolute path, minus leading slashes:
    // "/home/u/a.gb" is stored as "home/u/a.gb".
    QString name = QFileInfo(path).absoluteFilePath();
    while (name.startsWith(u'/'))
        name.remove(0, 1);
    return name;
}

} // namespace

QString checkVersion(const QString &runTime, const QString &builtAgainst)
{
    if (runTime == builtAgainst)
        return {};
    return QStringLiteral(
        "%1 has the wrong version number.\nInsure that you have the correct dll's installed, "
        "and that \nan older dll is not in your path or Windows System directory.")
        .arg(QStringLiteral("libzip %1").arg(runTime));
}

QString checkLibrary()
{
    return checkVersion(QString::fromLatin1(zip_libzip_version()), QStringLiteral(LIBZIP_VERSION));
}

bool setOptions(ZipOptions &options, bool junkDir, const QString &levelText)
{
    options.junkDir = junkDir;
    options.update = true;
    const QChar first = levelText.isEmpty() ? QChar() : levelText.front();
    // Only the first character counts: "7" and "7x" give level '7', while "", "0" or "a" fall back
    // to '6' and return false.
    if (first >= u'1' && first <= u'9') {
        options.level = char(first.unicode());
        return true;
    }
    options.level = '6';
    return false;
}

QList<Status> addFiles(const QString &archive, const QStringList &files, const ZipOptions &options,
    const std::function<void(const QString &)> &added)
{
    // Every file starts as Failed, so a file skipped below reports Failed, and so does every file
    // when the archive cannot be opened or written.
    QList<Status> result(files.size(), Status::Failed);
    if (trimmedName(archive).isEmpty() || files.isEmpty())
        return result;

    int error = 0;
    zip_t *za = zip_open(NativeNames::encode(archive).constData(), ZIP_CREATE, &error);
    if (!za)
        return result;
    QList<qsizetype> toAdd;
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (!NativeFile::isFile(files[i]))
            continue;
        const QDateTime modified = NativeFile::lastModified(files[i]);
        // A name that is not UTF-8 is stored as it is shown.
        const QByteArray name = NativeNames::displayText(memberName(files[i], options.junkDir)).toUtf8();
        const zip_int64_t existing = zip_name_locate(za, name.constData(), 0);
        if (existing >= 0 && options.update) {
            zip_stat_t st;
            zip_stat_init(&st);
            // Only a file newer than the stored copy replaces it.
            if (zip_stat_index(za, zip_uint64_t(existing), 0, &st) == 0 && (st.valid & ZIP_STAT_MTIME)
                && modified.toSecsSinceEpoch() <= qint64(st.mtime) + DosTimeSlack) {
                result[i] = Status::UpToDate;
                continue;
            }
        }
        zip_source_t *source = zip_source_file(za, NativeNames::encode(files[i]).constData(), 0, -1);
        if (!source)
            continue;
        const zip_int64_t index
            = zip_file_add(za, name.constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        // zip_file_add does not take the source when it fails, so the source is freed here.
        if (index < 0) {
            zip_source_free(source);
            continue;
        }
        // The level digit becomes its number, so '6' gives 6.
        zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, zip_uint32_t(options.level - '0'));
        zip_file_set_mtime(za, zip_uint64_t(index), time_t(modified.toSecsSinceEpoch()), 0);
        toAdd << i;
    }
    // Sources are read here; a failure leaves an existing archive as it was.
    if (zip_close(za) != 0) {
        zip_discard(za);
        return result;
    }
    // Only now, after a successful close, do queued files count as Added and the callback run, in
    // input order.
    for (qsizetype i : toAdd) {
        result[i] = Status::Added;
        if (added)
            added(files[i]);
    }
    return result;
}

} // namespace ZipWriter

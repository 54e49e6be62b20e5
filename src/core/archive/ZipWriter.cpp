/*
 * Adds files to a ZIP archive through libzip, leaving out those the archive already holds byte for
 * byte or holds in a copy that is not older, and compares libzip versions. addFiles opens or
 * creates the archive through ArchiveFileSource, then decides for each regular file, by sameBytes
 * and the stored modification time, whether to queue it. Queued files become FileSource callbacks
 * whose data is read only inside zip_close. All sources of one call share one ProgressState, so
 * the fraction runs over the total size of the queued files, and one refused progress call fails
 * every remaining read. Statuses become Added only after zip_close succeeds.
 */
#include "core/archive/ZipWriter.h"

#include "core/archive/ArchiveFileSource.h"
#include "core/common/NativeFile.h"
#include "core/common/NativeNames.h"
#include "core/common/PosixIo.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace ZipWriter {

namespace {

// Members carry DOS times, which have a resolution of two seconds.
constexpr qint64 DosTimeSlack = 2;

// Strips code points up to 0x20, spaces and C0 controls, from both ends; here it only serves to
// reject an archive name that is blank.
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
    // Without junkDir the member name is the absolute path with its leading slashes removed, so
    // "/roms/a.gb" becomes "roms/a.gb".
    QString name = QFileInfo(path).absoluteFilePath();
    while (name.startsWith(u'/'))
        name.remove(0, 1);
    return name;
}

// Whether the member holds exactly the bytes of the file.
bool sameBytes(zip_t *za, zip_uint64_t index, const QString &path, qint64 size)
{
    zip_stat_t st;
    zip_stat_init(&st);
    // A failed stat or a size mismatch answers false before the file or the member is opened.
    if (zip_stat_index(za, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || qint64(st.size) != size)
        return false;
    QFile file;
    if (!NativeFile::openForReading(file, path))
        return false;
    zip_file_t *in = zip_fopen_index(za, index, 0);
    if (!in) {
        zip_error_clear(za);
        return false;
    }
    std::vector<char> stored(64 * 1024);
    std::vector<char> onDisk(stored.size());
    bool same = true;
    for (;;) {
        const zip_int64_t n = zip_fread(in, stored.data(), stored.size());
        if (n <= 0) {
            // A read error (a bad CRC, say) means the stored copy is no good.
            same = n == 0 && file.read(onDisk.data(), 1) == 0;
            break;
        }
        // Each chunk is compared against the same number of bytes from the file; a short read from
        // the file counts as a difference.
        if (file.read(onDisk.data(), n) != n || std::memcmp(stored.data(), onDisk.data(), size_t(n)) != 0) {
            same = false;
            break;
        }
    }
    zip_fclose(in);
    return same;
}

// The bytes read of all the files being added, told to the caller as a fraction; a stop asked
// for makes the next read fail, so the archive is left as it was.
struct ProgressState
{
    // Refers to the caller's function, which stays alive for the whole of addFiles, including
    // zip_close.
    const std::function<bool(double)> &progress;
    // total is the sum of the queued files' sizes, and done is the bytes actually read so far; a
    // total of 0 reports 0 rather than dividing by zero.
    qint64 total = 0;
    qint64 done = 0;
    bool stopped = false;
};

// A file read for the archive in pieces, each piece a step of the progress. (libzip's own
// progress report comes once per member only, too seldom for one large ROM.)
struct FileSource
{
    QByteArray path;
    qint64 size;
    time_t modified;
    ProgressState &state;
    int fd = -1;
    zip_error_t error;
};

// libzip's callback for one queued file. OPEN opens the file afresh, and READ asks for progress
// before each piece. STAT reports the size and time taken from factsOf rather than reading them
// again, and FREE deletes the FileSource itself.
zip_int64_t readFile(void *userData, void *data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto *source = static_cast<FileSource *>(userData);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        source->fd = PosixIo::openRetry(source->path.constData(), O_RDONLY | O_NONBLOCK);
        if (source->fd < 0) {
            zip_error_set(&source->error, ZIP_ER_OPEN, errno);
            return -1;
        }
        return 0;
    case ZIP_SOURCE_READ: {
        ProgressState &state = source->state;
        // Once stopped is set, every later read of any source fails as well, so zip_close cannot
        // finish and the archive is left as it was.
        if (state.stopped
            || (state.progress
                && !state.progress(state.total ? double(state.done) / double(state.total) : 0))) {
            state.stopped = true;
            zip_error_set(&source->error, ZIP_ER_CANCELLED, 0);
            return -1;
        }
        const ssize_t n = PosixIo::readFully(source->fd, static_cast<char *>(data), size_t(length));
        if (n < 0) {
            zip_error_set(&source->error, ZIP_ER_READ, errno);
            return -1;
        }
        state.done += n;
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        PosixIo::closeChecked(source->fd);
        source->fd = -1;
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *st = static_cast<zip_stat_t *>(data);
        zip_stat_init(st);
        st->size = zip_uint64_t(source->size);
        st->mtime = source->modified;
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        // For STAT, libzip expects the number of bytes filled in, here a whole zip_stat_t.
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->error, data, length);
    case ZIP_SOURCE_FREE:
        if (source->fd >= 0)
            PosixIo::closeChecked(source->fd);
        zip_error_fini(&source->error);
        // FREE is where the FileSource is deleted, so once zip_source_function has succeeded
        // nothing else may delete it.
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The list of supported commands ends with -1.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// What the writer needs to know of a file, read by its real bytes (names need not be UTF-8).
struct FileFacts
{
    bool isFile = false;
    qint64 size = 0;
    qint64 modified = 0; // seconds since the epoch
};

FileFacts factsOf(const QString &path)
{
    struct stat st;
    if (::stat(NativeNames::encode(path).constData(), &st) != 0)
        return {};
    // stat follows symbolic links, so a link to a regular file counts as a file, with its target's
    // size and time.
    return {S_ISREG(st.st_mode), qint64(st.st_size), qint64(st.st_mtim.tv_sec)};
}

zip_source_t *fileSource(zip_t *za, const QString &path, const FileFacts &facts, ProgressState &state)
{
    // The FileSource is built on the heap and handed to libzip; if no source can be made, it is
    // freed here instead.
    auto *source = new FileSource{NativeNames::encode(path), facts.size, time_t(facts.modified), state, -1, {}};
    zip_error_init(&source->error);
    zip_source_t *zs = zip_source_function(za, readFile, source);
    if (!zs) {
        zip_error_fini(&source->error);
        delete source;
    }
    return zs;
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
    // Compares the version reported at run time with the one from the header compiled in.
    return checkVersion(QString::fromLatin1(zip_libzip_version()), QStringLiteral(LIBZIP_VERSION));
}

bool setOptions(ZipOptions &options, bool junkDir, const QString &levelText)
{
    options.junkDir = junkDir;
    options.update = true;
    // Only the first character counts: "7x" sets level 7 and returns true, while "" or "0" sets
    // '6' and returns false. update is always set.
    const QChar first = levelText.isEmpty() ? QChar() : levelText.front();
    if (first >= u'1' && first <= u'9') {
        options.level = char(first.unicode());
        return true;
    }
    options.level = '6';
    return false;
}

Result addFiles(const QString &archive, const QStringList &files, const ZipOptions &options,
    const std::function<bool(double)> &progress)
{
    Result result;
    // Every status starts as Failed and changes only to Identical or StoredCopyNewer during the
    // loop, or to Added after a successful zip_close.
    result.statuses = QList<Status>(files.size(), Status::Failed);
    if (trimmedName(archive).isEmpty() || files.isEmpty())
        return result;

    // Only a regular file is an archive: say what is in the way.
    struct stat existing;
    // A path that does not exist passes this test, and ZIP_CREATE then creates the archive.
    if (::stat(NativeNames::encode(archive).constData(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        result.error
            = S_ISDIR(existing.st_mode) ? PosixIo::errorText(EISDIR) : QStringLiteral("Not a regular file");
        return result;
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *archiveSource = ArchiveFileSource::create(archive, &error);
    zip_t *za = archiveSource ? zip_open_from_source(archiveSource, ZIP_CREATE, &error) : nullptr;
    if (!za) {
        result.error = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
        // When opening failed, the archive source was not taken over and is freed here.
        if (archiveSource)
            zip_source_free(archiveSource);
        return result;
    }
    zip_error_fini(&error);
    QList<qsizetype> toAdd;
    ProgressState state{progress};
    for (qsizetype i = 0; i < files.size(); ++i) {
        const FileFacts info = factsOf(files[i]);
        if (!info.isFile) {
            // error holds the last failure's text only; a missing file stays Failed without
            // stopping the rest.
            result.error = PosixIo::errorText(ENOENT);
            continue;
        }
        // A name that is not UTF-8 is stored as it is shown.
        const QByteArray name = NativeNames::displayText(memberName(files[i], options.junkDir)).toUtf8();
        const zip_int64_t existing = zip_name_locate(za, name.constData(), 0);
        if (existing >= 0) {
            if (sameBytes(za, zip_uint64_t(existing), files[i], info.size)) {
                result.statuses[i] = Status::Identical;
                continue;
            }
            zip_stat_t st;
            zip_stat_init(&st);
            // Only a file newer than the stored copy replaces it.
            if (options.update && zip_stat_index(za, zip_uint64_t(existing), 0, &st) == 0
                && (st.valid & ZIP_STAT_MTIME)
                && info.modified <= qint64(st.mtime) + DosTimeSlack) {
                result.statuses[i] = Status::StoredCopyNewer;
                continue;
            }
        }
        zip_source_t *source = fileSource(za, files[i], info, state);
        if (!source) {
            result.error = QString::fromLocal8Bit(zip_strerror(za));
            continue;
        }
        const zip_int64_t index
            = zip_file_add(za, name.constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            result.error = QString::fromLocal8Bit(zip_strerror(za));
            // The add failed, so the source is still held here and is freed.
            zip_source_free(source);
            continue;
        }
        // The level character becomes its digit, so '6' - '0' gives 6.
        zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, zip_uint32_t(options.level - '0'));
        zip_file_set_mtime(za, zip_uint64_t(index), time_t(info.modified), 0);
        // total grows as files are queued, before any data is read, so the fractions cover every
        // file of this call.
        state.total += info.size;
        toAdd << i;
    }
    // Sources are read here; a failure leaves an existing archive as it was.
    if (zip_close(za) != 0) {
        // cancelled is set only when progress refused; any other close failure leaves it false.
        result.cancelled = state.stopped;
        result.error = QString::fromLocal8Bit(zip_strerror(za));
        // After a failed close, discarding releases the archive without writing it.
        zip_discard(za);
        return result;
    }
    for (qsizetype i : toAdd)
        result.statuses[i] = Status::Added;
    return result;
}

bool syncToDisk(const QString &archive)
{
    // Syncs the file and then its folder, so that the entry naming it is durable too; both must
    // succeed.
    return PosixIo::syncPath(NativeNames::encode(archive).constData())
        && PosixIo::syncPath(NativeNames::encode(QFileInfo(archive).absolutePath()).constData(), O_DIRECTORY);
}

} // namespace ZipWriter

#include "core/common/ProfileFile.h"

#include "core/common/AppError.h"
#include "core/common/AtomicFile.h"
#include "core/common/FileAttributes.h"
#include "core/common/FileNotices.h"
#include "core/common/FileStamp.h"
#include "core/common/PosixIo.h"
#include "core/common/ProfileText.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace ProfileText;

namespace {

// Another instance writing the same file holds its lock for milliseconds, and a waiter gets
// its turn within a few of them; the bound is for an instance that hangs holding the lock. One
// that died leaves a lock that QLockFile takes over at once, one that hangs one older than this.
constexpr int lockWaitMs = 30000;
constexpr int staleLockMs = 20000;

struct CachedDocument
{
    FileStamp stamp;
    std::shared_ptr<const Document> doc;
};

// The parsed copies, by path. A handful of files are read over and over (settings, titles,
// codes); anything beyond that just starts the cache again.
struct Cache
{
    QMutex mutex;
    QHash<QString, CachedDocument> documents;
    // Files a thread is reading and parsing now; another call on one waits for it.
    QSet<QString> reading;
    QWaitCondition readingDone;
    // What was last told to the user about a file not read as it stands, by path.
    QHash<QString, QString> told;
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

void dropCached(const QString &path)
{
    Cache &c = cache();
    const QMutexLocker locker(&c.mutex);
    c.documents.remove(path);
}

struct Loaded
{
    enum Status
    {
        Missing,
        Unreadable,
        Read
    };
    Status status = Missing;
    std::shared_ptr<const Document> doc; // set when Read
};

// Tells the user about a file that is not read as it stands, once while it stays that way
// (a write elsewhere in a damaged file tells nothing new).
void tellOnce(const QString &path, const QString &text)
{
    Cache &c = cache();
    {
        const QMutexLocker locker(&c.mutex);
        const auto told = c.told.constFind(path);
        if (told != c.told.cend() && *told == text)
            return;
        c.told.insert(path, text);
    }
    FileNotices::post(text);
}

// Anything but a regular file is never opened: a pipe would wait for a writer, a device may
// never end.
Loaded refuseIrregular(const QString &path)
{
    tellOnce(path, AppError::notRegularFile(path).message());
    return {Loaded::Unreadable, {}};
}

void tellOversized(const QString &path, const Document &doc)
{
    constexpr qsizetype Shown = 3;
    QString names = doc.oversized.mid(0, Shown).join(QStringLiteral(", "));
    if (doc.oversized.size() > Shown)
        names += QStringLiteral(", ...");
    tellOnce(path,
        QStringLiteral("%1 looks damaged; values over 64 KiB were not read: %2 (%3).")
            .arg(path)
            .arg(doc.oversized.size())
            .arg(names.left(300)));
}

Loaded load(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::stat(name.constData(), &info) != 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        dropCached(path);
        return {missing ? Loaded::Missing : Loaded::Unreadable, {}};
    }
    if (!S_ISREG(info.st_mode))
        return refuseIrregular(path);
    Cache &c = cache();
    {
        QMutexLocker locker(&c.mutex);
        // The file may be in the middle of a background read: its result is likely this one.
        while (c.reading.contains(path))
            c.readingDone.wait(&c.mutex);
        const auto found = c.documents.constFind(path);
        if (found != c.documents.cend() && found->stamp == FileStamp::of(info))
            return {Loaded::Read, found->doc};
        c.reading.insert(path);
    }
    struct Reading
    {
        Cache &c;
        const QString &path;
        ~Reading()
        {
            const QMutexLocker locker(&c.mutex);
            c.reading.remove(path);
            c.readingDone.wakeAll();
        }
    } reading{c, path};

    // Not blocking, in case a pipe took the file's place since the check above.
    const int fd = PosixIo::openRetry(name.constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return {errno == ENOENT ? Loaded::Missing : Loaded::Unreadable, {}};
    struct stat before;
    struct stat after;
    QByteArray bytes;
    bool ok = ::fstat(fd, &before) == 0;
    if (ok && !S_ISREG(before.st_mode)) {
        ::close(fd);
        return refuseIrregular(path);
    }
    if (ok) {
        bytes.reserve(qsizetype(before.st_size));
        ok = PosixIo::readAll(fd, bytes) == 0;
    }
    ok = ok && ::fstat(fd, &after) == 0;
    ::close(fd);
    if (!ok)
        return {Loaded::Unreadable, {}};

    std::shared_ptr<const Document> doc = parse(std::move(bytes));
    const FileStamp stamp = FileStamp::of(before);
    if (!doc->oversized.isEmpty())
        tellOversized(path, *doc);
    const QMutexLocker locker(&c.mutex);
    if (doc->oversized.isEmpty())
        c.told.remove(path); // sound again: a later fault is told anew
    // Kept only when nothing changed while it was read.
    if (stamp == FileStamp::of(after) && doc->bytes.size() == qsizetype(stamp.size) && stamp.settled()) {
        if (c.documents.size() >= 16)
            c.documents.clear();
        c.documents.insert(path, CachedDocument{stamp, doc});
    } else {
        c.documents.remove(path);
    }
    return {Loaded::Read, doc};
}

// The new bytes of a file after the writes, or nothing when the file would not change.
std::optional<QByteArray> applyWrites(const Loaded &loaded, const QList<ProfileWrite> &writes)
{
    static const Document empty;
    const Document &doc = loaded.doc ? *loaded.doc : empty;
    // Writes that leave every key reading as it does now change nothing; rebuilding a large
    // file only to compare it would cost milliseconds (the code editor does this at each selection).
    const auto unchanged = [&doc](const ProfileWrite &w) {
        const Key *found = findKey(&doc, w.section, w.key);
        return found && doc.value(*found) == w.value;
    };
    if (loaded.status == Loaded::Read && std::all_of(writes.cbegin(), writes.cend(), unchanged))
        return std::nullopt;
    QByteArray bytes = ProfileText::applyWrites(doc, writes);
    if (loaded.status == Loaded::Read && bytes == doc.bytes)
        return std::nullopt;
    return bytes;
}

// The next turn at a lock, kept by a waiter in "<lock>.next" (its process id): the others leave
// the free lock to it, so a writer that keeps coming back cannot take every turn.
class Turn
{
public:
    explicit Turn(const QString &lockPath)
        : m_path(QFile::encodeName(lockPath + QStringLiteral(".next")))
    { }
    ~Turn()
    {
        if (m_reserved)
            ::unlink(m_path.constData());
    }

    bool reserved() const { return m_reserved; }
    void reserve()
    {
        const int fd = PosixIo::openRetry(m_path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            return;
        const QByteArray pid = QByteArray::number(qint64(::getpid()));
        m_reserved = PosixIo::writeAll(fd, pid.constData(), size_t(pid.size())) == 0;
        ::close(fd);
        if (!m_reserved)
            ::unlink(m_path.constData());
    }
    // Whether another process holds the next turn; a turn whose process is gone, or that is too
    // old to be a waiter's, is cleared.
    bool othersTurn() const
    {
        if (m_reserved)
            return false;
        const int fd = PosixIo::openRetry(m_path.constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        char text[32];
        const ssize_t got = PosixIo::readFully(fd, text, sizeof text - 1);
        struct stat info;
        const bool stated = ::fstat(fd, &info) == 0;
        ::close(fd);
        const qint64 pid = got > 0 ? QByteArray(text, got).toLongLong() : 0;
        const time_t now = ::time(nullptr);
        // An empty file is a turn being taken right now.
        const bool waiting = stated
            && (pid > 0 ? (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
                        && info.st_mtim.tv_sec >= now - lockWaitMs / 1000
                        : got == 0 && info.st_mtim.tv_sec >= now - 1);
        if (!waiting && got >= 0)
            ::unlink(m_path.constData());
        return waiting;
    }

private:
    QByteArray m_path;
    bool m_reserved = false;
};

// Waits for the lock while another instance is at work with the file. Each holds it for
// milliseconds; a waiter polls often, at random moments, and after a short wait keeps the next
// turn (QLockFile's own wait doubles its sleep up to seconds, so a waiter could lose every round
// to an instance that writes without a pause).
bool takeLock(QLockFile &lock, const QString &lockPath)
{
    const QDeadlineTimer deadline(lockWaitMs);
    const QDeadlineTimer patience(5);
    Turn turn(lockPath);
    for (;;) {
        if (!turn.othersTurn()) {
            if (lock.tryLock(0))
                return true;
            if (lock.error() != QLockFile::LockFailedError)
                return false;
            if (!turn.reserved() && patience.hasExpired())
                turn.reserve();
        }
        if (deadline.hasExpired())
            return false;
        QThread::usleep(100 + QRandomGenerator::global()->bounded(700));
    }
}

// Files whose text this class reads but does not write.
void refuseUnwritable(const QString &path, const Loaded &loaded)
{
    if (loaded.doc && loaded.doc->storage == Storage::Utf32)
        throw AppError(
            QStringLiteral("Unable to write to %1: its text is UTF-32, which this program does not write; "
                           "the file was left as it is")
                .arg(path));
}

} // namespace

bool ProfileSection::contains(const QString &key) const
{
    return find(key) != nullptr;
}

const QString *ProfileSection::find(const QString &key) const
{
    const qsizetype i = m_index.value(foldedName(trimBlanks(key)), -1);
    return i < 0 ? nullptr : &m_entries[i].second;
}

QString ProfileSection::readString(const QString &key, const QString &defaultValue) const
{
    const QString *value = find(key);
    return value ? *value : defaultAsRead(defaultValue);
}

int ProfileSection::readInteger(const QString &key, int defaultValue) const
{
    const QString *value = find(key);
    return value ? parseInteger(*value).value_or(defaultValue) : defaultValue;
}

bool ProfileSection::readBool(const QString &key, bool defaultValue) const
{
    return readInteger(key, defaultValue ? 1 : 0) != 0;
}

ProfileFile::ProfileFile(const QString &path)
    : m_path(path)
{ }

QString ProfileFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Loaded loaded = load(m_path);
    const Key *found = findKey(loaded.doc.get(), section, key);
    return found ? loaded.doc->value(*found) : defaultAsRead(defaultValue);
}

int ProfileFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const Loaded loaded = load(m_path);
    const Key *found = findKey(loaded.doc.get(), section, key);
    return found ? parseInteger(loaded.doc->value(*found)).value_or(defaultValue) : defaultValue;
}

bool ProfileFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QStringList ProfileFile::readStrings(
    const QStringList &sections, const QString &key, const QString &defaultValue) const
{
    const Loaded loaded = load(m_path);
    const QString fallback = defaultAsRead(defaultValue);
    QStringList values;
    values.reserve(sections.size());
    for (const QString &section : sections) {
        const Key *found = findKey(loaded.doc.get(), section, key);
        values.append(found ? loaded.doc->value(*found) : fallback);
    }
    return values;
}

ProfileSection ProfileFile::readSection(const QString &section) const
{
    ProfileSection result;
    const Loaded loaded = load(m_path);
    if (!loaded.doc)
        return result;
    const qsizetype s = loaded.doc->sectionIndex.value(foldedName(trimBlanks(section)), -1);
    if (s < 0)
        return result;
    const Section &found = loaded.doc->sections[s];
    for (qsizetype k = found.firstKey; k < found.firstKey + found.keyCount; ++k) {
        const Key &key = loaded.doc->keys[k];
        if (key.oversized)
            continue;
        const QString name = loaded.doc->name(key);
        result.m_index.insert(foldedName(name), result.m_entries.size());
        result.m_entries.append({name, loaded.doc->value(key)});
    }
    return result;
}

void ProfileFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const Write w{section, key, value};
    if (!writable(w))
        throw AppError::unableToWrite(m_path);
    store({w});
}

void ProfileFile::writeStrings(const QList<Write> &writes)
{
    if (!std::all_of(writes.cbegin(), writes.cend(), writable))
        throw AppError::unableToWrite(m_path);
    store(writes);
}

QList<ProfileFile::Write> ProfileFile::writeAcceptedStrings(const QList<Write> &writes)
{
    if (std::all_of(writes.cbegin(), writes.cend(), writable)) {
        store(writes);
        return {};
    }
    QList<Write> good;
    QList<Write> refused;
    for (const Write &w : writes)
        (writable(w) ? good : refused).append(w);
    store(good);
    return refused;
}

void ProfileFile::store(const QList<Write> &writes)
{
    if (writes.isEmpty())
        return;
    // Writes that change nothing take no lock and raise no error, even on a read-only file.
    const Loaded seen = load(m_path);
    if (seen.status == Loaded::Unreadable)
        throw AppError::unableToWrite(m_path);
    std::optional<QByteArray> bytes = applyWrites(seen, writes);
    if (!bytes)
        return;
    refuseUnwritable(m_path, seen);

    const QString target = AtomicFile::finalPath(m_path);
    const QFileInfo info(target);
    if (target.isEmpty() || !info.dir().exists() || info.isDir() || FileAttributes::isReadOnly(target))
        throw AppError::unableToWrite(m_path);
    // Read, change and replace the file under a lock, so two instances lose no write.
    const QString lockPath = target + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    lock.setStaleLockTime(staleLockMs);
    if (!takeLock(lock, lockPath))
        throw AppError::unableToWrite(m_path);
    const Loaded current = load(m_path);
    if (current.status == Loaded::Unreadable)
        throw AppError::unableToWrite(m_path);
    if (current.status != seen.status || current.doc != seen.doc) {
        bytes = applyWrites(current, writes);
        refuseUnwritable(m_path, current);
    }
    if (!bytes)
        return;
    if (!AtomicFile::writeFile(target, *bytes))
        throw AppError::unableToWrite(m_path);
    dropCached(m_path);
}

void ProfileFile::preload(const QStringList &paths)
{
    // One task a file, so that two large files are read side by side.
    for (const QString &path : paths)
        QThreadPool::globalInstance()->start([path] { load(path); });
}

void ProfileFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void ProfileFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

#include "core/common/ProfileFile.h"

#include "core/common/AppError.h"
#include "core/common/AtomicFile.h"
#include "core/common/FileAttributes.h"
#include "core/common/FileStamp.h"
#include "core/common/PosixIo.h"
#include "core/common/ProfileText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QSet>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace ProfileText;

namespace {

// Another instance writing the same file holds its lock for milliseconds; one that died
// leaves a lock that QLockFile takes over at once, one that hangs one older than this.
constexpr int lockWaitMs = 5000;
constexpr int staleLockMs = 4000;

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

Loaded load(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::stat(name.constData(), &info) != 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        dropCached(path);
        return {missing ? Loaded::Missing : Loaded::Unreadable, {}};
    }
    if (S_ISDIR(info.st_mode))
        return {Loaded::Unreadable, {}};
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

    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {errno == ENOENT ? Loaded::Missing : Loaded::Unreadable, {}};
    struct stat before;
    struct stat after;
    QByteArray bytes;
    bool ok = ::fstat(fd, &before) == 0;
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
    const QMutexLocker locker(&c.mutex);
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
std::optional<QByteArray> applyWrites(const Loaded &loaded, const QList<ProfileFile::Write> &writes)
{
    static const Document empty;
    const Document &doc = loaded.doc ? *loaded.doc : empty;
    // Writes that leave every key reading as it does now change nothing; rebuilding a large
    // file only to compare it would cost milliseconds (the code editor does this at each selection).
    const auto unchanged = [&doc](const ProfileFile::Write &w) {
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
        const QString name = loaded.doc->name(key);
        result.m_index.insert(foldedName(name), result.m_entries.size());
        result.m_entries.append({name, loaded.doc->value(key)});
    }
    return result;
}

void ProfileFile::writeString(const QString &section, const QString &key, const QString &value)
{
    writeStrings({Write{section, key, value}});
}

void ProfileFile::writeStrings(const QList<Write> &writes)
{
    if (writes.isEmpty())
        return;
    for (const Write &w : writes) {
        if (!writable(w))
            throw AppError::unableToWrite(m_path);
    }
    // Writes that change nothing take no lock and raise no error, even on a read-only file.
    const Loaded seen = load(m_path);
    if (seen.status == Loaded::Unreadable)
        throw AppError::unableToWrite(m_path);
    std::optional<QByteArray> bytes = applyWrites(seen, writes);
    if (!bytes)
        return;

    const QString target = AtomicFile::finalPath(m_path);
    const QFileInfo info(target);
    if (target.isEmpty() || !info.dir().exists() || info.isDir() || FileAttributes::isReadOnly(target))
        throw AppError::unableToWrite(m_path);
    // Read, change and replace the file under a lock, so two instances lose no write.
    QLockFile lock(target + QStringLiteral(".lock"));
    lock.setStaleLockTime(staleLockMs);
    if (!lock.tryLock(lockWaitMs))
        throw AppError::unableToWrite(m_path);
    const Loaded current = load(m_path);
    if (current.status == Loaded::Unreadable)
        throw AppError::unableToWrite(m_path);
    if (current.status != seen.status || current.doc != seen.doc)
        bytes = applyWrites(current, writes);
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

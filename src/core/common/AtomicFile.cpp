/*
 * Writes a file safely by creating a uniquely named temporary file beside the target, writing into
 * it, and renaming it over the target only on commit. open chooses the folder and name, following
 * links or not, creates the temporary exclusively, and copies the owner and mode of an existing
 * target. write and seek act on that descriptor, and commit optionally fsyncs, closes, then
 * renames. Any failure goes through fail, which discards the temporary and latches m_failed, so
 * later write, seek and commit refuse. The destructor discards too, so an uncommitted file never
 * reaches the target. writeFile is a one-shot helper over this path, while rewriteInPlace writes
 * into the existing file itself.
 */
#include "core/common/AtomicFile.h"

#include "core/common/NativeNames.h"
#include "core/common/PosixIo.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype TemporarySuffix = 8; // hexadecimal digits

// A temporary name beside the target, short enough for any file system.
QByteArray temporaryName(const QByteArray &folder, const QByteArray &name)
{
    // The name is cut to 200 bytes, then followed by '.' and the 32-bit random value as eight
    // hexadecimal digits padded with zeros: "a.gb" with 0x1f gives "folder/.a.gb.0000001f".
    return folder + "/." + name.left(200) + '.'
        + QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(TemporarySuffix, '0');
}

} // namespace

AtomicFile::AtomicFile(const QString &path, Sync sync, Links links)
    : m_path(path)
    , m_native(NativeNames::encode(path))
    , m_sync(sync)
    , m_links(links)
{ }

AtomicFile::AtomicFile(const QByteArray &nativePath, Sync sync, Links links)
    : m_path(NativeNames::decode(nativePath))
    , m_native(nativePath)
    , m_sync(sync)
    , m_links(links)
{ }

AtomicFile::~AtomicFile()
{
    discard();
}

QString AtomicFile::finalPath(const QString &path)
{
    QFileInfo info(path);
    // Follows at most 40 links; a longer chain or a loop gives an empty path, which open reports
    // as ELOOP.
    for (int depth = 0; depth < 40; ++depth) {
        if (!info.isSymLink())
            return info.filePath();
        info.setFile(info.symLinkTarget());
    }
    return QString(); // a loop of links
}

bool AtomicFile::isTemporaryName(QByteArrayView name)
{
    // "." + at least one character + "." + the digits
    if (name.size() < TemporarySuffix + 3 || name.front() != '.'
        || name[name.size() - TemporarySuffix - 1] != '.')
        return false;
    const QByteArrayView digits = name.last(TemporarySuffix);
    return std::all_of(digits.begin(), digits.end(),
        [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool AtomicFile::open()
{
    // open may be called again; any temporary file left by an earlier open is removed first.
    discard();
    m_failed = false;
    m_error.clear();
    m_errno = 0;
    QByteArray folder;
    QByteArray name;
    QString folderText;
    struct stat existing;
    bool exists = false;
    // With Follow, the rename lands on the last file of a link chain and leaves the links in
    // place; otherwise the path's own entry is replaced, even when it is a link.
    if (m_links == Links::Follow) {
        const QString target = finalPath(m_path);
        if (target.isEmpty())
            return fail(QStringLiteral("Cannot resolve %1").arg(m_path), ELOOP);
        m_target = NativeNames::encode(target);
        exists = ::stat(m_target.constData(), &existing) == 0;
        if (exists && S_ISDIR(existing.st_mode))
            return fail(QStringLiteral("Cannot replace %1").arg(target), EISDIR);
        const QFileInfo info(target);
        folderText = info.path();
        folder = NativeNames::encode(folderText);
        name = NativeNames::encode(info.fileName());
    } else {
        m_target = m_native;
        const qsizetype slash = m_target.lastIndexOf('/');
        // A path without a slash is in the current folder.
        folder = slash < 0 ? QByteArrayLiteral(".") : m_target.left(slash);
        name = m_target.mid(slash + 1);
        folderText = NativeNames::decode(folder);
    }

    // O_EXCL turns a clash with an existing name into EEXIST, which is retried with a new random
    // suffix up to 100 times; any other error stops at once.
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temporary = temporaryName(folder, name);
        m_fd = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST) {
            const int error = errno;
            m_temporary.clear();
            return fail(QStringLiteral("Cannot create a file in %1").arg(folderText), error);
        }
    }
    if (m_fd < 0) {
        m_temporary.clear();
        return fail(QStringLiteral("Cannot create a file in %1").arg(folderText), EEXIST);
    }
    // exists is set only in Follow mode, so with Replace the new file keeps the default owner and
    // the mode left by the umask.
    if (exists) {
        // The owner first: a change of owner clears the set-id bits that the mode then restores.
        // Either may be refused (another user's file, a file system without modes): best effort.
        if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())
            (void)!::fchown(m_fd, existing.st_uid, existing.st_gid);
        ::fchmod(m_fd, existing.st_mode & 07777);
    }
    return true;
}

bool AtomicFile::write(QByteArrayView bytes)
{
    if (m_fd < 0 || m_failed)
        return false;
    // writeAll returns 0 on success, else the error number.
    if (const int error = PosixIo::writeAll(m_fd, bytes.data(), size_t(bytes.size())))
        return fail(QStringLiteral("Cannot write %1").arg(m_path), error);
    return true;
}

qint64 AtomicFile::seek(qint64 offset, int whence)
{
    if (m_fd < 0 || m_failed)
        return -1;
    const off_t position = ::lseek(m_fd, off_t(offset), whence);
    if (position < 0) {
        const int error = errno;
        fail(QStringLiteral("Cannot write %1").arg(m_path), error);
        return -1;
    }
    return qint64(position);
}

bool AtomicFile::commit()
{
    if (m_fd < 0 || m_failed)
        return false;
    // With Deferred no fsync is done here; the caller syncs the folder afterwards.
    if (m_sync == Sync::EachFile && ::fsync(m_fd) != 0) {
        const int error = errno;
        return fail(QStringLiteral("Cannot write %1").arg(m_path), error);
    }
    // Some file systems report a failed write only here.
    const int closeError = PosixIo::closeChecked(m_fd);
    m_fd = -1;
    if (closeError != 0)
        return fail(QStringLiteral("Cannot write %1").arg(m_path), closeError);
    if (::rename(m_temporary.constData(), m_target.constData()) != 0) {
        const int error = errno;
        return fail(QStringLiteral("Cannot replace %1").arg(m_path), error);
    }
    // Cleared after the rename, so a later discard or the destructor does not unlink the file now
    // at the target.
    m_temporary.clear();
    return true;
}

void AtomicFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
    }
}

bool AtomicFile::fail(const QString &what, int error)
{
    // discard runs before the error is latched; m_failed stays set until the next open resets it.
    discard();
    m_failed = true;
    m_errno = error;
    m_error = what + QStringLiteral(": ") + PosixIo::errorText(error);
    return false;
}

bool AtomicFile::writeFile(const QString &path, QByteArrayView bytes, Sync sync, QString *error)
{
    AtomicFile file(path, sync);
    const bool ok = file.open() && file.write(bytes) && file.commit();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

bool AtomicFile::rewriteInPlace(const QString &path, QByteArrayView bytes, QString *error)
{
    const auto failed = [&](int errorNumber) {
        if (error)
            *error = QStringLiteral("Cannot write %1: ").arg(path)
                + PosixIo::errorText(errorNumber);
        return false;
    };
    // No O_CREAT: only a file that is already there is rewritten.
    const int fd = PosixIo::openRetry(NativeNames::encode(path).constData(), O_WRONLY);
    if (fd < 0)
        return failed(errno);
    if (const int writeError = PosixIo::pwriteAll(fd, bytes.data(), size_t(bytes.size()), 0)) {
        ::close(fd);
        return failed(writeError);
    }
    // Truncation cuts off an older, longer tail: if 100 bytes were there and 60 are written, bytes
    // 60 to 99 are removed.
    if (::ftruncate(fd, off_t(bytes.size())) != 0 || ::fsync(fd) != 0) {
        const int syncError = errno;
        ::close(fd);
        return failed(syncError);
    }
    if (const int closeError = PosixIo::closeChecked(fd))
        return failed(closeError);
    return true;
}

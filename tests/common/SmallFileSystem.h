/*
 * Lets a test run a real file system out of space: the constructor mounts a size-limited tmpfs
 * over a new temporary folder or records why it could not, fill() then uses up all but a chosen
 * number of bytes, and the destructor unmounts before the temporary folder itself is removed.
 * Callers check isMounted() before using filePath().
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

// A tmpfs of a few hundred KiB mounted on a temporary folder for the life of the object, so
// that a test can fill a real file system. Mounting needs root; skipReason() says why not.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(int kibibytes = 256)
    {
        if (::geteuid() != 0) {
            m_skipReason = QStringLiteral("mounting a small tmpfs needs root");
            return;
        }
        if (!m_dir.isValid()) {
            m_skipReason = QStringLiteral("no temporary folder");
            return;
        }
        // With the default of 256 the options read "size=256k", which caps the mount at that size.
        const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k";
        if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData())
            != 0) {
            m_skipReason = QStringLiteral("cannot mount a tmpfs here: %1")
                               .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
    }

    ~SmallFileSystem()
    {
        // A lazy detach is the fallback when the plain unmount fails; either way m_dir is
        // destroyed after this body, once the mount is gone.
        if (m_mounted && ::umount2(QFile::encodeName(m_dir.path()).constData(), 0) != 0)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }

    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool isMounted() const { return m_mounted; }
    const QString &skipReason() const { return m_skipReason; }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    qint64 freeBytes() const
    {
        struct statvfs info;
        if (::statvfs(QFile::encodeName(m_dir.path()).constData(), &info) != 0)
            return -1;
        return qint64(info.f_bavail) * qint64(info.f_frsize);
    }

    // Fills the file system with a filler file, then gives back `keep` bytes (whole pages).
    bool fill(qint64 keep)
    {
        const QByteArray path = QFile::encodeName(filePath(QStringLiteral("filler")));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray chunk(4096, 'f');
        qint64 size = 0;
        for (;;) {
            const ssize_t n = ::write(fd, chunk.constData(), size_t(chunk.size()));
            if (n <= 0)
                break;
            size += n;
        }
        const bool full = errno == ENOSPC;
        // Shrinking the filler gives space back: 200 KiB written with keep 32768 leaves a 168 KiB
        // filler, and qMax keeps the length at zero or more. A loop ended by anything but ENOSPC
        // counts as failure.
        const bool ok = full && ::ftruncate(fd, qMax<qint64>(0, size - keep)) == 0;
        ::close(fd);
        return ok && freeBytes() >= keep;
    }

private:
    QTemporaryDir m_dir;
    QString m_skipReason;
    bool m_mounted = false;
};

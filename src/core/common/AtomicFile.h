#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdio>

// Writes a whole file so that it is either all there or not changed at all: the bytes go to a
// temporary file beside it, every write, the sync and the close are checked, and only then is
// the temporary file renamed over the target. By default the target keeps its permissions (and
// owner where allowed), and a symbolic link is followed and the file it points to is replaced.
class AtomicFile
{
public:
    enum class Sync
    {
        EachFile, // fsync before the rename: after a crash the file is the old one or the new one
        Deferred, // no fsync; for files that are transient or that the caller syncs together
    };
    enum class Links
    {
        // A symbolic link at the path is followed (unless its own name holds bytes that are not
        // UTF-8); the file at its end is replaced and keeps its permissions.
        Follow,
        // The path's own entry is replaced, a link there too, so a write never leaves the
        // folder; the new file gets the default permissions.
        Replace,
    };

    explicit AtomicFile(const QString &path, Sync sync = Sync::EachFile, Links links = Links::Follow);
    // A path as the system stores it, for names that are not UTF-8 (see NativeNames).
    AtomicFile(const QByteArray &nativePath, Sync sync, Links links);
    ~AtomicFile(); // discards the temporary file unless commit() succeeded
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    bool open();
    bool write(QByteArrayView bytes);
    bool write(const char *data, qint64 size) { return write(QByteArrayView(data, size)); }
    // Moves where the next write goes, as lseek() does (SEEK_SET, SEEK_CUR, SEEK_END): the new
    // position, or -1.
    qint64 seek(qint64 offset, int whence);
    qint64 position() { return seek(0, SEEK_CUR); }
    // Syncs, closes and renames; false (and the target unchanged) when any step fails.
    bool commit();
    void discard();
    // Why the last step failed.
    const QString &errorString() const { return m_error; }
    // The system's error number for it (0 after success).
    int error() const { return m_errno; }

    // The whole file at once.
    static bool writeFile(
        const QString &path, QByteArrayView bytes, Sync sync = Sync::EachFile, QString *error = nullptr);
    // For an existing file in a folder that takes no new files, where no temporary file can be
    // made: overwrites the file from its start, cuts it to the new size and syncs, checking each
    // step. Not atomic; as the bytes go over the old ones first, a file that does not grow needs
    // no new room on a full disk.
    static bool rewriteInPlace(const QString &path, QByteArrayView bytes, QString *error = nullptr);
    // The file a write of `path` replaces: the end of a chain of symbolic links, or `path`.
    static QString finalPath(const QString &path);
    // Whether a file name has the form of this class's temporary files: ".<name>.<8 hex digits>".
    // A process killed while writing leaves one behind.
    static bool isTemporaryName(QByteArrayView name);

private:
    bool fail(const QString &what, int error);

    QString m_path;
    QByteArray m_native; // m_path as the system stores it
    Sync m_sync;
    Links m_links;
    QByteArray m_target; // the final path, encoded
    QByteArray m_temporary;
    int m_fd = -1;
    bool m_failed = false;
    QString m_error;
    int m_errno = 0;
};

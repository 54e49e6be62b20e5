#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// Where title screen pictures are kept: one PNG per ROM, named by a hash of the ROM's bytes, so
// that a game zipped or plain, renamed or moved, has one picture. A ROM that gave no picture
// (a crash, a limit) leaves an empty marker instead, so it is not run again.
class SnapshotCache
{
public:
    // $XDG_CACHE_HOME/palvoreen/snapshots (~/.cache/... by default).
    static QString defaultFolder();

    explicit SnapshotCache(QString folder)
        : m_folder(std::move(folder))
    { }
    const QString &folder() const { return m_folder; }

    // The name of a ROM's picture: the hex SHA-1 of its bytes.
    static QString keyOf(QByteArrayView rom);
    QString picturePath(const QString &key) const;
    bool hasPicture(const QString &key) const;
    bool hasNoPicture(const QString &key) const;
    // Records that the ROM gives no picture; false when the marker cannot be written.
    bool markNoPicture(const QString &key) const;
    // Creates the folder, private to the user.
    bool prepare() const;

    // Whether the bytes can be a ROM of the Game Boy core: long enough for a header, and the
    // first bytes of the boot logo where the core looks for them.
    static bool looksLikeGameBoyRom(QByteArrayView bytes);
    // The bytes of the ROM a list entry holds: the file itself, or the sole ROM of a ZIP archive.
    // Absent when it cannot be read or does not look like a Game Boy ROM.
    static std::optional<QByteArray> romBytes(const QString &path);

private:
    QString m_folder;
};

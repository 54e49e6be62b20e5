#pragma once

#include <QString>
#include <QStringList>

// The private folder where archives may be unpacked to read their ROMs, with its own listing.
// It is a fixed per-user folder that may hold files the program never wrote (a link or an
// older folder may have been there), so only the files recorded as written are ever removed.
class TempRomFolder
{
public:
    TempRomFolder();

    // The folder with a trailing separator.
    QString path() const;
    // The mask of the last listing.
    QString mask() const;
    // Makes sure the folder exists, private to the user and not through a link (see
    // PlatformPaths::ensurePrivateFolder); false when it could not.
    bool prepare();
    // The names of the files that match the mask (patterns separated by ';', hidden files left
    // out), read again from the folder.
    QStringList list(const QString &mask);
    // Files the program has just put in the folder, for clear() to remove.
    void addWritten(const QStringList &names);
    // Removes the files recorded by addWritten(), and nothing else.
    void clear();

private:
    QString m_folder;
    QString m_mask;
    QStringList m_written;
};

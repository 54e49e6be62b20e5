#pragma once

#include <QString>
#include <QStringList>

class RomListModel;

// The private folder where archives are unpacked to read their ROMs, with its own listing.
class TempRomFolder
{
public:
    TempRomFolder();
    ~TempRomFolder();
    TempRomFolder(const TempRomFolder &) = delete;
    TempRomFolder &operator=(const TempRomFolder &) = delete;

    // The folder with a trailing separator once prepared.
    QString path() const;
    // The mask of the last listing.
    QString mask() const;
    // Makes sure the folder exists (private to the user) and is the one listed.
    void prepare();
    // The names of the files that match mask, read again.
    QStringList list(const QString &mask);
    // Deletes every file, hidden ones included, so nothing is left for the next command.
    void clear();

private:
    RomListModel *m_listing;
};

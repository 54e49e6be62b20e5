#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Compression through libzip, with the options and results the archive commands rely on.
namespace ZipWriter {

struct ZipOptions
{
    bool junkDir = true; // store file names without their folders
    bool update = true; // add new files, replace older copies, keep the rest
    char level = '6'; // '1' (fastest) to '9' (smallest)
};

// Compares the libzip found at run time with the one built against; empty when they agree,
// else the message to show.
QString checkLibrary();
// The comparison itself, for any two versions.
QString checkVersion(const QString &runTime, const QString &builtAgainst);

// Options from the dialog's values; false when the level is not a digit from 1 to 9 (the
// default level is used then).
bool setOptions(ZipOptions &options, bool junkDir, const QString &levelText);

enum class Status
{
    Added, // stored (new, or replacing an older copy)
    Identical, // the archive already held these very bytes under this name
    StoredCopyNewer, // the archive holds other bytes under this name that are not older: kept
    Failed
};

struct Result
{
    QList<Status> statuses; // one per file, in order
    QString error; // why the archive was not written (libzip's text), when it was not
    bool cancelled = false; // the user stopped it: the archive is as it was
};

// Adds the files to the archive (created when missing); files are stored only once the archive
// has been written in full. `progress(fraction)` runs while the archive is written; false stops
// it, leaving the archive as it was. An archive name of only blanks and control characters, or
// no files, does nothing.
Result addFiles(const QString &archive, const QStringList &files, const ZipOptions &options,
    const std::function<bool(double fraction)> &progress = {});

// Puts the archive and its folder entry on disk, before a copy of what it holds is deleted.
bool syncToDisk(const QString &archive);

} // namespace ZipWriter

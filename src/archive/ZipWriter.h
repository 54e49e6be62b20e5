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
    Added,
    UpToDate,
    Failed
};

// Adds the files to the archive (created when missing). `added` runs for each file once it
// is safely stored, after the archive has been written. Returns each file's state, in order.
// An archive name of only blanks and control characters, or no files, does nothing.
QList<Status> addFiles(const QString &archive, const QStringList &files, const ZipOptions &options,
    const std::function<void(const QString &)> &added = {});

} // namespace ZipWriter

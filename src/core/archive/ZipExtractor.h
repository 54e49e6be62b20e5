#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Reading the ROMs of an archive through libzip. A member counts by the last component of its
// name (stored folders are dropped), and only ROMs (*.gb, *.gbc, not hidden) are taken, so
// nothing is ever written outside the target folder.
namespace ZipExtractor {

// Twice the largest Game Boy ROM (8 MiB): a member beyond this is not unpacked, however small
// its archive (reading stops here too, whatever size the archive declares).
constexpr qint64 MaxRomSize = 16 * 1024 * 1024;

// The most one extraction unpacks in all, for an archive of that size: eight times its size,
// as no real set of ROMs compresses better than that, but at least four of the largest ROMs
// (a small, mostly blank ROM does compress better) and at most 4 GiB.
qint64 totalLimit(qint64 archiveSize);

// Whether a file name (a last component) is one of the ROMs the commands take.
bool isRomName(const QString &name);

struct Problem
{
    QString name;
    QString reason; // libzip's or the system's text
};

// A member whose name holds a control character (a line break, say) is taken under a name with
// each of them replaced by '_'.
struct Renamed
{
    QString stored; // as the archive names it
    QString name; // as it is used
};

struct ExtractReport
{
    QString openError; // the archive could not be read at all: why (then nothing else is set)
    QStringList romNames; // the ROMs the archive holds, each name once, in archive order
    QStringList written; // the ROMs now in the target folder, each once
    QStringList repeated; // names held by more than one member: the last good copy is kept
    QStringList tooLarge;
    QStringList badCrc;
    QList<Problem> unreadable; // encrypted, damaged or in an unknown method
    QList<Problem> notWritten; // the target folder refused the file
    QList<Renamed> renamed; // ROMs taken under a safe name
    // Members that share their records (a damaged archive or a zip bomb): nothing was unpacked.
    bool overlapping = false;
    // Set when the ROMs together went past totalLimit(): the unpacking stopped there.
    qint64 limitReached = 0;
    QStringList overLimit; // the ROMs not unpacked because of it
    bool cancelled = false;
};

// Unpacks the ROMs of the archive into the folder. Each file is written beside its place under
// a temporary name and renamed over it, so a ROM already there is replaced whole or not at
// all; the folder is synced once at the end. The archive is made writable first (not through
// a link). Only a regular file is opened.
// `listed(romNames)` runs once the archive's ROMs are known (as romNames), before anything is
// unpacked. `progress(done, total)` runs before each ROM member; false stops there, keeping
// what was written.
ExtractReport extractRoms(const QString &archive, const QString &targetFolder,
    const std::function<bool(int done, int total)> &progress = {},
    const std::function<void(const QStringList &romNames)> &listed = {});

struct SoleRom
{
    QString openError; // the archive could not be read at all: why
    QStringList romNames; // as extractRoms() gives them
    QByteArray header; // with exactly one ROM: its first bytes
    QString readError; // with exactly one ROM that cannot be read: why
};

// The first `length` bytes of the archive's ROM when it holds exactly one, read in memory.
SoleRom readSoleRom(const QString &archive, qint64 length);

// A count followed by the names, at most `shown` of them, for the messages about a report:
// "3 (a.gb, b.gb, c.gb)".
QString countedNames(const QStringList &names, qsizetype shown = 10);

} // namespace ZipExtractor

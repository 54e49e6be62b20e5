/*
 * Checks whether any two members of a ZIP archive claim overlapping byte ranges, reading the
 * central directory straight from the descriptor with pread. The end record gives the directory's
 * place, or the 64-bit records do when its fields are saturated. Each central entry yields a
 * local-header start and a minimum span, and these are sorted and swept for overlap. Any record
 * that cannot be found or read makes the answer false, so such archives are left to libzip's own
 * checks.
 */
#include "core/archive/ZipDirectory.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ZipDirectory {

namespace {

// Sizes of the fixed parts of the records read here.
constexpr qint64 EndRecordSize = 22;
constexpr qint64 Zip64LocatorSize = 20;
constexpr qint64 Zip64EndRecordSize = 56;
constexpr qint64 CentralEntrySize = 46;
constexpr qint64 LocalHeaderSize = 30;
// The end record's comment length is a 16-bit field, so the record lies within the last 22 + 65535
// bytes.
constexpr qint64 MaxCommentSize = 0xFFFF;
// A central directory larger than this is left to libzip (a million members or so).
constexpr qint64 MaxDirectorySize = 256 * 1024 * 1024;

// Little-endian: bytes 0x34 0x12 with bytes = 2 give 0x1234.
quint64 little(const char *p, int bytes)
{
    quint64 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(p[i]);
    return value;
}

// pread leaves the file offset alone; an error or an early end of file (n <= 0) gives false.
bool readAt(int fd, QByteArray &out, qint64 offset, qint64 size)
{
    out.resize(size);
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, out.data() + got, size_t(size - got), off_t(offset + got));
        if (n <= 0)
            return false;
        got += n;
    }
    return true;
}

struct Directory
{
    qint64 offset = 0;
    qint64 size = 0;
};

// Where the central directory is, from the end record (and its 64-bit form when there is one).
bool locate(int fd, qint64 fileSize, Directory &directory)
{
    // For a 100-byte file, tailSize is 100 and the search starts at 78, so a match always has the
    // 22 fixed bytes after it.
    const qint64 tailSize = std::min(fileSize, EndRecordSize + MaxCommentSize);
    QByteArray tail;
    if (tailSize < EndRecordSize || !readAt(fd, tail, fileSize - tailSize, tailSize))
        return false;
    // Searching backward finds the signature nearest the end of the file.
    const qsizetype at = tail.lastIndexOf(QByteArrayView("PK\x05\x06", 4), tail.size() - EndRecordSize);
    if (at < 0)
        return false;
    const char *end = tail.constData() + at;
    directory.size = qint64(little(end + 12, 4));
    directory.offset = qint64(little(end + 16, 4));
    // A field saturated at 0xFFFFFFFF means its real value is in the 64-bit end record.
    if (directory.size != 0xFFFFFFFF && directory.offset != 0xFFFFFFFF)
        return true;
    const qint64 endAt = fileSize - tailSize + at;
    QByteArray locator;
    // The 64-bit locator must sit directly before the end record.
    if (endAt < Zip64LocatorSize || !readAt(fd, locator, endAt - Zip64LocatorSize, Zip64LocatorSize)
        || !locator.startsWith(QByteArrayView("PK\x06\x07", 4)))
        return false;
    QByteArray end64;
    const quint64 end64At = little(locator.constData() + 8, 8);
    if (end64At > quint64(fileSize) || !readAt(fd, end64, qint64(end64At), Zip64EndRecordSize)
        || !end64.startsWith(QByteArrayView("PK\x06\x06", 4)))
        return false;
    // Clamped to the file size so later sums stay within range.
    directory.size = qint64(std::min<quint64>(little(end64.constData() + 40, 8), quint64(fileSize)));
    directory.offset = qint64(std::min<quint64>(little(end64.constData() + 48, 8), quint64(fileSize)));
    return true;
}

// The 64-bit values of an entry, from its extra field, for those its fixed part marks as such.
void readZip64Extra(const char *extra, qint64 length, bool sizeMarked, bool compressedMarked,
    bool offsetMarked, quint64 &compressed, quint64 &offset)
{
    // Each extra block is a 2-byte id, a 2-byte size, then that many bytes of data.
    qint64 at = 0;
    while (at + 4 <= length) {
        const quint64 id = little(extra + at, 2);
        const qint64 size = qint64(little(extra + at + 2, 2));
        const char *data = extra + at + 4;
        // Block 1 holds only the marked values, in the order uncompressed size, compressed size,
        // offset; each is read only if it fits in the block.
        if (id == 0x0001 && at + 4 + size <= length) {
            qint64 field = 0;
            if (sizeMarked)
                field += 8; // the uncompressed size comes first
            if (compressedMarked && field + 8 <= size) {
                compressed = little(data + field, 8);
                field += 8;
            }
            if (offsetMarked && field + 8 <= size)
                offset = little(data + field, 8);
            // Only the first block with id 1 is used.
            return;
        }
        at += 4 + size;
    }
}

} // namespace

bool hasOverlappingMembers(int fd)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return false;
    Directory directory;
    // False also when the directory is larger than MaxDirectorySize or runs past the end of the
    // file.
    if (!locate(fd, qint64(info.st_size), directory) || directory.size > MaxDirectorySize
        || directory.offset + directory.size > qint64(info.st_size))
        return false;
    QByteArray entries;
    if (!readAt(fd, entries, directory.offset, directory.size))
        return false;

    // Each member's record: where its local header starts, and the least it spans (the fixed
    // header and the compressed data; its name and extra field come on top).
    QList<std::pair<quint64, quint64>> records;
    const char *p = entries.constData();
    // The walk stops at the first entry without the central signature, or at one whose name and
    // extra field run past the buffer; members read so far are still checked.
    for (qint64 at = 0; at + CentralEntrySize <= entries.size();) {
        const char *entry = p + at;
        if (!QByteArrayView(entry, 4).startsWith(QByteArrayView("PK\x01\x02", 4)))
            break;
        quint64 compressed = little(entry + 20, 4);
        const quint64 size = little(entry + 24, 4);
        const qint64 nameLength = qint64(little(entry + 28, 2));
        const qint64 extraLength = qint64(little(entry + 30, 2));
        const qint64 commentLength = qint64(little(entry + 32, 2));
        quint64 offset = little(entry + 42, 4);
        const qint64 extraAt = at + CentralEntrySize + nameLength;
        if (extraAt + extraLength > entries.size())
            break;
        readZip64Extra(p + extraAt, extraLength, size == 0xFFFFFFFF, compressed == 0xFFFFFFFF,
            offset == 0xFFFFFFFF, compressed, offset);
        const quint64 fileSize = quint64(info.st_size);
        // Clamping keeps offset + 30 + compressed far below the quint64 limit.
        compressed = std::min(compressed, fileSize);
        offset = std::min(offset, fileSize);
        records.append({offset, offset + LocalHeaderSize + compressed});
        at = extraAt + extraLength + commentLength;
    }
    // Sorted by start, each member must begin at or after the furthest end so far: spans (0,130)
    // and (100,200) give true, since 100 < 130.
    std::sort(records.begin(), records.end());
    quint64 reached = 0;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i > 0 && records[i].first < reached)
            return true;
        reached = std::max(reached, records[i].second);
    }
    return false;
}

} // namespace ZipDirectory

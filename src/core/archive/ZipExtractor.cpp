/*
 * Opens a ZIP archive that must be a regular file, lists the members whose last name component is
 * a ROM name, and either unpacks them into a folder or reads the start of the only one into
 * memory. extractRoms opens through openArchive, which also checks the central directory for
 * shared records, then gathers members with romMembers. It calls unpack for each member in archive
 * order, sharing one 64 KiB buffer and a running byte total checked against totalLimit. Each
 * unpack ends in one Outcome, which extractRoms files into the report's lists, and the folder is
 * synced once after the loop. readSoleRom uses the same opening and listing, but reads the last
 * readable copy of the single ROM name into memory.
 */
#include "core/archive/ZipExtractor.h"

#include "core/archive/ZipDirectory.h"
#include "core/archive/ZipErrors.h"
#include "core/common/AtomicFile.h"
#include "core/common/FileAttributes.h"
#include "core/common/NativeNames.h"
#include "core/common/PosixIo.h"
#include "core/common/Wildcard.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace ZipExtractor {

namespace {

// The last component of a member's name, whichever separator the archive used.
QString lastComponent(const QString &name)
{
    // When neither separator is present, both lookups give -1, so mid(0) keeps the whole name; for
    // "roms\x/a.gb" the cut is 6, at the '/', and the result is "a.gb".
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return name.mid(cut + 1);
}

// The name a member is taken under: control characters, which would break the name's line in
// the list, the catalogue and the messages, become '_'.
QString safeName(const QString &name)
{
    QString safe = name;
    // Only the Other_Control category is replaced; format and other invisible characters are kept
    // as they are.
    for (QChar &c : safe) {
        if (c.category() == QChar::Other_Control)
            c = u'_';
    }
    return safe;
}

// index is the archive's own entry index, used to open the member; name is the safe last
// component, which several members may share.
struct Member
{
    zip_uint64_t index;
    QString name;
};

// The ROM members in archive order; names held by several members go to `repeated` once.
std::vector<Member> romMembers(
    zip_t *za, QStringList &romNames, QStringList &repeated, QList<Renamed> *renamed)
{
    std::vector<Member> members;
    // Counts each safe name, so a name enters romNames on its first sighting and repeated on its
    // second only. For a.gb, b.gb, a.gb, a.gb: romNames is [a.gb, b.gb], repeated is [a.gb], and
    // members keeps all four entries.
    QHash<QString, int> seen;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *raw = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        // An entry whose name libzip cannot give is skipped rather than ending the listing.
        if (!raw)
            continue;
        const QString stored = lastComponent(QString::fromUtf8(raw));
        const QString name = safeName(stored);
        // The test runs on the safe name, the one that will actually be written.
        if (!isRomName(name))
            continue;
        // Recorded per member, not per name, so a repeated renamed ROM appears once for each of
        // its copies.
        if (renamed && name != stored)
            renamed->append({stored, name});
        members.push_back({zip_uint64_t(i), name});
        const int times = ++seen[name];
        if (times == 1)
            romNames << name;
        else if (times == 2)
            repeated << name;
    }
    return members;
}

struct OpenedArchive
{
    zip_t *za = nullptr;
    qint64 size = 0;
    bool overlapping = false;
};

// Only a regular file is opened (a pipe would wait for a writer); `checkOverlaps` looks at the
// central directory first.
OpenedArchive openArchive(const QString &archive, QString &openError, bool checkOverlaps)
{
    OpenedArchive opened;
    const int fd = PosixIo::openRetry(NativeNames::encode(archive).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        // A missing archive is reported in libzip's wording; any other open failure is reported in
        // the system's text.
        openError = errno == ENOENT ? libzipText(ZIP_ER_NOENT) : PosixIo::errorText(errno);
        return opened;
    }
    struct stat info;
    // fstat on the opened descriptor checks the very file that libzip will read, not whatever the
    // path names later.
    const bool stated = ::fstat(fd, &info) == 0;
    if (!stated || !S_ISREG(info.st_mode)) {
        openError = !stated         ? PosixIo::errorText(errno)
            : S_ISDIR(info.st_mode) ? PosixIo::errorText(EISDIR)
                                    : QStringLiteral("Not a regular file");
        ::close(fd);
        return opened;
    }
    opened.size = qint64(info.st_size);
    // The overlap check reads the same descriptor before zip_fdopen takes it over.
    opened.overlapping = checkOverlaps && ZipDirectory::hasOverlappingMembers(fd);
    int error = 0;
    opened.za = zip_fdopen(fd, 0, &error);
    // On success the descriptor belongs to the zip_t and is closed by zip_discard; on failure it
    // is still open here, hence the close.
    if (!opened.za) {
        ::close(fd);
        openError = libzipText(error);
    }
    return opened;
}

// Each unpack ends in exactly one of these; only Written leaves a file committed in the folder.
enum class Outcome
{
    Written,
    TooLarge,
    OverLimit,
    BadCrc,
    Unreadable,
    NotWritten
};

struct Result
{
    Outcome outcome;
    QString reason;
};

// A bad CRC gets its own outcome without text; every other libzip error keeps libzip's message as
// the reason.
Result readFailure(zip_error_t *error)
{
    if (zip_error_code_zip(error) == ZIP_ER_CRC)
        return {Outcome::BadCrc, {}};
    return {Outcome::Unreadable, QString::fromLocal8Bit(zip_error_strerror(error))};
}

// Unpacks one member, adding what it reads to `unpacked` and stopping once that is over `limit`.
Result unpack(zip_t *za, const Member &member, const QByteArray &folder, std::vector<char> &buffer,
    qint64 &unpacked, qint64 limit)
{
    zip_stat_t st;
    zip_stat_init(&st);
    // A member whose declared size is over the cap is refused without reading. When the stat fails
    // or gives no size, the member is still read, and the loop below enforces the cap.
    if (zip_stat_index(za, member.index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)
        && st.size > zip_uint64_t(MaxRomSize))
        return {Outcome::TooLarge, {}};
    zip_file_t *in = zip_fopen_index(za, member.index, 0);
    if (!in) {
        const Result failure = readFailure(zip_get_error(za));
        zip_error_clear(za);
        return failure;
    }
    // Written under a temporary name in the target folder and renamed over its place at the
    // end; dropped unless renamed. The place's own entry is replaced, so a symbolic link there
    // is replaced too, never followed out of the folder. No sync here: the folder is synced once.
    AtomicFile out(folder + '/' + QFile::encodeName(member.name), AtomicFile::Sync::Deferred,
        AtomicFile::Links::Replace);
    Result result{Outcome::Written, {}};
    if (!out.open()) {
        zip_fclose(in);
        return {Outcome::NotWritten, PosixIo::errorText(out.error())};
    }
    // total counts this member only, while unpacked spans the whole extraction. With a 64 MiB
    // limit and 60 MiB already unpacked, a 10 MiB member crosses the limit partway through and
    // ends as OverLimit.
    qint64 total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(in, buffer.data(), buffer.size());
        if (n < 0) {
            result = readFailure(zip_file_get_error(in));
            break;
        }
        if (n == 0)
            break;
        total += n;
        // Both counters grow before the write, so the chunk that crosses either limit is never
        // written.
        unpacked += n;
        // The declared size may lie: stop as soon as the data goes past the limit.
        if (total > MaxRomSize) {
            result = {Outcome::TooLarge, {}};
            break;
        }
        if (unpacked > limit) {
            result = {Outcome::OverLimit, {}};
            break;
        }
        if (!out.write(buffer.data(), n)) {
            result = {Outcome::NotWritten, PosixIo::errorText(out.error())};
            break;
        }
    }
    zip_fclose(in);
    // Any outcome but Written leaves out uncommitted, and its destructor discards the temporary
    // file, so the place in the folder keeps what it held before.
    if (result.outcome != Outcome::Written)
        return result;
    if (!out.commit())
        return {Outcome::NotWritten, PosixIo::errorText(out.error())};
    return result;
}

} // namespace

qint64 totalLimit(qint64 archiveSize)
{
    constexpr qint64 Floor = 4 * MaxRomSize;
    constexpr qint64 Ceiling = qint64(4) * 1024 * 1024 * 1024;
    // Eight times the archive size, clamped to between 64 MiB and 4 GiB; a size above 512 MiB goes
    // straight to the ceiling without multiplying. For 1 MiB, 8 MiB is raised to 64 MiB; for 100
    // MiB the limit is 800 MiB.
    return std::clamp(archiveSize > Ceiling / 8 ? Ceiling : 8 * archiveSize, Floor, Ceiling);
}

bool isRomName(const QString &name)
{
    return !name.startsWith(u'.')
        && (Wildcard::matches(name, QStringLiteral("*.gb"))
            || Wildcard::matches(name, QStringLiteral("*.gbc")));
}

ExtractReport extractRoms(const QString &archive, const QString &targetFolder,
    const std::function<bool(int, int)> &progress, const std::function<void(const QStringList &)> &listed)
{
    ExtractReport report;
    FileAttributes::makeWritable(archive);
    const OpenedArchive opened = openArchive(archive, report.openError, true);
    zip_t *za = opened.za;
    if (!za)
        return report;
    const std::vector<Member> members = romMembers(za, report.romNames, report.repeated, &report.renamed);
    // Runs before the overlap refusal, so the caller sees the names even when nothing will be
    // unpacked.
    if (listed)
        listed(report.romNames);
    if (opened.overlapping) {
        report.overlapping = true;
        // Closes the archive without writing anything back to it.
        zip_discard(za);
        return report;
    }
    const QByteArray folder = NativeNames::encode(targetFolder);
    std::vector<char> buffer(64 * 1024);
    const qint64 limit = totalLimit(opened.size);
    qint64 unpacked = 0;
    // progress receives k before member k, so it sees 0 to total-1 and is never called with done
    // equal to total.
    const int total = int(members.size());
    for (int k = 0; k < total; ++k) {
        if (progress && !progress(k, total)) {
            report.cancelled = true;
            break;
        }
        const Member &member = members[size_t(k)];
        const Result result = unpack(za, member, folder, buffer, unpacked, limit);
        switch (result.outcome) {
        case Outcome::Written:
            // Each copy of a repeated name is unpacked again, and a later good copy replaces the
            // earlier one; written keeps the name once.
            if (!report.written.contains(member.name))
                report.written << member.name;
            break;
        case Outcome::TooLarge:
            report.tooLarge << member.name;
            break;
        case Outcome::OverLimit:
            // This member and every later one not already written go to overLimit, each once.
            // limitReached is at least the 64 MiB floor, so it is nonzero and the check below ends
            // the loop.
            report.limitReached = limit;
            for (int rest = k; rest < total; ++rest) {
                const QString &name = members[size_t(rest)].name;
                if (!report.written.contains(name) && !report.overLimit.contains(name))
                    report.overLimit << name;
            }
            break;
        case Outcome::BadCrc:
            report.badCrc << member.name;
            break;
        case Outcome::Unreadable:
            report.unreadable << Problem{member.name, result.reason};
            break;
        case Outcome::NotWritten:
            report.notWritten << Problem{member.name, result.reason};
            break;
        }
        if (report.limitReached)
            break;
    }
    zip_discard(za);
    // The folder is synced only when at least one file was committed into it.
    if (!report.written.isEmpty())
        PosixIo::syncPath(folder.constData(), O_DIRECTORY);
    return report;
}

SoleRom readSoleRom(const QString &archive, qint64 length)
{
    SoleRom rom;
    zip_t *za = openArchive(archive, rom.openError, false).za;
    if (!za)
        return rom;
    QStringList repeated;
    const std::vector<Member> members = romMembers(za, rom.romNames, repeated, nullptr);
    // Exactly one distinct ROM name, though several members may hold it.
    if (rom.romNames.size() == 1) {
        // With a repeated name the last copy that reads is the one an extraction keeps.
        for (auto it = members.rbegin(); it != members.rend(); ++it) {
            zip_file_t *in = zip_fopen_index(za, it->index, 0);
            if (!in) {
                // Only the first failure's text is kept, and it is cleared again once any copy
                // reads.
                if (rom.readError.isEmpty())
                    rom.readError = QString::fromLocal8Bit(zip_strerror(za));
                zip_error_clear(za);
                continue;
            }
            QByteArray header(length, '\0');
            qint64 got = 0;
            zip_int64_t n = 0;
            // Reads until length bytes arrive or the member ends. With length 0 the loop never
            // runs, n stays 0, and the header is empty.
            while (got < length && (n = zip_fread(in, header.data() + got, zip_uint64_t(length - got))) > 0)
                got += n;
            if (n < 0 && rom.readError.isEmpty())
                rom.readError = QString::fromLocal8Bit(zip_file_strerror(in));
            zip_fclose(in);
            if (n >= 0) {
                // A member shorter than length gives a shorter header: a 100-byte member read with
                // length 336 yields 100 bytes.
                header.truncate(got);
                rom.header = header;
                rom.readError.clear();
                break;
            }
        }
    }
    zip_discard(za);
    return rom;
}

QString countedNames(const QStringList &names, qsizetype shown)
{
    // With names [a, b, c] and shown 2 the result is "3 (a, b, ...)".
    QString list = names.mid(0, shown).join(u", ");
    if (names.size() > shown)
        list += u", ...";
    return QString::number(names.size()) + QStringLiteral(" (") + list + u')';
}

} // namespace ZipExtractor

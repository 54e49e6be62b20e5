/*
 * Decodes the fixed header of a cartridge ROM into CartridgeInfo and turns it into captioned
 * display lines. parse works on bytes already in memory, readHeader reads only HeaderEnd bytes
 * from a regular file, and sumFile streams the whole file in blocks for the global checksum;
 * readFile runs readHeader and then sumFile. Both the in-memory and file paths go through
 * fillHeader, which sets each header field only when the bytes reach it, so a short file leaves
 * later fields empty. The accessors interpret those optional fields, and describe() builds the
 * lines from them, marking unknown codes, checksum mismatches and size mismatches as warnings.
 */
#include "core/titles/CartridgeInfo.h"

#include "core/common/AppError.h"
#include "core/common/NativeNames.h"
#include "core/common/PosixIo.h"
#include "core/language/ProgramTexts.h"
#include "core/titles/CartridgeHeader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace CartridgeCodes;

namespace {

// Offsets into the header; a field is read only when the data extends past its offset, either
// through optionalByte or through an explicit size check.
constexpr int LogoStart = 0x104;
constexpr int LogoLength = 48;
constexpr int TitleStart = 0x134;
constexpr int TitleLength = 16;
constexpr int ManufacturerStart = 0x13F;
constexpr int ManufacturerLength = 4;
constexpr int ColorFlagAt = 0x143;
constexpr int NewLicenseeAt = 0x144;
constexpr int SuperGameBoyAt = 0x146;
constexpr int CartridgeTypeAt = 0x147;
constexpr int RomSizeAt = 0x148;
constexpr int RamSizeAt = 0x149;
constexpr int DestinationAt = 0x14A;
constexpr int OldLicenseeAt = 0x14B;
constexpr int VersionAt = 0x14C;
constexpr int HeaderChecksumAt = 0x14D;
constexpr int GlobalChecksumAt = 0x14E;
// A single-byte licensee of 0x33 means the name is held in the two-character field at
// NewLicenseeAt instead.
constexpr quint8 UseNewLicensee = 0x33;

// No bounds check; callers make sure offset lies inside `bytes`.
quint8 byteAt(const QByteArray &bytes, int offset)
{
    return static_cast<quint8>(bytes[offset]);
}

// Missing rather than zero when the data ends before `offset`, so a truncated header does not
// report codes it lacks.
std::optional<quint8> optionalByte(const QByteArray &bytes, int offset)
{
    if (offset >= bytes.size())
        return std::nullopt;
    return byteAt(bytes, offset);
}

// Older cartridges have title letters here; newer (colour era, flag bit 7 set) ones a code of
// four capitals or digits. Checking both keeps a long title's tail from passing for a code.
std::optional<QString> manufacturerCodeOf(const QByteArray &bytes)
{
    // Also returns nothing when the data stops before the flag byte; once the flag is present the
    // four code bytes lie wholly before it, so mid() always yields four.
    if (bytes.size() <= ColorFlagAt || !(byteAt(bytes, ColorFlagAt) & 0x80))
        return std::nullopt;
    const QByteArray code = bytes.mid(ManufacturerStart, ManufacturerLength);
    for (const char c : code) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return std::nullopt;
    }
    return QString::fromLatin1(code);
}

// Starts at zero and, for each byte from the title through the version, subtracts the byte and
// one, wrapping in eight bits. It is only called once the stored checksum byte is present, which
// puts every summed byte in range.
quint8 headerChecksumOf(const QByteArray &bytes)
{
    quint8 x = 0;
    for (int i = TitleStart; i <= VersionAt; ++i)
        x = quint8(x - byteAt(bytes, i) - 1);
    return x;
}

// Sum of the `length` bytes at `begin`, which lie at `offset` in the file, leaving out the stored
// global checksum. The plain loop is what the compiler vectorizes; the two stored bytes are
// taken back out after it.
quint16 partialSum(const char *begin, qsizetype length, qint64 offset)
{
    // The 32-bit sum may wrap on very large inputs, but only the low 16 bits are returned, and
    // wrapping modulo 2^32 leaves those bits unchanged.
    const auto *bytes = reinterpret_cast<const unsigned char *>(begin);
    quint32 sum = 0;
    for (qsizetype i = 0; i < length; ++i)
        sum += bytes[i];
    // Removes the two stored checksum bytes only when they fall inside this block, so a file
    // summed in blocks has them subtracted exactly once; `at` is a file position, hence at -
    // offset.
    for (const qint64 at : {qint64(GlobalChecksumAt), qint64(GlobalChecksumAt + 1)}) {
        if (at >= offset && at < offset + length)
            sum -= bytes[at - offset];
    }
    return quint16(sum);
}

// Opens a regular file for reading without waiting (a pipe would wait for a writer); -1 when
// it cannot be opened, with `regular` telling whether it was a regular file.
int openRegular(const QString &path, bool &regular, qint64 &size)
{
    // `regular` starts true so an open failure reads as "cannot open" rather than "not a regular
    // file"; `size` is only written on success.
    regular = true;
    const int fd = PosixIo::openRetry(NativeNames::encode(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat info;
    // O_NONBLOCK lets opening a FIFO return at once, and this test then rejects it along with
    // directories and devices.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        regular = false;
        ::close(fd);
        return -1;
    }
    size = qint64(info.st_size);
    return fd;
}

// Sets only what `bytes` reaches: the title bytes may be shorter than 16, the logo result stays
// empty until all 48 bytes are there, and the global checksum needs both of its bytes.
void fillHeader(CartridgeInfo &info, const QByteArray &bytes)
{
    info.titleBytes = bytes.mid(TitleStart, TitleLength);
    info.title = CartridgeHeader::titleFromHeader(bytes); // as the title catalog reads it
    info.manufacturerCode = manufacturerCodeOf(bytes);
    if (bytes.size() >= LogoStart + LogoLength)
        info.standardLogo = bytes.mid(LogoStart, LogoLength) == standardLogo();
    info.colorFlag = optionalByte(bytes, ColorFlagAt);
    info.superGameBoyFlag = optionalByte(bytes, SuperGameBoyAt);
    info.cartridgeType = optionalByte(bytes, CartridgeTypeAt);
    info.romSizeCode = optionalByte(bytes, RomSizeAt);
    info.ramSizeCode = optionalByte(bytes, RamSizeAt);
    info.destinationCode = optionalByte(bytes, DestinationAt);
    info.oldLicensee = optionalByte(bytes, OldLicenseeAt);
    // Comparing the optional with the constant gives false when the byte is missing.
    if (info.oldLicensee == UseNewLicensee)
        info.newLicensee = QString::fromLatin1(bytes.mid(NewLicenseeAt, 2));
    info.version = optionalByte(bytes, VersionAt);
    info.headerChecksum = optionalByte(bytes, HeaderChecksumAt);
    if (info.headerChecksum)
        info.computedHeaderChecksum = headerChecksumOf(bytes);
    // High byte first: stored bytes 0x12 then 0x34 give 0x1234.
    if (bytes.size() >= GlobalChecksumAt + 2)
        info.globalChecksum
            = quint16(byteAt(bytes, GlobalChecksumAt) << 8 | byteAt(bytes, GlobalChecksumAt + 1));
}

} // namespace

// A negative fileSize means `bytes` is the whole file. When a larger fileSize is given, the header
// comes from what is present and the computed global checksum stays empty, since the sum needs
// every byte; bytes past fileSize are ignored.
CartridgeInfo CartridgeInfo::parse(const QByteArray &bytes, qint64 fileSize)
{
    CartridgeInfo info;
    info.fileSize = fileSize < 0 ? bytes.size() : fileSize;
    info.tooShort = info.fileSize < HeaderEnd;
    fillHeader(info, bytes.left(qMin<qint64>(bytes.size(), info.fileSize)));
    if (bytes.size() >= info.fileSize)
        info.computedGlobalChecksum = partialSum(bytes.constData(), qsizetype(info.fileSize), 0);
    return info;
}

CartridgeInfo CartridgeInfo::readHeader(const QString &path)
{
    // A name that is not UTF-8 reaches the file through its bytes; messages show it as read.
    const QString shown = NativeNames::displayText(path);
    bool regular = true;
    qint64 size = 0;
    const int fd = openRegular(path, regular, size);
    if (fd < 0)
        throw regular ? AppError::cannotOpen(shown) : AppError::notRegularFile(shown);
    QByteArray header(HeaderEnd, Qt::Uninitialized);
    const ssize_t got = PosixIo::readFully(fd, header.data(), size_t(header.size()));
    ::close(fd);
    if (got < 0)
        throw AppError::cannotOpen(shown);
    header.truncate(got);

    CartridgeInfo info;
    // The file can have grown since fstat, so the larger of the two sizes is kept.
    info.fileSize = qMax(size, qint64(got));
    info.tooShort = info.fileSize < HeaderEnd;
    fillHeader(info, header);
    return info;
}

// Sums the file one megabyte block at a time, carrying the file offset so partialSum can drop the
// stored checksum bytes wherever they fall. `progress` gets the bytes done and a total raised to
// at least that; returning false stops the sum and gives nullopt, as do open and read failures.
std::optional<quint16> CartridgeInfo::sumFile(
    const QString &path, const std::function<bool(qint64 done, qint64 total)> &progress)
{
    bool regular = true;
    qint64 total = 0;
    const int fd = openRegular(path, regular, total);
    if (fd < 0)
        return std::nullopt;
    // A block at a time, so a large file costs no memory.
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    quint16 sum = 0;
    qint64 offset = 0;
    for (;;) {
        const ssize_t read = PosixIo::readFully(fd, block.data(), size_t(block.size()));
        if (read < 0) {
            ::close(fd);
            return std::nullopt;
        }
        // A read of 0 bytes is taken as the end of the file.
        if (read == 0)
            break;
        sum = quint16(sum + partialSum(block.constData(), qsizetype(read), offset));
        offset += read;
        if (progress && !progress(offset, qMax(total, offset))) {
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return sum;
}

// Opens the file twice, once for the header and once for the sum; a failure in the second pass is
// reported as "cannot open".
CartridgeInfo CartridgeInfo::readFile(const QString &path)
{
    CartridgeInfo info = readHeader(path);
    const std::optional<quint16> sum = sumFile(path);
    if (!sum)
        throw AppError::cannotOpen(NativeNames::displayText(path));
    info.computedGlobalChecksum = sum;
    return info;
}

std::optional<CartridgeInfo::ColorSupport> CartridgeInfo::colorSupport() const
{
    if (!colorFlag)
        return std::nullopt;
    // Only 0x80 and 0xC0 mean colour; any other value, including other values with bit 7 set,
    // counts as monochrome only.
    switch (*colorFlag) {
    case 0x80:
        return ColorSupport::ColorEnhanced;
    case 0xC0:
        return ColorSupport::ColorOnly;
    default:
        return ColorSupport::MonochromeOnly;
    }
}

std::optional<bool> CartridgeInfo::supportsSuperGameBoy() const
{
    if (!superGameBoyFlag)
        return std::nullopt;
    // Exactly 0x03 means support; any other byte reads as no support.
    return *superGameBoyFlag == 0x03;
}

std::optional<CartridgeInfo::Destination> CartridgeInfo::destination() const
{
    if (!destinationCode)
        return std::nullopt;
    switch (*destinationCode) {
    case 0x00:
        return Destination::Japan;
    case 0x01:
        return Destination::Overseas;
    default:
        return Destination::Unknown;
    }
}

// Converts the size code through romSizeKiB into bytes: code 5 gives 1024 KiB, which is 1048576
// bytes.
std::optional<qint64> CartridgeInfo::declaredSize() const
{
    if (!romSizeCode)
        return std::nullopt;
    const auto kib = romSizeKiB(*romSizeCode);
    if (!kib)
        return std::nullopt;
    return qint64(*kib) * 1024;
}

// Unknown when the code has no size; otherwise compares the real file size, so a 40000-byte file
// with code 0 (32768 bytes) is Overdumped.
CartridgeInfo::SizeCheck CartridgeInfo::sizeCheck() const
{
    const auto declared = declaredSize();
    if (!declared)
        return SizeCheck::Unknown;
    if (fileSize < *declared)
        return SizeCheck::Trimmed;
    if (fileSize > *declared)
        return SizeCheck::Overdumped;
    return SizeCheck::Matches;
}

// Empty unless both values exist; fillHeader sets the stored and computed values together, so this
// is empty when the data ends before the checksum byte.
std::optional<bool> CartridgeInfo::headerChecksumMatches() const
{
    if (!headerChecksum || !computedHeaderChecksum)
        return std::nullopt;
    return *headerChecksum == *computedHeaderChecksum;
}

std::optional<bool> CartridgeInfo::globalChecksumMatches() const
{
    if (!globalChecksum || !computedGlobalChecksum)
        return std::nullopt;
    return *globalChecksum == *computedGlobalChecksum;
}

namespace {

namespace Texts = ProgramTexts;

QString unknownCode(bool english, quint8 code)
{
    return Texts::UnknownCode.in(english).arg(hexByte(code));
}

QString withCode(const QString &name, quint8 code)
{
    return QStringLiteral("%1 (%2)").arg(name, hexByte(code));
}

QString colorText(CartridgeInfo::ColorSupport support, bool english)
{
    switch (support) {
    case CartridgeInfo::ColorSupport::ColorEnhanced:
        return Texts::ColorEnhanced.in(english);
    case CartridgeInfo::ColorSupport::ColorOnly:
        return Texts::ColorOnly.in(english);
    case CartridgeInfo::ColorSupport::MonochromeOnly:
        break;
    }
    return Texts::MonochromeOnly.in(english);
}

// Requires oldLicensee to be set. The two-character field wins when present and is shown in
// quotes; code 0x00 gets the no-licensee text together with its code.
QString licenseeText(const CartridgeInfo &info, bool english)
{
    const quint8 old = *info.oldLicensee;
    if (info.newLicensee) {
        const QString code = QStringLiteral("\"%1\"").arg(*info.newLicensee);
        const auto name = newLicenseeName(*info.newLicensee);
        if (name)
            return QStringLiteral("%1 (%2)").arg(*name, code);
        return Texts::UnknownCode.in(english).arg(code);
    }
    if (old == 0x00)
        return withCode(Texts::NoLicensee.in(english), old);
    const auto name = oldLicenseeName(old);
    return name ? withCode(*name, old) : unknownCode(english, old);
}

// `pending` is checked first so an unfinished sum is never shown as wrong. When `computed` is
// present, `matches` is taken as set, which holds for both callers because both the stored and the
// computed value exist then.
QString checksumText(const QString &stored, const std::optional<QString> &computed,
    std::optional<bool> matches, bool english, bool pending = false)
{
    if (pending)
        return Texts::ChecksumPending.in(english).arg(stored);
    if (!computed)
        return Texts::ChecksumNotComputed.in(english).arg(stored);
    if (*matches)
        return Texts::ChecksumCorrect.in(english).arg(stored);
    return Texts::ChecksumWrong.in(english).arg(stored, *computed);
}

} // namespace

QList<CartridgeInfo::Line> CartridgeInfo::describe(bool english) const
{
    QList<Line> lines;
    const auto add
        = [&](Field field, const ProgramText &caption, const QString &value, bool warning = false) {
              lines.append({field, caption.in(english), value, warning});
          };

    if (tooShort)
        add(Field::Status, Texts::StatusCaption,
            Texts::ShorterThanHeader.in(english).arg(sizeText(fileSize, english)), true);
    add(Field::Title, Texts::TitleCaption, title);
    add(Field::TitleBytes, Texts::TitleBytesCaption, hexBytes(titleBytes));
    if (manufacturerCode)
        add(Field::ManufacturerCode, Texts::ManufacturerCodeCaption, *manufacturerCode);
    if (const auto color = colorSupport())
        add(Field::Color, Texts::GameBoyColorCaption, withCode(colorText(*color, english), *colorFlag));
    if (const auto sgb = supportsSuperGameBoy())
        add(Field::SuperGameBoy, Texts::SuperGameBoyCaption,
            (*sgb ? Texts::SuperGameBoySupported : Texts::SuperGameBoyNotSupported).in(english));
    if (cartridgeType) {
        const auto name = cartridgeTypeName(*cartridgeType);
        add(Field::CartridgeType, Texts::CartridgeTypeCaption,
            name ? withCode(*name, *cartridgeType) : unknownCode(english, *cartridgeType), !name);
    }
    if (romSizeCode) {
        const auto kib = romSizeKiB(*romSizeCode);
        add(Field::RomSize, Texts::RomSizeCaption, kib ? kibText(*kib) : unknownCode(english, *romSizeCode),
            !kib);
    }
    if (ramSizeCode) {
        const auto kib = ramSizeKiB(*ramSizeCode);
        QString value;
        // Comparing the optional with 0 is true only for a present zero, so a missing size falls
        // through to the later branches.
        if (kib == 0)
            value = Texts::NoRam.in(english);
        else if (kib)
            value = kibText(*kib);
        else if (*ramSizeCode == 1)
            value = QStringLiteral("–");
        else
            value = unknownCode(english, *ramSizeCode);
        // Warns for unknown codes, but not for code 1 and not for any known size.
        add(Field::RamSize, Texts::RamSizeCaption, value, !kib && *ramSizeCode != 1);
    }
    if (const auto where = destination()) {
        QString value;
        if (*where == Destination::Japan)
            value = Texts::Japan.in(english);
        else if (*where == Destination::Overseas)
            value = Texts::Overseas.in(english);
        else
            value = unknownCode(english, *destinationCode);
        add(Field::Destination, Texts::DestinationCaption, value, *where == Destination::Unknown);
    }
    if (oldLicensee)
        add(Field::Licensee, Texts::LicenseeCaption, licenseeText(*this, english));
    if (version)
        add(Field::Version, Texts::VersionCaption, QString::number(*version));
    if (headerChecksum) {
        const auto computed
            = computedHeaderChecksum ? std::optional(hexByte(*computedHeaderChecksum)) : std::nullopt;
        // headerChecksumMatches() == false is true only for a real mismatch; an empty optional
        // compares unequal to false, so an unchecked sum raises no warning.
        add(Field::HeaderChecksum, Texts::HeaderChecksumCaption,
            checksumText(hexByte(*headerChecksum), computed, headerChecksumMatches(), english),
            headerChecksumMatches() == false);
    }
    if (globalChecksum) {
        const auto computed
            = computedGlobalChecksum ? std::optional(hexWord(*computedGlobalChecksum)) : std::nullopt;
        add(Field::GlobalChecksum, Texts::GlobalChecksumCaption,
            checksumText(hexWord(*globalChecksum), computed, globalChecksumMatches(), english,
                globalSumPending),
            globalChecksumMatches() == false);
    }
    if (standardLogo)
        add(Field::Logo, Texts::BootLogoCaption,
            (*standardLogo ? Texts::StandardLogo : Texts::OtherLogo).in(english), !*standardLogo);

    // The size line is always added, even when the header is too short to declare a size; the file
    // size is then shown alone.
    QString size = sizeText(fileSize, english);
    const auto declared = declaredSize();
    const SizeCheck check = sizeCheck();
    switch (check) {
    case SizeCheck::Matches:
        size += Texts::SizeAsDeclared.in(english);
        break;
    case SizeCheck::Trimmed:
        // `declared` is present here because sizeCheck returns Trimmed or Overdumped only after
        // finding a declared size.
        size += Texts::SizeTrimmed.in(english).arg(sizeText(*declared, english));
        break;
    case SizeCheck::Overdumped:
        size += Texts::SizeOverdumped.in(english).arg(sizeText(*declared, english));
        break;
    case SizeCheck::Unknown:
        break;
    }
    add(Field::FileSize, Texts::FileSizeCaption, size,
        check == SizeCheck::Trimmed || check == SizeCheck::Overdumped);
    return lines;
}

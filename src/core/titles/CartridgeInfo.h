#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// What a Game Boy cartridge header (0x100 to 0x14F) says about the game, and whether the
// file agrees with it. A field that lies past the end of a short file is absent.
struct CartridgeInfo
{
    enum class ColorSupport
    {
        MonochromeOnly,
        ColorEnhanced, // 0x80: runs on both machines
        ColorOnly, // 0xC0
    };
    enum class Destination
    {
        Japan,
        Overseas,
        Unknown,
    };
    enum class SizeCheck
    {
        Matches,
        Trimmed, // smaller than the header declares
        Overdumped, // larger than the header declares
        Unknown, // no ROM size code, or one we do not know
    };

    static constexpr int HeaderStart = 0x100;
    static constexpr int HeaderEnd = 0x150; // one past the last header byte

    qint64 fileSize = 0;
    // The file ends before the header does; only the fields it reaches are set.
    bool tooShort = false;

    QString title; // as the ROM list shows it
    QByteArray titleBytes; // 0x134 to 0x143, as far as the file goes
    std::optional<QString> manufacturerCode;
    std::optional<bool> standardLogo;
    std::optional<quint8> colorFlag;
    std::optional<quint8> superGameBoyFlag;
    std::optional<quint8> cartridgeType;
    std::optional<quint8> romSizeCode;
    std::optional<quint8> ramSizeCode;
    std::optional<quint8> destinationCode;
    std::optional<quint8> oldLicensee;
    std::optional<QString> newLicensee; // only when the old code is 0x33
    std::optional<quint8> version;
    std::optional<quint8> headerChecksum;
    std::optional<quint8> computedHeaderChecksum;
    std::optional<quint16> globalChecksum;
    // Only known when the whole file was read.
    std::optional<quint16> computedGlobalChecksum;
    // The whole file is still being summed (a large file is summed in the background).
    bool globalSumPending = false;

    // `bytes` is the whole file or its beginning (at least 0x150 bytes for the whole header);
    // `fileSize` is the size of the file, or -1 when `bytes` is the whole file.
    static CartridgeInfo parse(const QByteArray &bytes, qint64 fileSize = -1);
    // Reads the file's header, leaving the global checksum to sumFile(). Only a regular file is
    // opened (a pipe would wait for a writer): anything else raises AppError("<path> is not a
    // regular file; it was not read."), a file that cannot be read AppError("Cannot open file
    // <path>").
    static CartridgeInfo readHeader(const QString &path);
    // The sum of the global checksum over the whole file, read a block at a time.
    // `progress(done, total)` runs after each block; false stops the sum. Absent when stopped or
    // when the file cannot be read (or is not a regular file).
    static std::optional<quint16> sumFile(
        const QString &path, const std::function<bool(qint64 done, qint64 total)> &progress = {});
    // readHeader() with the sum of the whole file.
    static CartridgeInfo readFile(const QString &path);

    std::optional<ColorSupport> colorSupport() const;
    std::optional<bool> supportsSuperGameBoy() const;
    std::optional<Destination> destination() const;
    // Size the ROM size code declares, in bytes.
    std::optional<qint64> declaredSize() const;
    SizeCheck sizeCheck() const;
    std::optional<bool> headerChecksumMatches() const;
    std::optional<bool> globalChecksumMatches() const;

    // One line of the information panel: a caption and its value; `warning` marks a value
    // that shows a problem (wrong checksum, other logo, trimmed file...).
    enum class Field
    {
        Status,
        Title,
        TitleBytes,
        ManufacturerCode,
        Color,
        SuperGameBoy,
        CartridgeType,
        RomSize,
        RamSize,
        Destination,
        Licensee,
        Version,
        HeaderChecksum,
        GlobalChecksum,
        Logo,
        FileSize,
    };
    struct Line
    {
        Field field;
        QString caption;
        QString value;
        bool warning = false;
    };
    // The lines of the fields that were read, in panel order.
    QList<Line> describe(bool english) const;
};

// Tables of the header codes and helpers to show them.
namespace CartridgeCodes {

// "MBC1+RAM+BATTERY" for 0x03; absent for a code we do not know.
std::optional<QString> cartridgeTypeName(quint8 code);
// 32 KiB << code for 0 to 8; 1152, 1280 and 1536 KiB for 0x52 to 0x54.
std::optional<int> romSizeKiB(quint8 code);
// 0, 8, 32, 128, 64 KiB for 0, 2, 3, 4, 5; absent for the unused code 1 and unknown codes.
std::optional<int> ramSizeKiB(quint8 code);
// Publisher of an old licensee code (0x33 means "see the new code").
std::optional<QString> oldLicenseeName(quint8 code);
// Publisher of a two-character new licensee code.
std::optional<QString> newLicenseeName(const QString &code);

// "$CA", "$014D"
QString hexByte(quint8 value);
QString hexWord(quint16 value);
// "50 4F 4B"
QString hexBytes(const QByteArray &bytes);
// "64 KiB"
QString kibText(qint64 kib);
// A byte count as KiB when it is a whole number of them, else "1000 bytes".
QString sizeText(qint64 bytes, bool english);

// The 48 bytes of the boot logo every licensed cartridge carries at 0x104.
QByteArray standardLogo();

} // namespace CartridgeCodes

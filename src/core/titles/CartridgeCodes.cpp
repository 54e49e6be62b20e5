// Tables of the codes a cartridge header holds, as the public hardware references list them.
#include "core/titles/CartridgeInfo.h"

#include "core/language/ProgramTexts.h"

#include <algorithm>
#include <iterator>

namespace CartridgeCodes {

namespace {

// One table row mapping a single header byte to the name shown for it; lookUp turns the Latin-1
// literal into a QString.
struct ByteName
{
    quint8 code;
    const char *name;
};

// A row keyed by a two-character code, as the newer licensee field holds two ASCII characters
// rather than one byte.
struct PairName
{
    const char *code;
    const char *name;
};

// Names for the cartridge type byte; a code absent here gives no name, and describe() then shows
// the raw code with a warning.
constexpr ByteName CartridgeTypes[] = {
    {0x00, "ROM ONLY"},
    {0x01, "MBC1"},
    {0x02, "MBC1+RAM"},
    {0x03, "MBC1+RAM+BATTERY"},
    {0x05, "MBC2"},
    {0x06, "MBC2+BATTERY"},
    {0x08, "ROM+RAM"},
    {0x09, "ROM+RAM+BATTERY"},
    {0x0B, "MMM01"},
    {0x0C, "MMM01+RAM"},
    {0x0D, "MMM01+RAM+BATTERY"},
    {0x0F, "MBC3+TIMER+BATTERY"},
    {0x10, "MBC3+TIMER+RAM+BATTERY"},
    {0x11, "MBC3"},
    {0x12, "MBC3+RAM"},
    {0x13, "MBC3+RAM+BATTERY"},
    {0x19, "MBC5"},
    {0x1A, "MBC5+RAM"},
    {0x1B, "MBC5+RAM+BATTERY"},
    {0x1C, "MBC5+RUMBLE"},
    {0x1D, "MBC5+RUMBLE+RAM"},
    {0x1E, "MBC5+RUMBLE+RAM+BATTERY"},
    {0x20, "MBC6"},
    {0x22, "MBC7+SENSOR+RUMBLE+RAM+BATTERY"},
    {0xFC, "POCKET CAMERA"},
    {0xFD, "BANDAI TAMA5"},
    {0xFE, "HuC3"},
    {0xFF, "HuC1+RAM+BATTERY"},
};

// Names for the single-byte licensee code; several codes share one name, so a name does not
// identify a code. Neither 0x00 nor 0x33 is listed: CartridgeInfo handles both itself, reading the
// two-character field for 0x33.
constexpr ByteName OldLicensees[] = {
    {0x01, "Nintendo"},
    {0x08, "Capcom"},
    {0x09, "HOT-B"},
    {0x0A, "Jaleco"},
    {0x0B, "Coconuts Japan"},
    {0x0C, "Elite Systems"},
    {0x13, "EA (Electronic Arts)"},
    {0x18, "Hudson Soft"},
    {0x19, "ITC Entertainment"},
    {0x1A, "Yanoman"},
    {0x1D, "Japan Clary"},
    {0x1F, "Virgin Games"},
    {0x24, "PCM Complete"},
    {0x25, "San-X"},
    {0x28, "Kemco"},
    {0x29, "SETA Corporation"},
    {0x30, "Infogrames"},
    {0x31, "Nintendo"},
    {0x32, "Bandai"},
    {0x34, "Konami"},
    {0x35, "HectorSoft"},
    {0x38, "Capcom"},
    {0x39, "Banpresto"},
    {0x3C, "Entertainment Interactive"},
    {0x3E, "Gremlin"},
    {0x41, "Ubi Soft"},
    {0x42, "Atlus"},
    {0x44, "Malibu Interactive"},
    {0x46, "Angel"},
    {0x47, "Spectrum HoloByte"},
    {0x49, "Irem"},
    {0x4A, "Virgin Games"},
    {0x4D, "Malibu Interactive"},
    {0x4F, "U.S. Gold"},
    {0x50, "Absolute"},
    {0x51, "Acclaim Entertainment"},
    {0x52, "Activision"},
    {0x53, "Sammy USA Corporation"},
    {0x54, "GameTek"},
    {0x55, "Park Place"},
    {0x56, "LJN"},
    {0x57, "Matchbox"},
    {0x59, "Milton Bradley"},
    {0x5A, "Mindscape"},
    {0x5B, "Romstar"},
    {0x5C, "Naxat Soft"},
    {0x5D, "Tradewest"},
    {0x60, "Titus Interactive"},
    {0x61, "Virgin Games"},
    {0x67, "Ocean Software"},
    {0x69, "EA (Electronic Arts)"},
    {0x6E, "Elite Systems"},
    {0x6F, "Electro Brain"},
    {0x70, "Infogrames"},
    {0x71, "Interplay Entertainment"},
    {0x72, "Broderbund"},
    {0x73, "Sculptured Software"},
    {0x75, "The Sales Curve"},
    {0x78, "THQ"},
    {0x79, "Accolade"},
    {0x7A, "Triffix Entertainment"},
    {0x7C, "MicroProse"},
    {0x7F, "Kemco"},
    {0x80, "Misawa Entertainment"},
    {0x83, "LOZC G."},
    {0x86, "Tokuma Shoten"},
    {0x8B, "Bullet-Proof Software"},
    {0x8C, "Vic Tokai"},
    {0x8E, "Ape"},
    {0x8F, "I'Max"},
    {0x91, "Chunsoft"},
    {0x92, "Video System"},
    {0x93, "Tsuburaya Productions"},
    {0x95, "Varie"},
    {0x96, "Yonezawa/S'Pal"},
    {0x97, "Kemco"},
    {0x99, "Arc"},
    {0x9A, "Nihon Bussan"},
    {0x9B, "Tecmo"},
    {0x9C, "Imagineer"},
    {0x9D, "Banpresto"},
    {0x9F, "Nova"},
    {0xA1, "Hori Electric"},
    {0xA2, "Bandai"},
    {0xA4, "Konami"},
    {0xA6, "Kawada"},
    {0xA7, "Takara"},
    {0xA9, "Technos Japan"},
    {0xAA, "Broderbund"},
    {0xAC, "Toei Animation"},
    {0xAD, "Toho"},
    {0xAF, "Namco"},
    {0xB0, "Acclaim Entertainment"},
    {0xB1, "ASCII Corporation or Nexsoft"},
    {0xB2, "Bandai"},
    {0xB4, "Square Enix"},
    {0xB6, "HAL Laboratory"},
    {0xB7, "SNK"},
    {0xB9, "Pony Canyon"},
    {0xBA, "Culture Brain"},
    {0xBB, "Sunsoft"},
    {0xBD, "Sony Imagesoft"},
    {0xBF, "Sammy Corporation"},
    {0xC0, "Taito"},
    {0xC2, "Kemco"},
    {0xC3, "Square"},
    {0xC4, "Tokuma Shoten"},
    {0xC5, "Data East"},
    {0xC6, "Tonkin House"},
    {0xC8, "Koei"},
    {0xC9, "UFL"},
    {0xCA, "Ultra Games"},
    {0xCB, "VAP"},
    {0xCC, "Use Corporation"},
    {0xCD, "Meldac"},
    {0xCE, "Pony Canyon"},
    {0xCF, "Angel"},
    {0xD0, "Taito"},
    {0xD1, "SOFEL"},
    {0xD2, "Quest"},
    {0xD3, "Sigma Enterprises"},
    {0xD4, "ASK Kodansha"},
    {0xD6, "Naxat Soft"},
    {0xD7, "Copya System"},
    {0xD9, "Banpresto"},
    {0xDA, "Tomy"},
    {0xDB, "LJN"},
    {0xDD, "Nippon Computer Systems"},
    {0xDE, "Human Entertainment"},
    {0xDF, "Altron"},
    {0xE0, "Jaleco"},
    {0xE1, "Towa Chiki"},
    {0xE2, "Yutaka"},
    {0xE3, "Varie"},
    {0xE5, "Epoch"},
    {0xE7, "Athena"},
    {0xE8, "Asmik Ace Entertainment"},
    {0xE9, "Natsume"},
    {0xEA, "King Records"},
    {0xEB, "Atlus"},
    {0xEC, "Epic/Sony Records"},
    {0xEE, "IGS"},
    {0xF0, "A Wave"},
    {0xF3, "Extreme Entertainment"},
    {0xFF, "LJN"},
};

// Names for the two-character licensee field, matched by newLicenseeName as exact, case-sensitive
// strings; codes may hold letters as well as digits.
constexpr PairName NewLicensees[] = {
    {"01", "Nintendo"},
    {"08", "Capcom"},
    {"13", "EA (Electronic Arts)"},
    {"18", "Hudson Soft"},
    {"19", "B-AI"},
    {"20", "KSS"},
    {"22", "Planning Office WADA"},
    {"24", "PCM Complete"},
    {"25", "San-X"},
    {"28", "Kemco"},
    {"29", "SETA Corporation"},
    {"30", "Viacom"},
    {"31", "Nintendo"},
    {"32", "Bandai"},
    {"33", "Ocean Software/Acclaim Entertainment"},
    {"34", "Konami"},
    {"35", "HectorSoft"},
    {"37", "Taito"},
    {"38", "Hudson Soft"},
    {"39", "Banpresto"},
    {"41", "Ubi Soft"},
    {"42", "Atlus"},
    {"44", "Malibu Interactive"},
    {"46", "Angel"},
    {"47", "Bullet-Proof Software"},
    {"49", "Irem"},
    {"50", "Absolute"},
    {"51", "Acclaim Entertainment"},
    {"52", "Activision"},
    {"53", "Sammy USA Corporation"},
    {"54", "Konami"},
    {"55", "Hi Tech Expressions"},
    {"56", "LJN"},
    {"57", "Matchbox"},
    {"58", "Mattel"},
    {"59", "Milton Bradley"},
    {"60", "Titus Interactive"},
    {"61", "Virgin Games"},
    {"64", "Lucasfilm Games"},
    {"67", "Ocean Software"},
    {"69", "EA (Electronic Arts)"},
    {"70", "Infogrames"},
    {"71", "Interplay Entertainment"},
    {"72", "Broderbund"},
    {"73", "Sculptured Software"},
    {"75", "The Sales Curve"},
    {"78", "THQ"},
    {"79", "Accolade"},
    {"80", "Misawa Entertainment"},
    {"83", "LOZC G."},
    {"86", "Tokuma Shoten"},
    {"87", "Tsukuda Original"},
    {"91", "Chunsoft"},
    {"92", "Video System"},
    {"93", "Ocean Software/Acclaim Entertainment"},
    {"95", "Varie"},
    {"96", "Yonezawa/S'Pal"},
    {"97", "Kaneko"},
    {"99", "Pack-In-Video"},
    {"9H", "Bottom Up"},
    {"A4", "Konami (Yu-Gi-Oh!)"},
    {"BL", "MTO"},
    {"DK", "Kodansha"},
};

// The bytes standardLogo() returns; CartridgeInfo compares them byte for byte with the header's
// logo area, so any change here changes which ROMs are reported as having the standard logo.
constexpr unsigned char Logo[48] = {
    0xCE,
    0xED,
    0x66,
    0x66,
    0xCC,
    0x0D,
    0x00,
    0x0B,
    0x03,
    0x73,
    0x00,
    0x83,
    0x00,
    0x0C,
    0x00,
    0x0D,
    0x00,
    0x08,
    0x11,
    0x1F,
    0x88,
    0x89,
    0x00,
    0x0E,
    0xDC,
    0xCC,
    0x6E,
    0xE6,
    0xDD,
    0xDD,
    0xD9,
    0x99,
    0xBB,
    0xBB,
    0x67,
    0x63,
    0x6E,
    0x0E,
    0xEC,
    0xCC,
    0xDD,
    0xDC,
    0x99,
    0x9F,
    0xBB,
    0xB9,
    0x33,
    0x3E,
};

// A linear search that does not rely on the tables' order; the first row whose code equals `code`
// wins. A code with no row gives nullopt rather than a placeholder, so callers can show the raw
// code.
template <std::size_t N> std::optional<QString> lookUp(const ByteName (&table)[N], quint8 code)
{
    const auto found = std::find_if(
        std::begin(table), std::end(table), [code](const ByteName &e) { return e.code == code; });
    if (found == std::end(table))
        return std::nullopt;
    return QString::fromLatin1(found->name);
}

} // namespace

std::optional<QString> cartridgeTypeName(quint8 code)
{
    return lookUp(CartridgeTypes, code);
}

// Codes 0 to 8 double from 32 KiB: 32 << code gives 32 for 0, 1024 for 5 and 8192 for 8. Three
// further codes have fixed sizes that are not powers of two; any other code is unknown.
std::optional<int> romSizeKiB(quint8 code)
{
    if (code <= 8)
        return 32 << code;
    switch (code) {
    case 0x52:
        return 1152;
    case 0x53:
        return 1280;
    case 0x54:
        return 1536;
    default:
        return std::nullopt;
    }
}

// Not ordered by code: 5 gives 64 KiB but 4 gives 128. Code 1 falls to nullopt here, and
// describe() shows it as a dash without a warning; 0 is a real answer, not an unknown code.
std::optional<int> ramSizeKiB(quint8 code)
{
    switch (code) {
    case 0:
        return 0;
    case 2:
        return 8;
    case 3:
        return 32;
    case 4:
        return 128;
    case 5:
        return 64;
    default:
        return std::nullopt;
    }
}

std::optional<QString> oldLicenseeName(quint8 code)
{
    return lookUp(OldLicensees, code);
}

// A linear scan comparing the whole string case-sensitively, so a lowercase form of a listed code
// finds no name.
std::optional<QString> newLicenseeName(const QString &code)
{
    for (const PairName &entry : NewLicensees) {
        if (code == QLatin1String(entry.code))
            return QString::fromLatin1(entry.name);
    }
    return std::nullopt;
}

// Two uppercase hex digits after a dollar sign, zero-padded: 0x1b gives "$1B"; toUpper leaves the
// dollar sign as it is.
QString hexByte(quint8 value)
{
    return QStringLiteral("$%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// The same form with four digits: 0x0a3c gives "$0A3C".
QString hexWord(quint16 value)
{
    return QStringLiteral("$%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

// Uppercase hex pairs separated by single spaces, so the bytes 0x41 0x0a 0xff read "41 0A FF"; an
// empty array gives an empty string.
QString hexBytes(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QString kibText(qint64 kib)
{
    return QStringLiteral("%1 KiB").arg(kib);
}

// Whole kibibytes are shown in KiB and anything else as a byte count: 32768 gives "32 KiB", while
// 1000 uses the ByteCount text, and so does 0, because the first test needs a positive size.
QString sizeText(qint64 bytes, bool english)
{
    if (bytes > 0 && bytes % 1024 == 0)
        return kibText(bytes / 1024);
    return ProgramTexts::ByteCount.in(english).arg(bytes);
}

// A fresh copy of the logo bytes, sized by sizeof so it always holds the whole table.
QByteArray standardLogo()
{
    return QByteArray(reinterpret_cast<const char *>(Logo), sizeof Logo);
}

} // namespace CartridgeCodes

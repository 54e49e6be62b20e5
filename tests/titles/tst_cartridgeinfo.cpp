/*
 * Tests CartridgeInfo, which parses a Game Boy cartridge image into header fields, checksums, a
 * boot-logo check and a file-size verdict, and renders them as localized Lines through describe().
 * Images come from Fixtures::cartridgeImage, built from a Fixtures::CartridgeHeader whose
 * checksums are filled in unless fixChecksums is off. The helpers valueOf and warns pick out one
 * Line by field, so each test checks the rendered text rather than raw numbers. Later tests
 * compare readFile, readHeader and sumFile with parse on the same bytes, including files cut
 * short, pipes, and a progress callback that can stop the global sum.
 */
#include "Fixtures.h"
#include "core/common/AppError.h"
#include "core/titles/CartridgeHeader.h"
#include "core/titles/CartridgeInfo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using Field = CartridgeInfo::Field;

Q_DECLARE_METATYPE(Fixtures::CartridgeHeader)

namespace {

// Returns the value of the first line for the field, or "<absent>" when describe() leaves that
// field out, so expected lists can assert that a line is missing.
QString valueOf(const CartridgeInfo &info, Field field, bool english = true)
{
    for (const CartridgeInfo::Line &line : info.describe(english)) {
        if (line.field == field)
            return line.value;
    }
    return u"<absent>"_s;
}

// A field that has no line counts as not warning.
bool warns(const CartridgeInfo &info, Field field)
{
    for (const CartridgeInfo::Line &line : info.describe(true)) {
        if (line.field == field)
            return line.warning;
    }
    return false;
}

// A minimal monochrome header used as a baseline; the other fields keep their Fixtures defaults,
// which the rows below render as ROM ONLY, 32 KiB and no RAM.
Fixtures::CartridgeHeader tetris()
{
    Fixtures::CartridgeHeader h;
    h.title = "TETRIS";
    h.destination = 0x00;
    h.oldLicensee = 0x01;
    return h;
}

} // namespace

// The cartridge header panel: codes, checksums, logo and file size.
class TestCartridgeInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headerFields_data();
    void headerFields();
    void spanishTexts();
    void checksums_data();
    void checksums();
    void fileSize_data();
    void fileSize();
    void shorterThanHeader_data();
    void shorterThanHeader();
    void readFileAgreesWithParseAndTitleReader_data();
    void readFileAgreesWithParseAndTitleReader();
    void unreadableFile();
    void sumInSteps();
};

void TestCartridgeInfo::headerFields_data()
{
    QTest::addColumn<Fixtures::CartridgeHeader>("header");
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("expected"); // colour, SGB, type, ROM, RAM, destination, licensee, maker

    QTest::newRow("monochrome, no mapper")
        << tetris() << 0
        << QStringList{u"Monochrome only ($00)"_s, u"No"_s, u"ROM ONLY ($00)"_s, u"32 KiB"_s, u"none"_s,
               u"Japan"_s, u"Nintendo ($01)"_s, u"<absent>"_s};

    // The 15-letter title lets its last four capitals be read as a manufacturer code under colour
    // flag 0x80, and old licensee 0x33 makes the licensee come from the two-letter newLicensee.
    Fixtures::CartridgeHeader silver;
    silver.title = "POKEMON_SLVAAXE";
    silver.colorFlag = 0x80;
    silver.superGameBoy = 0x03;
    silver.cartridgeType = 0x10;
    silver.romSize = 0x06;
    silver.ramSize = 0x03;
    silver.oldLicensee = 0x33;
    silver.newLicensee = "01";
    QTest::newRow("colour enhanced, manufacturer code, new licensee")
        << silver << 0
        << QStringList{u"Color enhanced ($80)"_s, u"Supported"_s, u"MBC3+TIMER+RAM+BATTERY ($10)"_s,
               u"2048 KiB"_s, u"32 KiB"_s, u"Overseas"_s, u"Nintendo (\"01\")"_s, u"AAXE"_s};

    // A six-letter title leaves nothing after it to form a code, and "9H" shows that letters are
    // accepted in the new licensee.
    Fixtures::CartridgeHeader colourOnly;
    colourOnly.title = "RUMBLE";
    colourOnly.colorFlag = 0xC0;
    colourOnly.cartridgeType = 0x1E;
    colourOnly.romSize = 0x05;
    colourOnly.ramSize = 0x04;
    colourOnly.oldLicensee = 0x33;
    colourOnly.newLicensee = "9H";
    QTest::newRow("colour only, letters in the new licensee, no code after a short title")
        << colourOnly << 0
        << QStringList{u"Color only ($C0)"_s, u"No"_s, u"MBC5+RUMBLE+RAM+BATTERY ($1E)"_s, u"1024 KiB"_s,
               u"128 KiB"_s, u"Overseas"_s, u"Bottom Up (\"9H\")"_s, u"<absent>"_s};

    // A long monochrome title whose tail is capitals is a title, not a manufacturer code.
    Fixtures::CartridgeHeader odd;
    // Sixteen letters also fill the colour flag byte, so the colour field shows $58, the final X,
    // yet still reads as monochrome; RAM code 0x01 shows as a dash and ROM code 0x52 as 1152 KiB.
    odd.title = "SUPERMARIOLANDXX";
    odd.cartridgeType = 0xFF;
    odd.romSize = 0x52;
    odd.ramSize = 0x01;
    odd.oldLicensee = 0x00;
    QTest::newRow("1152 KiB, unused RAM code, last type code")
        << odd << 0x1000
        << QStringList{u"Monochrome only ($58)"_s, u"No"_s, u"HuC1+RAM+BATTERY ($FF)"_s, u"1152 KiB"_s,
               u"–"_s, u"Overseas"_s, u"none ($00)"_s, u"<absent>"_s};

    // Every code outside the known tables is shown as unknown with its hex value, and the new
    // licensee is shown as its two letters.
    Fixtures::CartridgeHeader unknown = tetris();
    unknown.cartridgeType = 0x42;
    unknown.romSize = 0x20;
    unknown.ramSize = 0x07;
    unknown.destination = 0x02;
    unknown.oldLicensee = 0x33;
    unknown.newLicensee = "ZZ";
    QTest::newRow("unknown codes as hex")
        << unknown << 0x1000
        << QStringList{u"Monochrome only ($00)"_s, u"No"_s, u"unknown ($42)"_s, u"unknown ($20)"_s,
               u"unknown ($07)"_s, u"unknown ($02)"_s, u"unknown (\"ZZ\")"_s, u"<absent>"_s};
}

void TestCartridgeInfo::headerFields()
{
    QFETCH(Fixtures::CartridgeHeader, header);
    QFETCH(int, size);
    QFETCH(QStringList, expected);
    // The fields list follows the column order of expected, so one QCOMPARE covers all eight
    // values.
    const CartridgeInfo info = CartridgeInfo::parse(Fixtures::cartridgeImage(header, size));
    const QList<Field> fields{Field::Color, Field::SuperGameBoy, Field::CartridgeType, Field::RomSize,
        Field::RamSize, Field::Destination, Field::Licensee, Field::ManufacturerCode};
    QStringList values;
    for (Field field : fields)
        values << valueOf(info, field);
    QCOMPARE(values, expected);
    // Every row builds a full header with the standard logo, so neither the short-file flag nor a
    // logo problem may appear.
    QVERIFY(!info.tooShort);
    QCOMPARE(info.standardLogo, true);
}

void TestCartridgeInfo::spanishTexts()
{
    Fixtures::CartridgeHeader header = tetris();
    header.ramSize = 0x02;
    const QByteArray image = Fixtures::cartridgeImage(header);
    // Only the first 16 KiB are parsed, so the size line reports a trim against the declared 32
    // KiB; the header checksum is $A9, two below the $AB of plain tetris(), because the RAM size
    // byte is raised to 0x02.
    const CartridgeInfo info = CartridgeInfo::parse(image.left(0x4000));
    const QList<CartridgeInfo::Line> lines = info.describe(false);
    QStringList captions;
    for (const CartridgeInfo::Line &line : lines)
        captions << line.caption;
    // The captions come in display order, fourteen lines, with the title bytes right after the
    // title and the file size last.
    QCOMPARE(captions,
        (QStringList{u"Título"_s, u"Bytes del título"_s, u"Game Boy Color"_s, u"Super Game Boy"_s,
            u"Tipo de cartucho"_s, u"Tamaño de ROM"_s, u"Tamaño de RAM"_s, u"Destino"_s, u"Licenciatario"_s,
            u"Versión"_s, u"Suma del encabezado"_s, u"Suma global"_s, u"Logotipo de arranque"_s,
            u"Tamaño del archivo"_s}));
    QCOMPARE(valueOf(info, Field::Color, false), u"Solo monocromo ($00)"_s);
    QCOMPARE(valueOf(info, Field::Destination, false), u"Japón"_s);
    QCOMPARE(valueOf(info, Field::RamSize, false), u"8 KiB"_s);
    QCOMPARE(valueOf(info, Field::HeaderChecksum, false), u"$A9 (correcta)"_s);
    QCOMPARE(valueOf(info, Field::FileSize, false), u"16 KiB (recortado: el encabezado declara 32 KiB)"_s);
    QCOMPARE(valueOf(info, Field::TitleBytes, false), u"54 45 54 52 49 53 00 00 00 00 00 00 00 00 00 00"_s);
}

void TestCartridgeInfo::checksums_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("headerChecksum");
    QTest::addColumn<QString>("globalChecksum");
    QTest::addColumn<bool>("standardLogo");

    // Expected sums worked out apart from the program, over the fixture's byte pattern.
    const QByteArray valid = Fixtures::cartridgeImage(tetris());
    // The stored sums $AB and $B375 match what the program computes, so both read as correct.
    QTest::newRow("valid") << valid << u"$AB (correct)"_s << u"$B375 (correct)"_s << true;

    QByteArray title = valid;
    // Flipping bit 0x20 of the first title byte raises it by 0x20; the header sum subtracts each
    // byte, so it drops from $AB to $8B, and the 16-bit global sum rises from $B375 to $B395,
    // while the stored values stay the same.
    title[0x134] = char(title[0x134] ^ 0x20);
    QTest::newRow("title byte changed")
        << title << u"$AB (wrong: computed $8B)"_s << u"$B375 (wrong: computed $B395)"_s << true;

    QByteArray body = valid;
    // A byte outside the header moves only the global sum, by one: $B375 becomes $B376.
    body[0x4000] = char(body[0x4000] + 1);
    QTest::newRow("body byte changed")
        << body << u"$AB (correct)"_s << u"$B375 (wrong: computed $B376)"_s << true;

    Fixtures::CartridgeHeader otherLogo = tetris();
    otherLogo.standardLogo = false;
    QTest::newRow("other boot logo") << Fixtures::cartridgeImage(otherLogo) << u"$AB (correct)"_s
                                     << u"$B375 (correct)"_s << false;

    // With both stored sums left zero, the computed global sum $B2CA is $B375 less the $AB of the
    // header checksum byte, now zero; so the global sum counts the header checksum byte but not
    // its own two bytes.
    Fixtures::CartridgeHeader unfixed = tetris();
    unfixed.fixChecksums = false;
    QTest::newRow("checksums left zero")
        << Fixtures::cartridgeImage(unfixed) << u"$00 (wrong: computed $AB)"_s
        << u"$0000 (wrong: computed $B2CA)"_s << true;
}

void TestCartridgeInfo::checksums()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, headerChecksum);
    QFETCH(QString, globalChecksum);
    QFETCH(bool, standardLogo);
    const CartridgeInfo info = CartridgeInfo::parse(image);
    QCOMPARE(valueOf(info, Field::HeaderChecksum), headerChecksum);
    QCOMPARE(valueOf(info, Field::GlobalChecksum), globalChecksum);
    QCOMPARE(info.standardLogo, standardLogo);
    // Each line must warn exactly when its check fails: a non-standard logo, or a sum marked
    // wrong.
    QCOMPARE(warns(info, Field::Logo), !standardLogo);
    QCOMPARE(warns(info, Field::HeaderChecksum), !headerChecksum.contains(u"(correct)"_s));
    QCOMPARE(warns(info, Field::GlobalChecksum), !globalChecksum.contains(u"(correct)"_s));
}

void TestCartridgeInfo::fileSize_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("fileSize");
    QTest::addColumn<int>("check");
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<QString>("globalChecksum");

    // This header declares 64 KiB (ROM code 0x01), and its full image sums to $7275.
    Fixtures::CartridgeHeader zelda;
    zelda.title = "ZELDA";
    zelda.cartridgeType = 0x03;
    zelda.romSize = 0x01;
    zelda.ramSize = 0x02;
    const QByteArray image = Fixtures::cartridgeImage(zelda);
    QTest::newRow("as declared") << image << qint64(-1) << int(CartridgeInfo::SizeCheck::Matches)
                                 << u"64 KiB (the size the header declares)"_s << u"$7275 (correct)"_s;
    // Keeping only 32 KiB lowers the computed sum by 0x4000 modulo 0x10000, from $7275 to $B275,
    // which is what the dropped half added.
    QTest::newRow("trimmed") << image.left(0x8000) << qint64(-1) << int(CartridgeInfo::SizeCheck::Trimmed)
                             << u"32 KiB (trimmed: the header declares 64 KiB)"_s
                             << u"$7275 (wrong: computed $B275)"_s;
    // Extra zero bytes change no sum, so an overdumped file still checks as correct while its size
    // is given in bytes.
    QTest::newRow("overdumped with zeros")
        << image + QByteArray(0x100, '\0') << qint64(-1) << int(CartridgeInfo::SizeCheck::Overdumped)
        << u"65792 bytes (overdumped: the header declares 64 KiB)"_s << u"$7275 (correct)"_s;
    // When the caller passes the real file size along with only the first 0x200 bytes, the size
    // check uses that size and the global sum is marked not computed rather than wrong.
    QTest::newRow("only the beginning given")
        << image.left(0x200) << qint64(image.size()) << int(CartridgeInfo::SizeCheck::Matches)
        << u"64 KiB (the size the header declares)"_s << u"$7275 (not computed)"_s;

    Fixtures::CartridgeHeader unknownSize = zelda;
    unknownSize.romSize = 0x09;
    // ROM code 0x09 has no known size, so the check is Unknown and the size line carries no
    // verdict.
    QTest::newRow("unknown ROM size code")
        << Fixtures::cartridgeImage(unknownSize, 0x8000) << qint64(-1)
        << int(CartridgeInfo::SizeCheck::Unknown) << u"32 KiB"_s << u"$B275 (correct)"_s;
}

void TestCartridgeInfo::fileSize()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, fileSize);
    QFETCH(int, check);
    QFETCH(QString, sizeText);
    QFETCH(QString, globalChecksum);
    const CartridgeInfo info = CartridgeInfo::parse(bytes, fileSize);
    QCOMPARE(int(info.sizeCheck()), check);
    QCOMPARE(valueOf(info, Field::FileSize), sizeText);
    QCOMPARE(valueOf(info, Field::GlobalChecksum), globalChecksum);
    // Only a size that disagrees with the header, in either direction, warns; Matches and Unknown
    // do not.
    const bool differs = check == int(CartridgeInfo::SizeCheck::Trimmed)
        || check == int(CartridgeInfo::SizeCheck::Overdumped);
    QCOMPARE(warns(info, Field::FileSize), differs);
}

void TestCartridgeInfo::shorterThanHeader_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<Field>>("fields");

    // Status, Title and TitleBytes appear at any length; the other lines depend on how much of the
    // header the file holds.
    const QList<Field> always{Field::Status, Field::Title, Field::TitleBytes};
    // 0x13A ends right after the six title letters and past the logo at 0x104, so the logo line
    // stays but no code field appears.
    QTest::newRow("ends inside the title")
        << 0x13A << u"TETRIS"_s << always + QList{Field::Logo, Field::FileSize};
    // 0x14D stops just before the header checksum byte, so every field up to Version is shown but
    // neither checksum line.
    QTest::newRow("ends before the checksum") << 0x14D << u"TETRIS"_s
                                              << always
            + QList{Field::Color, Field::SuperGameBoy, Field::CartridgeType, Field::RomSize, Field::RamSize,
                Field::Destination, Field::Licensee, Field::Version, Field::Logo, Field::FileSize};
    // Ending inside the logo leaves no title and no logo line, only the size.
    QTest::newRow("ends inside the logo") << 0x120 << QString() << always + QList{Field::FileSize};
    QTest::newRow("empty file") << 0 << QString() << always + QList{Field::FileSize};
}

void TestCartridgeInfo::shorterThanHeader()
{
    QFETCH(int, size);
    QFETCH(QString, title);
    QFETCH(QList<Field>, fields);
    const QByteArray image = Fixtures::cartridgeImage(tetris()).left(size);
    const CartridgeInfo info = CartridgeInfo::parse(image);
    QVERIFY(info.tooShort);
    QCOMPARE(info.title, title);
    QList<Field> shown;
    for (const CartridgeInfo::Line &line : info.describe(true))
        shown << line.field;
    QCOMPARE(shown, fields);
    QVERIFY(warns(info, Field::Status));
    // The size verdict needs the ROM size byte at 0x148: a file longer than that is Trimmed
    // against the declared size, and a shorter one is Unknown.
    QCOMPARE(info.sizeCheck(),
        size > 0x148 ? CartridgeInfo::SizeCheck::Trimmed : CartridgeInfo::SizeCheck::Unknown);
    QCOMPARE(valueOf(info, Field::Status), u"The file is shorter than the header (%1 bytes)"_s.arg(size));
}

void TestCartridgeInfo::readFileAgreesWithParseAndTitleReader_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("title");

    Fixtures::CartridgeHeader yellow;
    yellow.title = "POKEMON YEL";
    yellow.colorFlag = 0x80;
    yellow.romSize = 0x05; // 1 MiB: summed over many blocks
    QTest::newRow("0x80 kept in the title") << Fixtures::cartridgeImage(yellow) << u"POKEMON YEL€"_s;

    Fixtures::CartridgeHeader unprintable;
    // The same byte mix as in the title reader test, with two trailing blanks that must survive.
    unprintable.title = QByteArray("A\x1F"
                                   "B\x7F"
                                   "C\x81"
                                   "D\xFF"
                                   "E  ");
    QTest::newRow("unprintable dropped, blanks kept") << Fixtures::cartridgeImage(unprintable)
                                                      << u"AB\x7F"
                                                         "CDE  "_s;
    // 0x137 keeps the first three title bytes only.
    QTest::newRow("short file") << Fixtures::cartridgeImage(tetris()).left(0x137) << u"TET"_s;
}

void TestCartridgeInfo::readFileAgreesWithParseAndTitleReader()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, title);
    QTemporaryDir dir;
    const QString path = Fixtures::writeFile(dir.path() + u"/game.gb"_s, image);
    // The title from the file must match the expected text and the standalone title reader, and
    // every described value must match parse on the same bytes.
    const CartridgeInfo fromFile = CartridgeInfo::readFile(path);
    const CartridgeInfo fromBytes = CartridgeInfo::parse(image);
    QCOMPARE(fromFile.title, title);
    QCOMPARE(fromFile.title, CartridgeHeader::title(path));
    QCOMPARE(fromFile.fileSize, qint64(image.size()));
    QCOMPARE(fromFile.computedGlobalChecksum, fromBytes.computedGlobalChecksum);
    QCOMPARE(fromFile.describe(true).size(), fromBytes.describe(true).size());
    // The values are compared line by line, so the file reader must render every field exactly as
    // parse does.
    for (int i = 0; i < fromFile.describe(true).size(); ++i)
        QCOMPARE(fromFile.describe(true)[i].value, fromBytes.describe(true)[i].value);
}

void TestCartridgeInfo::unreadableFile()
{
    QTemporaryDir dir;
    const QString missing = dir.path() + u"/missing.gb"_s;
    try {
        CartridgeInfo::readFile(missing);
        QFAIL("no error raised");
    } catch (const AppError &e) {
        QCOMPARE(e.message(), u"Cannot open file "_s + missing);
    }
    // A directory path must raise as well.
    QVERIFY_THROWS_EXCEPTION(AppError, CartridgeInfo::readFile(dir.path()));
    // A pipe named like a ROM is refused at once, never waited on; its sum is absent.
    const QString pipe = dir.path() + u"/pipe.gb"_s;
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    try {
        // A pipe gets its own message, saying it is not a regular file, unlike the plain "Cannot
        // open file" for a missing path.
        CartridgeInfo::readHeader(pipe);
        QFAIL("no error raised");
    } catch (const AppError &e) {
        QCOMPARE(e.message(), pipe + u" is not a regular file; it was not read."_s);
    }
    QCOMPARE(CartridgeInfo::sumFile(pipe), std::nullopt);
}

void TestCartridgeInfo::sumInSteps()
{
    // The sum of a file of several blocks, told as it goes and stopped when asked.
    QTemporaryDir dir;
    Fixtures::CartridgeHeader header = tetris();
    header.romSize = 0x06; // 2 MiB
    const QByteArray image = Fixtures::cartridgeImage(header);
    const QString path = Fixtures::writeFile(dir.path() + u"/big.gb"_s, image);
    QList<qint64> steps;
    // The callback gets bytes done and the total, and its return value says whether to go on; here
    // it goes on as long as the total equals the file size.
    const auto sum = CartridgeInfo::sumFile(path, [&](qint64 done, qint64 total) {
        steps << done;
        return total == image.size();
    });
    QCOMPARE(sum, CartridgeInfo::parse(image).computedGlobalChecksum);
    // The 2 MiB file is summed in more than one step, the last reporting the full size, and the
    // done counts never decrease.
    QVERIFY(steps.size() > 1);
    QCOMPARE(steps.last(), qint64(image.size()));
    QVERIFY(std::is_sorted(steps.cbegin(), steps.cend()));

    int calls = 0;
    // Returning false on the first call stops the sum at once: the result is nullopt, and the
    // callback ran exactly once.
    QCOMPARE(CartridgeInfo::sumFile(path, [&](qint64, qint64) { return ++calls < 1; }), std::nullopt);
    QCOMPARE(calls, 1);
    // The header alone leaves the sum to be made.
    const CartridgeInfo headerOnly = CartridgeInfo::readHeader(path);
    // readHeader still reports the full file size and the stored global sum; only the computed sum
    // is left empty.
    QCOMPARE(headerOnly.fileSize, qint64(image.size()));
    QCOMPARE(headerOnly.computedGlobalChecksum, std::nullopt);
    QCOMPARE(headerOnly.globalChecksum, CartridgeInfo::parse(image).globalChecksum);
}

QTEST_GUILESS_MAIN(TestCartridgeInfo)
#include "tst_cartridgeinfo.moc"

/*
 * Checks the free functions decode, describe and encode through data-driven Qt tests. Each row
 * feeds typed text to decode, then compares the resulting Cheat's kind or problem, the English
 * text from describe(cheat, true), and what encode gives back. Valid codes must come back from
 * encode in their canonical form: upper case, surrounding blanks dropped. Invalid codes must give
 * an empty string from encode and a message naming the problem. A separate test checks the Spanish
 * texts, and a round-trip test builds Cheat values by hand, encodes them and decodes the result
 * field by field.
 */
#include "core/gamegenie/CheatDecoder.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace CheatDecoder;

// Decoding Game Genie and GameShark codes for the code editor.
class TestCheatDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest pairs each slot ending in _data with the slot of the same stem, running that slot once
    // per row added there and fetching the row's columns with QFETCH.
    void validCodes_data();
    void validCodes();
    void invalidCodes_data();
    void invalidCodes();
    void spanishTexts();
    void encodeDecodeRoundTrip();
};

void TestCheatDecoder::validCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("meaning");
    QTest::addColumn<QString>("canonical");

    // The enum values go into int columns and are compared as int in validCodes.
    const int gameGenie = int(Kind::GameGenie);
    const int gameShark = int(Kind::GameShark);
    // Published codes with their published effect.
    QTest::newRow("six digits, published")
        << u"0A1-B9F"_s << gameGenie << u"address $01B9 := $0A"_s << u"0A1-B9F"_s;
    // In nine-digit codes the third group adds a compare value, which describe shows after "if".
    QTest::newRow("nine digits, published")
        << u"068-5FF-E66"_s << gameGenie << u"address $085F := $06 if $03"_s << u"068-5FF-E66"_s;
    // Worked out by hand: C3A-B0C-2A8 -> address (C,A,B,0) ^ F000 = 3AB0; compare 0x28 ror 2 = 0x0A,
    // ^ BA = B0. FA0-00F-3BA -> address 0000; compare 0x3A ror 2 = 0x8E, ^ BA = 34.
    QTest::newRow("by hand, compare value")
        << u"C3A-B0C-2A8"_s << gameGenie << u"address $3AB0 := $C3 if $B0"_s << u"C3A-B0C-2A8"_s;
    // Address digits are taken as the sixth, third, fourth and fifth digit, then XORed with F000:
    // F,0,0,0 gives F000 ^ F000 = 0000. The value is the first two digits, FA.
    QTest::newRow("by hand, address zero")
        << u"FA0-00F-3BA"_s << gameGenie << u"address $0000 := $FA if $34"_s << u"FA0-00F-3BA"_s;
    // Digits 8,F,F,F give 8FFF ^ F000 = 7FFF, the top of the accepted range; one higher is
    // rejected as outside the ROM area.
    QTest::newRow("by hand, highest ROM address")
        << u"12F-FF8"_s << gameGenie << u"address $7FFF := $12"_s << u"12F-FF8"_s;
    // Blanks around the code are dropped and letters upper-cased before decoding. Address digits
    // C,D,4,9 give CD49 ^ F000 = 3D49.
    QTest::newRow("small letters and blanks around, as typed")
        << u"  05d-49c-e62 "_s << gameGenie << u"address $3D49 := $05 if $02"_s << u"05D-49C-E62"_s;
    // Eight digits with no dash are read as bank, value, then the address low byte and high byte:
    // 01, 0A, E1, C0 gives address C0E1.
    QTest::newRow("GameShark, address low byte first")
        << u"010AE1C0"_s << gameShark << u"RAM bank $01, address $C0E1 := $0A"_s << u"010AE1C0"_s;
    QTest::newRow("GameShark, small letters")
        << u"91ff03d1"_s << gameShark << u"RAM bank $91, address $D103 := $FF"_s << u"91FF03D1"_s;
}

void TestCheatDecoder::validCodes()
{
    QFETCH(QString, code);
    QFETCH(int, kind);
    QFETCH(QString, meaning);
    QFETCH(QString, canonical);
    const Cheat cheat = decode(code);
    QVERIFY(cheat.isValid());
    QCOMPARE(int(cheat.kind), kind);
    QCOMPARE(cheat.problem, Problem::None);
    QCOMPARE(describe(cheat, true), meaning);
    QCOMPARE(encode(cheat), canonical);
}

void TestCheatDecoder::invalidCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("reason");

    // An empty string and a blank-only string both count as no code, so trimming happens before
    // any length check.
    QTest::newRow("empty") << QString() << int(Problem::Empty) << u"No code"_s;
    QTest::newRow("blanks only") << u"   "_s << int(Problem::Empty) << u"No code"_s;
    // The digit count decides the length check: seven digits with two dashes are wrong length,
    // while six digits with no dash (below) are reported as a missing dash instead.
    QTest::newRow("seven digits") << u"0A1-B9F-E"_s << int(Problem::WrongLength)
                                  << u"Not a valid code: wrong length (Game Genie ABC-DEF or ABC-DEF-GHI, "
                                     "GameShark 8 digits)"_s;
    QTest::newRow("five digits") << u"0A1-B9"_s << int(Problem::WrongLength)
                                 << u"Not a valid code: wrong length (Game Genie ABC-DEF or ABC-DEF-GHI, "
                                    "GameShark 8 digits)"_s;
    // Positions are 1-based and counted in the text as typed, leading blank included: G sits at
    // index 7, so it is reported at position 8.
    QTest::newRow("letter G, position counted in the typed text")
        << u" 0A1-B9G"_s << int(Problem::NotHex)
        << u"Not a valid code: \"G\" at position 8 is not a hexadecimal digit"_s;
    // A blank inside the code is not trimmed, so it is reported as a non-hex character at its own
    // position.
    QTest::newRow("blank inside") << u"0A1 B9F"_s << int(Problem::NotHex)
                                  << u"Not a valid code: \" \" at position 4 is not a hexadecimal digit"_s;
    QTest::newRow("six digits without dash")
        << u"0A1B9F"_s << int(Problem::DashMissing)
        << u"Not a valid code: a dash is missing (ABC-DEF or ABC-DEF-GHI)"_s;
    QTest::newRow("nine digits, second dash missing")
        << u"068-5FFE66"_s << int(Problem::DashMissing)
        << u"Not a valid code: a dash is missing (ABC-DEF or ABC-DEF-GHI)"_s;
    const QString misplaced
        = u"Not a valid code: a dash is out of place (ABC-DEF or ABC-DEF-GHI; GameShark codes have no dashes)"_s;
    QTest::newRow("dash after the second digit") << u"0A-1B9F"_s << int(Problem::DashMisplaced) << misplaced;
    QTest::newRow("two dashes in a row") << u"0A1--B9F"_s << int(Problem::DashMisplaced) << misplaced;
    QTest::newRow("GameShark with a dash") << u"010A-E1C0"_s << int(Problem::DashMisplaced) << misplaced;
    // The first address digit is stored complemented: 7 gives 8 on top, above the ROM area.
    QTest::newRow("address above the ROM area")
        << u"0A1-B97"_s << int(Problem::OutsideRom)
        << u"Not a valid code: address $81B9 is outside the ROM area ($0000–$7FFF)"_s;
    // All-zero digits give 0000 ^ F000 = F000, so a first address digit of zero is always
    // rejected.
    QTest::newRow("first address digit zero")
        << u"000-000-000"_s << int(Problem::OutsideRom)
        << u"Not a valid code: address $F000 is outside the ROM area ($0000–$7FFF)"_s;
}

// For every invalid row, encode must give an empty string, as well as the expected problem and
// message.
void TestCheatDecoder::invalidCodes()
{
    QFETCH(QString, code);
    QFETCH(int, problem);
    QFETCH(QString, reason);
    const Cheat cheat = decode(code);
    QVERIFY(!cheat.isValid());
    QCOMPARE(int(cheat.problem), problem);
    QCOMPARE(describe(cheat, true), reason);
    QVERIFY(encode(cheat).isEmpty());
}

void TestCheatDecoder::spanishTexts()
{
    // Passing false to describe selects the Spanish texts; numbers and positions are the same as
    // in English.
    QCOMPARE(describe(decode(u"068-5FF-E66"_s), false), u"dirección $085F := $06 si $03"_s);
    QCOMPARE(describe(decode(u"010AE1C0"_s), false), u"banco de RAM $01, dirección $C0E1 := $0A"_s);
    QCOMPARE(describe(decode(u"0A1-B9X"_s), false),
        u"Código no válido: «X» en la posición 7 no es un dígito hexadecimal"_s);
    QCOMPARE(describe(decode(u"0A1-B97"_s), false),
        u"Código no válido: la dirección $81B9 está fuera del área de ROM ($0000–$7FFF)"_s);
    QCOMPARE(
        describe(decode(u"0A1B9F"_s), false), u"Código no válido: falta un guion (ABC-DEF o ABC-DEF-GHI)"_s);
}

// Every ROM address and every compare value survive encoding and decoding.
void TestCheatDecoder::encodeDecodeRoundTrip()
{
    // The steps of 0x13 and 0x11 sample both ranges. The value is derived from both loop counters
    // so that it varies with them, and the check digit is taken from the low nibble of compare.
    for (int address = 0; address <= 0x7FFF; address += 0x13) {
        for (int compare = 0; compare <= 0xFF; compare += 0x11) {
            Cheat cheat;
            cheat.kind = Kind::GameGenie;
            cheat.problem = Problem::None;
            cheat.address = quint16(address);
            cheat.value = quint8(address ^ compare);
            cheat.compare = quint8(compare);
            cheat.checkDigit = quint8(compare & 0xF);
            const QString code = encode(cheat);
            const Cheat back = decode(code);
            QVERIFY2(back.isValid(), qPrintable(code));
            QCOMPARE(back.address, cheat.address);
            QCOMPARE(back.value, cheat.value);
            QCOMPARE(back.compare, cheat.compare);
            // Encoding the decoded cheat must reproduce the same text, so the code survives a
            // second round as well as the first.
            QCOMPARE(encode(back), code);
        }
    }
    // Every compare value from 0 to 255 at one fixed address. Value and check digit are left at
    // their defaults, and only compare is checked after the round trip.
    for (int compare = 0; compare <= 0xFF; ++compare) {
        Cheat cheat;
        cheat.kind = Kind::GameGenie;
        cheat.address = 0x4321;
        cheat.compare = quint8(compare);
        QCOMPARE(decode(encode(cheat)).compare, cheat.compare);
    }
    Cheat shark;
    shark.kind = Kind::GameShark;
    shark.bank = 0x80;
    shark.value = 0x63;
    shark.address = 0xDA1F;
    // The expected text is bank 80, value 63, then the address low byte 1F before the high byte
    // DA.
    QCOMPARE(encode(shark), u"80631FDA"_s);
    const Cheat back = decode(encode(shark));
    QCOMPARE(back.bank, shark.bank);
    QCOMPARE(back.value, shark.value);
    QCOMPARE(back.address, shark.address);
}

QTEST_GUILESS_MAIN(TestCheatDecoder)
#include "tst_cheatdecoder.moc"

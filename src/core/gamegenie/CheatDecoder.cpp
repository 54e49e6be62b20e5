/*
 * Parses Game Genie and GameShark codes into a Cheat, describes one in the chosen language, and
 * turns one back into text. decode sorts the characters into hex digits and dash positions, then
 * picks the kind by digit count and dash layout. A helper then unpacks the digits into fields.
 * encode packs the same fields in reverse order, which gives the code back in canonical form.
 */
#include "core/gamegenie/CheatDecoder.h"

#include "core/language/ProgramTexts.h"

#include <QList>

namespace CheatDecoder {

namespace {

constexpr quint16 HighestRomAddress = 0x7FFF;
// The first address digit is stored complemented, so real ROM addresses have 8 to F there.
constexpr quint16 AddressMask = 0xF000;
constexpr quint8 CompareMask = 0xBA;

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// Rotates by two bits within one byte. rotateLeft2 undoes it, which lets encode restore the digits
// decode read.
quint8 rotateRight2(quint8 v)
{
    return quint8(v >> 2 | v << 6);
}

quint8 rotateLeft2(quint8 v)
{
    return quint8(v << 2 | v >> 6);
}

// Gives upper-case hex padded with zeros to width: hex(0xA, 2) gives 0A.
QString hex(unsigned value, int width)
{
    return QStringLiteral("%1").arg(value, width, 16, QLatin1Char('0')).toUpper();
}

void decodeGameGenie(const QList<int> &d, Cheat &cheat)
{
    cheat.value = quint8(d[0] << 4 | d[1]);
    // Digits 1 and 2 are the value. The address is digit 6 followed by digits 3 to 5, with the top
    // digit complemented. For example, 00A-17B gives value 0x00 and address 0xBA17 ^ 0xF000 =
    // 0x4A17.
    cheat.address = quint16((d[5] << 12 | d[2] << 8 | d[3] << 4 | d[4]) ^ AddressMask);
    if (d.size() == 9) {
        // Digits 7 and 9 form the hidden compare byte. Digit 8 sits between them and is only kept.
        cheat.compare = quint8(rotateRight2(quint8(d[6] << 4 | d[8])) ^ CompareMask);
        cheat.checkDigit = quint8(d[7]);
    }
    // An address past the ROM keeps the kind Invalid, so isValid is false while the decoded fields
    // stay for describe.
    if (cheat.address > HighestRomAddress) {
        cheat.problem = Problem::OutsideRom;
        return;
    }
    cheat.kind = Kind::GameGenie;
    cheat.problem = Problem::None;
}

void decodeGameShark(const QList<int> &d, Cheat &cheat)
{
    cheat.kind = Kind::GameShark;
    cheat.problem = Problem::None;
    // For example, 01FF16D0 gives bank 0x01, value 0xFF and address 0xD016.
    cheat.bank = quint8(d[0] << 4 | d[1]);
    cheat.value = quint8(d[2] << 4 | d[3]);
    // The address is stored low byte first.
    cheat.address = quint16((d[6] << 4 | d[7]) << 8 | d[4] << 4 | d[5]);
}

} // namespace

Cheat decode(const QString &code)
{
    Cheat cheat;
    // Leading blanks are counted so that badPosition refers to the code as given, before trimming.
    int first = 0;
    while (first < code.size() && code[first].isSpace())
        ++first;
    const QString text = code.trimmed();
    // Blank or empty input returns the default Cheat: Invalid, with problem Empty.
    if (text.isEmpty())
        return cheat;

    QList<int> digits;
    QList<int> dashes; // positions in `text`
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'-') {
            dashes.append(i);
            continue;
        }
        const int digit = hexDigit(text[i]);
        // The first character that is neither a hex digit nor a dash ends the parse.
        if (digit < 0) {
            cheat.problem = Problem::NotHex;
            cheat.badCharacter = text[i];
            cheat.badPosition = first + i;
            return cheat;
        }
        digits.append(digit);
    }

    // Eight digits mean GameShark, which takes no dash at all; this is checked before the length
    // test.
    if (digits.size() == 8) {
        if (dashes.isEmpty())
            decodeGameShark(digits, cheat);
        else
            cheat.problem = Problem::DashMisplaced;
        return cheat;
    }
    if (digits.size() != 6 && digits.size() != 9) {
        cheat.problem = Problem::WrongLength;
        return cheat;
    }
    // These are the expected dash indexes in text: 3 after three digits and, for nine digits, also
    // 7 (three digits, dash, three digits).
    const QList<int> expected = digits.size() == 6 ? QList<int>{3} : QList<int>{3, 7};
    // Too few dashes give DashMissing. Enough dashes in the wrong places, or extra dashes, give
    // DashMisplaced.
    if (dashes.size() < expected.size()) {
        cheat.problem = Problem::DashMissing;
        return cheat;
    }
    if (dashes != expected) {
        cheat.problem = Problem::DashMisplaced;
        return cheat;
    }
    decodeGameGenie(digits, cheat);
    return cheat;
}

QString describe(const Cheat &cheat, bool english)
{
    switch (cheat.kind) {
    case Kind::GameGenie: {
        QString text
            = ProgramTexts::GameGenieEffect.in(english).arg(hex(cheat.address, 4), hex(cheat.value, 2));
        // Only nine-digit Game Genie codes have a compare value, so only they get the condition.
        if (cheat.compare)
            text += ProgramTexts::GameGenieCondition.in(english).arg(hex(*cheat.compare, 2));
        return text;
    }
    case Kind::GameShark:
        return ProgramTexts::GameSharkEffect.in(english).arg(
            hex(cheat.bank, 2), hex(cheat.address, 4), hex(cheat.value, 2));
    case Kind::Invalid:
        break;
    }

    switch (cheat.problem) {
    case Problem::None:
    case Problem::Empty:
        return ProgramTexts::NoCode.in(english);
    case Problem::WrongLength:
        return ProgramTexts::CodeWrongLength.in(english);
    case Problem::NotHex:
        // badPosition is shown counting from 1.
        return ProgramTexts::CodeNotHex.in(english).arg(cheat.badCharacter).arg(cheat.badPosition + 1);
    case Problem::DashMissing:
        return ProgramTexts::CodeDashMissing.in(english);
    case Problem::DashMisplaced:
        return ProgramTexts::CodeDashMisplaced.in(english);
    case Problem::OutsideRom:
        return ProgramTexts::CodeOutsideRom.in(english).arg(hex(cheat.address, 4));
    }
    return {};
}

QString encode(const Cheat &cheat)
{
    switch (cheat.kind) {
    case Kind::GameGenie: {
        // The address digits go back in the order decode read them: second, dash, third, fourth,
        // then the complemented top digit. So address 0x4A17 with value 0 gives 00A-17B again.
        const unsigned stored = cheat.address ^ AddressMask;
        QString text = hex(cheat.value, 2) + hex(stored >> 8 & 0xF, 1) + u'-' + hex(stored >> 4 & 0xF, 1)
            + hex(stored & 0xF, 1) + hex(stored >> 12, 1);
        if (cheat.compare) {
            const quint8 hidden = rotateLeft2(quint8(*cheat.compare ^ CompareMask));
            text += u'-' + hex(hidden >> 4, 1) + hex(cheat.checkDigit & 0xF, 1) + hex(hidden & 0xF, 1);
        }
        return text;
    }
    case Kind::GameShark:
        // The address is written low byte first, as decodeGameShark reads it.
        return hex(cheat.bank, 2) + hex(cheat.value, 2) + hex(cheat.address & 0xFF, 2)
            + hex(cheat.address >> 8, 2);
    case Kind::Invalid:
        break;
    }
    return {};
}

} // namespace CheatDecoder

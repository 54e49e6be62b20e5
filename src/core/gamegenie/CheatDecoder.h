#pragma once

#include <QString>
#include <optional>

// Tells what a Game Genie or GameShark code does, so the code editor can show it.
namespace CheatDecoder {

enum class Kind
{
    Invalid,
    GameGenie, // ABC-DEF, or ABC-DEF-GHI with a compare value
    GameShark, // ttvvllhh
};

enum class Problem
{
    None,
    Empty,
    WrongLength, // neither 6 or 9 digits with dashes nor 8 digits
    NotHex, // a character other than a hexadecimal digit or a dash
    DashMissing, // Game Genie digits without their dashes
    DashMisplaced, // dashes somewhere else than after the third and the sixth digit
    OutsideRom, // a Game Genie address above 0x7FFF
};

struct Cheat
{
    Kind kind = Kind::Invalid;
    Problem problem = Problem::Empty;
    // For NotHex, the character and its position (0-based) in the code as given.
    QChar badCharacter;
    int badPosition = -1;

    quint16 address = 0;
    quint8 value = 0;
    std::optional<quint8> compare; // Game Genie with nine digits
    quint8 checkDigit = 0; // the eighth Game Genie digit, kept only to give the code back
    quint8 bank = 0; // GameShark type/bank byte

    bool isValid() const { return kind != Kind::Invalid; }
};

// Blanks around the code are ignored and letters may be either case, as the code field stores
// what was typed. A Game Genie code whose address decodes outside the ROM area keeps the
// decoded address and value, with the problem OutsideRom.
Cheat decode(const QString &code);

// "address $C0E1 := $0A if $03", "RAM bank $01, address $C0E1 := $0A", or why the code is not
// valid.
QString describe(const Cheat &cheat, bool english);

// The canonical text of a decoded code (capital digits, dashes in place); used to check that a
// decoding loses nothing.
QString encode(const Cheat &cheat);

} // namespace CheatDecoder

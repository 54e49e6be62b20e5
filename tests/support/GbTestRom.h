#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// Game Boy ROMs made by the tests: a few dozen bytes of SM83 code behind a valid header (logo,
// checksums, title), assembled from a table of the instructions they use.
namespace GbTestRom {

// A tiny assembler: each call adds one instruction, spelled as in the table of GbTestRom.cpp
// ("ld a,n", "ldh (n),a", "jr nz,e"), with its operand; jumps may name a label instead.
class Assembler
{
public:
    explicit Assembler(quint16 origin)
        : m_origin(origin)
    { }
    Assembler &op(const char *mnemonic, int operand = 0);
    Assembler &jump(const char *mnemonic, const QString &label);
    Assembler &label(const QString &name);
    // The code, with every jump to a label resolved (a missing label or a relative jump out of
    // reach fails a Q_ASSERT and jumps to itself).
    QByteArray bytes() const;

private:
    struct Fixup
    {
        qsizetype at; // of the operand
        QString label;
        bool relative;
    };
    quint16 m_origin;
    QByteArray m_code;
    QHash<QString, quint16> m_labels;
    QList<Fixup> m_fixups;
};

// A 32 KiB ROM-only cartridge with the given title and `code` at 0x150 (the entry point jumps
// there); `data` bytes are put at their addresses. Checksums are right.
QByteArray cartridge(const QByteArray &title, const QByteArray &code, const QHash<int, quint8> &data = {});

// The picture of stripes(): four vertical stripes, each StripeWidth pixels wide, of the shades
// 0 (lightest) to 3 (darkest), repeating: shade = (x / StripeWidth) % 4.
constexpr int StripeWidth = 32;
// Waits `delayFrames` frames (0 to 255) with the screen as the start-up left it, then draws the
// stripes with the screen on and waits for ever.
QByteArray stripes(const QByteArray &title, int delayFrames = 0);
// Turns the screen off and loops for ever.
QByteArray blankScreen(const QByteArray &title);
// Copies the ROM byte at CopiedFrom (which holds CopiedValue) to the RAM byte at CopiedTo, over
// and over: a Game Genie code that patches CopiedFrom shows in CopiedTo.
constexpr quint16 CopiedFrom = 0x0400;
constexpr quint8 CopiedValue = 0x11;
constexpr quint16 CopiedTo = 0xC000;
QByteArray copier(const QByteArray &title);
// The six-digit Game Genie code that makes the game read `value` at the ROM `address` (0 to
// 0x7FFF): two digits of value, the address's three low digits, then its top digit XOR 0xF.
QString gameGenieCode(quint16 address, quint8 value);
// The GameShark code that writes `value` to the RAM `address` at every frame ("01", value,
// address low byte first).
QString gameSharkCode(quint16 address, quint8 value);
// Bytes that are no cartridge at all (no logo), the same for the same seed.
QByteArray randomBytes(int size, quint32 seed);

} // namespace GbTestRom

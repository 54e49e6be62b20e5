#include "GbTestRom.h"

#include "Fixtures.h"

#include <QRandomGenerator>
#include <cstring>

namespace {

enum class Operand
{
    None,
    Byte,
    Word, // little-endian
    Relative, // a signed byte from the end of the instruction
};

struct Instruction
{
    const char *mnemonic;
    quint8 opcode;
    Operand operand;
};

// The instructions the test ROMs use (n: byte, nn: word, e: relative jump).
constexpr Instruction Instructions[] = {
    {"nop", 0x00, Operand::None},
    {"ld b,n", 0x06, Operand::Byte},
    {"dec b", 0x05, Operand::None},
    {"rrca", 0x0F, Operand::None},
    {"ld e,n", 0x1E, Operand::Byte},
    {"dec e", 0x1D, Operand::None},
    {"jr e", 0x18, Operand::Relative},
    {"jr nz,e", 0x20, Operand::Relative},
    {"jr z,e", 0x28, Operand::Relative},
    {"jr c,e", 0x38, Operand::Relative},
    {"ld hl,nn", 0x21, Operand::Word},
    {"ld (hl+),a", 0x22, Operand::None},
    {"ld sp,nn", 0x31, Operand::Word},
    {"ld a,n", 0x3E, Operand::Byte},
    {"ld a,h", 0x7C, Operand::None},
    {"ld a,l", 0x7D, Operand::None},
    {"xor a", 0xAF, Operand::None},
    {"jp nn", 0xC3, Operand::Word},
    {"ldh (n),a", 0xE0, Operand::Byte},
    {"and n", 0xE6, Operand::Byte},
    {"ld (nn),a", 0xEA, Operand::Word},
    {"ldh a,(n)", 0xF0, Operand::Byte},
    {"di", 0xF3, Operand::None},
    {"ld a,(nn)", 0xFA, Operand::Word},
    {"cp n", 0xFE, Operand::Byte},
};

const Instruction &instruction(const char *mnemonic)
{
    for (const Instruction &i : Instructions) {
        if (std::strcmp(i.mnemonic, mnemonic) == 0)
            return i;
    }
    qFatal("GbTestRom: no instruction \"%s\" in the table", mnemonic);
}

// Hardware registers, as offsets from 0xFF00.
constexpr int LCDC = 0x40;
constexpr int LY = 0x44;
constexpr int BGP = 0x47;
constexpr int FirstVBlankLine = 144;

// Waits until the screen is in vertical blank, then turns it off (safe only then).
void screenOff(GbTestRom::Assembler &code)
{
    code.label(QStringLiteral("vblank"))
        .op("ldh a,(n)", LY)
        .op("cp n", FirstVBlankLine)
        .jump("jr c,e", QStringLiteral("vblank"))
        .op("xor a")
        .op("ldh (n),a", LCDC);
}

void start(GbTestRom::Assembler &code)
{
    code.op("di").op("ld sp,nn", 0xFFFE);
}

void loopForEver(GbTestRom::Assembler &code)
{
    code.label(QStringLiteral("forever")).jump("jr e", QStringLiteral("forever"));
}

// Fills `count` bytes from `address` with the repeating pair (first, second).
void fillPairs(GbTestRom::Assembler &code, const QString &name, int address, int count, int first, int second)
{
    code.op("ld hl,nn", address).op("ld b,n", count / 2);
    code.label(name).op("ld a,n", first).op("ld (hl+),a").op("ld a,n", second).op("ld (hl+),a");
    code.op("dec b").jump("jr nz,e", name);
}

} // namespace

namespace GbTestRom {

Assembler &Assembler::op(const char *mnemonic, int operand)
{
    const Instruction &i = instruction(mnemonic);
    m_code.append(char(i.opcode));
    switch (i.operand) {
    case Operand::None:
        break;
    case Operand::Byte:
    case Operand::Relative:
        m_code.append(char(operand & 0xFF));
        break;
    case Operand::Word:
        m_code.append(char(operand & 0xFF)).append(char((operand >> 8) & 0xFF));
        break;
    }
    return *this;
}

Assembler &Assembler::jump(const char *mnemonic, const QString &label)
{
    const Instruction &i = instruction(mnemonic);
    Q_ASSERT(i.operand == Operand::Relative || i.operand == Operand::Word);
    op(mnemonic, 0);
    const qsizetype size = i.operand == Operand::Word ? 2 : 1;
    m_fixups.append({m_code.size() - size, label, i.operand == Operand::Relative});
    return *this;
}

Assembler &Assembler::label(const QString &name)
{
    m_labels.insert(name, quint16(m_origin + m_code.size()));
    return *this;
}

QByteArray Assembler::bytes() const
{
    QByteArray code = m_code;
    for (const Fixup &f : m_fixups) {
        Q_ASSERT(m_labels.contains(f.label));
        const int target = m_labels.value(f.label, quint16(m_origin + f.at - 1));
        if (f.relative) {
            const int distance = target - (m_origin + int(f.at) + 1);
            Q_ASSERT(distance >= -128 && distance <= 127);
            code[f.at] = char(distance >= -128 && distance <= 127 ? distance : -2);
        } else {
            code[f.at] = char(target & 0xFF);
            code[f.at + 1] = char((target >> 8) & 0xFF);
        }
    }
    return code;
}

QByteArray cartridge(const QByteArray &title, const QByteArray &code, const QHash<int, quint8> &data)
{
    constexpr int CodeStart = 0x150;
    QByteArray image = Fixtures::cartridgeImage({.title = title}, 0x8000);
    image.replace(0x100, 4, QByteArray("\x00\xC3\x50\x01", 4)); // nop; jp 0x150
    image.replace(CodeStart, code.size(), code);
    for (auto it = data.begin(); it != data.end(); ++it)
        image[it.key()] = char(it.value());
    // The header checksum covers only the header; the global one the whole image.
    unsigned sum = 0;
    for (int i = 0; i < image.size(); ++i) {
        if (i != 0x14E && i != 0x14F)
            sum += static_cast<unsigned char>(image[i]);
    }
    image[0x14E] = char((sum >> 8) & 0xFF);
    image[0x14F] = char(sum & 0xFF);
    return image;
}

QByteArray stripes(const QByteArray &title, int delayFrames)
{
    Assembler code(0x150);
    start(code);
    if (delayFrames > 0) {
        // One frame: wait for the first line of vertical blank, then for the line after it.
        code.op("ld e,n", delayFrames);
        code.label(QStringLiteral("frame")).op("ldh a,(n)", LY).op("cp n", FirstVBlankLine);
        code.jump("jr nz,e", QStringLiteral("frame"));
        code.label(QStringLiteral("leave")).op("ldh a,(n)", LY).op("cp n", FirstVBlankLine);
        code.jump("jr z,e", QStringLiteral("leave"));
        code.op("dec e").jump("jr nz,e", QStringLiteral("frame"));
    }
    screenOff(code);
    // Tiles 0 to 3 in shades 0 to 3: each row of a tile is a low and a high bit plane.
    fillPairs(code, QStringLiteral("tile0"), 0x8000, 16, 0x00, 0x00);
    fillPairs(code, QStringLiteral("tile1"), 0x8010, 16, 0xFF, 0x00);
    fillPairs(code, QStringLiteral("tile2"), 0x8020, 16, 0x00, 0xFF);
    fillPairs(code, QStringLiteral("tile3"), 0x8030, 16, 0xFF, 0xFF);
    // The background map: tile (L >> 2) & 3 at each address, so four tiles (32 pixels) per shade.
    code.op("ld hl,nn", 0x9800);
    code.label(QStringLiteral("map")).op("ld a,l").op("rrca").op("rrca").op("and n", 3).op("ld (hl+),a");
    code.op("ld a,h").op("cp n", 0x9C).jump("jr nz,e", QStringLiteral("map"));
    // Shade k shows colour k; screen on, background from tiles at 0x8000 and the map at 0x9800.
    code.op("ld a,n", 0xE4).op("ldh (n),a", BGP);
    code.op("ld a,n", 0x91).op("ldh (n),a", LCDC);
    loopForEver(code);
    return cartridge(title, code.bytes());
}

QByteArray blankScreen(const QByteArray &title)
{
    Assembler code(0x150);
    start(code);
    screenOff(code);
    loopForEver(code);
    return cartridge(title, code.bytes());
}

QByteArray copier(const QByteArray &title)
{
    Assembler code(0x150);
    start(code);
    code.label(QStringLiteral("copy")).op("ld a,(nn)", CopiedFrom).op("ld (nn),a", CopiedTo);
    code.jump("jr e", QStringLiteral("copy"));
    return cartridge(title, code.bytes(), {{CopiedFrom, CopiedValue}});
}

QString gameGenieCode(quint16 address, quint8 value)
{
    Q_ASSERT(address <= 0x7FFF);
    const QString digits = QStringLiteral("%1%2%3")
                               .arg(int(value), 2, 16, QChar(u'0'))
                               .arg(address & 0xFFF, 3, 16, QChar(u'0'))
                               .arg((address >> 12) ^ 0xF, 1, 16);
    return (digits.left(3) + u'-' + digits.mid(3)).toUpper();
}

QString gameSharkCode(quint16 address, quint8 value)
{
    return QStringLiteral("01%1%2%3")
        .arg(int(value), 2, 16, QChar(u'0'))
        .arg(address & 0xFF, 2, 16, QChar(u'0'))
        .arg(address >> 8, 2, 16, QChar(u'0'))
        .toUpper();
}

QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = char(random.bounded(256));
    // Random bytes could hold the logo's first bytes only by a chance of one in four billion;
    // make sure they do not.
    if (bytes.size() > 0x104)
        bytes[0x104] = char(0x00);
    return bytes;
}

} // namespace GbTestRom

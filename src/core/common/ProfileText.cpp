/*
 * Parses a profile file's bytes into a Document that keeps every byte. storageOf reads the
 * byte-order mark and splitLines cuts the rest into lines. Each line is then shaped by the
 * ProfileLines templates: an ASCII line is read straight from its bytes, and any other is decoded
 * first (UTF-16, or UTF-8 falling back to Windows-1252). Sections are found through a table of
 * folded names, where the first of a name wins, and keys join the open section through addKey.
 * Lookups fold only ASCII capitals and treat a value over MaxValueLength as missing.
 */
#include "core/common/ProfileText.h"

#include "core/common/ProfileLines.h"
#include "core/common/TextCodec.h"

#include <QStringDecoder>

#include <algorithm>
#include <limits>

using namespace ProfileLines;

namespace ProfileText {

namespace {

// Beyond this many keys a section keeps a table of its names.
constexpr qsizetype IndexedKeys = 16;

char16_t foldedUnit(char16_t c)
{
    // Only ASCII capitals fold, so 'É' and 'é' stay different names, as foldedName() keeps them.
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

char16_t unitOf(char c)
{
    // Going through unsigned char keeps a byte such as 0xE9 as unit 0xE9 instead of a
    // sign-extended value.
    return char16_t(static_cast<unsigned char>(c));
}
char16_t unitOf(char16_t c)
{
    return c;
}
char16_t unitOf(ushort c)
{
    return char16_t(c);
}

template <class A, class B> bool sameUnits(const A *a, qsizetype aSize, const B *b, qsizetype bSize)
{
    // Folding never changes a length, so names of different lengths cannot match.
    if (aSize != bSize)
        return false;
    for (qsizetype i = 0; i < aSize; ++i) {
        if (foldedUnit(unitOf(a[i])) != foldedUnit(unitOf(b[i])))
            return false;
    }
    return true;
}

const char *keyBytes(const Document &doc, const Key &key)
{
    return doc.bytes.constData() + doc.lines[key.line].begin;
}

// The key of a section named as the text (trimmed) is, as an index into the document's keys, or -1.
template <class Char>
qsizetype findKeyNamed(const Document &doc, const Section &section, const Char *name, qsizetype size)
{
    // A section over IndexedKeys keys is looked up by hashing the folded query; a smaller one is
    // scanned in order over its run of keys in doc.keys.
    if (!section.keyIndex.isEmpty()) {
        QString folded(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            folded[i] = QChar(foldedUnit(unitOf(name[i])));
        return section.keyIndex.value(folded, -1);
    }
    const qsizetype end = section.firstKey + section.keyCount;
    for (qsizetype k = section.firstKey; k < end; ++k) {
        const Key &key = doc.keys[k];
        // A key from an ASCII line is compared in the file's bytes, without building a QString for
        // its name.
        if (key.decoded < 0) {
            if (sameUnits(keyBytes(doc, key) + key.nameOffset, key.nameLength, name, size))
                return k;
        } else {
            const QString &known = doc.decodedKeys[key.decoded].name;
            if (sameUnits(known.utf16(), known.size(), name, size))
                return k;
        }
    }
    return -1;
}

const QByteArray utf8Bom("\xEF\xBB\xBF");

// The storage a file's first bytes announce, and the length of its mark.
std::pair<Storage, qsizetype> storageOf(const QByteArray &data)
{
    // The UTF-32 marks are tested first because FF FE 00 00 also begins with the UTF-16 LE mark FF
    // FE. A UTF-32 mark gets length 0, so its bytes stay at the start of the first line.
    if (data.startsWith(QByteArrayView("\xFF\xFE\x00\x00", 4))
        || data.startsWith(QByteArrayView("\x00\x00\xFE\xFF", 4)))
        return {Storage::Utf32, 0};
    if (data.startsWith("\xFF\xFE"))
        return {Storage::Utf16LE, 2};
    if (data.startsWith("\xFE\xFF"))
        return {Storage::Utf16BE, 2};
    // A UTF-8 mark is skipped and the file is still read line by line; with no mark nothing is
    // skipped.
    return {Storage::Lines, data.startsWith(utf8Bom) ? utf8Bom.size() : 0};
}

QString decodeBytesLine(QByteArrayView bytes, Encoding &encoding)
{
    // For ASCII bytes, Latin-1 yields the same characters and is the cheapest decode.
    if (TextCodec::isAscii(bytes)) {
        encoding = Encoding::Ascii;
        return QString::fromLatin1(bytes);
    }
    // A byte-order mark inside the text stays text, so the line encodes back to its bytes.
    QStringDecoder decoder(
        QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // Stateless decoding reads each line on its own, with no state carried over from the line
    // before.
    QString text = decoder.decode(bytes);
    if (!decoder.hasError()) {
        encoding = Encoding::Utf8;
        return text;
    }
    encoding = Encoding::Windows1252;
    return TextCodec::fromWindows1252(bytes);
}

// Splits the text after the mark into lines: CR LF, LF or a lone CR ends one.
void splitLines(Document &doc)
{
    const QByteArray &data = doc.bytes;
    const char *const bytes = data.constData();
    const qsizetype size = data.size();
    const bool wide = doc.storage == Storage::Utf16LE || doc.storage == Storage::Utf16BE;
    const qsizetype unit = wide ? 2 : 1;
    // In big-endian UTF-16 the low byte of a unit comes second. charAt gives the low byte only
    // when the high byte is zero. For example, LE "0A 00" reads as '\n'.
    const qsizetype low = doc.storage == Storage::Utf16BE ? 1 : 0; // where a unit's low byte is
    // The ASCII character a unit at `at` holds, or 0 for any other.
    const auto charAt = [&](qsizetype at) -> char {
        if (!wide)
            return bytes[at];
        return bytes[at + 1 - low] == 0 ? bytes[at + low] : '\0';
    };
    // Only a capacity estimate; counting 0x0A bytes may over- or under-count the lines of a wide
    // file.
    doc.lines.reserve(std::count(bytes, bytes + size, '\n') / unit + 1);
    qsizetype pos = doc.bomLength;
    while (pos < size) {
        qsizetype end = pos;
        // A unit is examined only while a whole unit remains, so a wide file's dangling byte is
        // never read as a character.
        while (end + unit <= size && charAt(end) != '\n' && charAt(end) != '\r')
            end += unit;
        // In a narrow file with no final break, end is already size; for a wide file this keeps
        // the odd byte in the line.
        if (end + unit > size)
            end = size; // an odd byte of a wide file stays on its last line
        Line line{pos, end - pos, 0, wide ? Encoding::Utf16 : Encoding::Ascii};
        if (end < size)
            line.breakLength = (charAt(end) == '\r' && end + 2 * unit <= size && charAt(end + unit) == '\n')
                ? 2 * unit
                : unit;
        // A last line without a break has breakLength 0, so pos reaches size and the loop ends.
        pos = end + line.breakLength;
        doc.lines.append(line);
    }
}

} // namespace

QStringView trimBlanks(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    trimRange(s.utf16(), begin, end);
    return s.sliced(begin, end - begin);
}

QString defaultAsRead(const QString &defaultValue)
{
    qsizetype end = defaultValue.size();
    // Only spaces are dropped here, not tabs or the other blanks trimBlanks cuts.
    while (end > 0 && defaultValue[end - 1] == u' ')
        --end;
    return defaultValue.left(end);
}

QString foldedName(QStringView name)
{
    QString folded = name.toString();
    for (QChar &c : folded)
        c = QChar(foldedUnit(c.unicode()));
    return folded;
}

QString foldedName(const QString &name)
{
    const bool capitals
        = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
    return capitals ? foldedName(QStringView(name)) : name;
}

std::optional<int> parseInteger(QStringView text)
{
    text = trimBlanks(text);
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    long long magnitude = 0;
    // The limit depends on the sign: "-2147483648" parses to INT_MIN, while "2147483648" and
    // "+2147483648" are out of range. The check after each digit keeps magnitude far inside long
    // long.
    const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    for (QChar c : text) {
        // Any other character rejects the text, inner blanks too: "1 2" and "12abc" are not
        // numbers.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        if (magnitude > limit)
            return std::nullopt;
    }
    // The negation happens in long long before the cast, so INT_MIN is reached without overflowing
    // int.
    return static_cast<int>(negative ? -magnitude : magnitude);
}

QString Document::name(const Key &key) const
{
    if (key.decoded >= 0)
        return decodedKeys[key.decoded].name;
    // Only keys from ASCII lines have no decoded entry, so Latin-1 gives their exact characters.
    return QString::fromLatin1(keyBytes(*this, key) + key.nameOffset, key.nameLength);
}

QString Document::value(const Key &key) const
{
    if (key.decoded >= 0)
        return decodedKeys[key.decoded].value;
    return QString::fromLatin1(keyBytes(*this, key) + key.valueOffset, key.valueLength);
}

QString Document::lineText(qsizetype index) const
{
    const Line &line = lines[index];
    const QByteArrayView raw = QByteArrayView(bytes).sliced(line.begin, line.length);
    if (line.encoding == Encoding::Utf16)
        return TextCodec::fromUtf16(raw, storage == Storage::Utf16BE);
    // The encoding parse() chose is already stored on the line; decoding again by the same rule
    // gives the same text.
    Encoding unused;
    return decodeBytesLine(raw, unused);
}

qsizetype Document::findKey(const Section &section, QStringView name) const
{
    name = trimBlanks(name);
    return findKeyNamed(*this, section, name.utf16(), name.size());
}

void Document::addKey(Key key)
{
    Section &section = sections.last();
    // firstKey is set with the first key, and keys go only to the last section, so each section's
    // keys stay contiguous in keys.
    if (section.keyCount == 0)
        section.firstKey = keys.size();
    keys.append(std::move(key));
    ++section.keyCount;
    // Adding the 17th key builds the table from all 17 keys so far; each later key adds only
    // itself.
    if (section.keyCount > IndexedKeys) {
        if (section.keyIndex.isEmpty()) {
            for (qsizetype k = section.firstKey; k < keys.size(); ++k)
                section.keyIndex.insert(foldedName(name(keys[k])), k);
        } else {
            section.keyIndex.insert(foldedName(name(keys.back())), keys.size() - 1);
        }
    }
}

std::shared_ptr<const Document> parse(QByteArray bytes)
{
    auto doc = std::make_shared<Document>();
    doc->bytes = std::move(bytes);
    // The mark's length lets splitLines start after it.
    std::tie(doc->storage, doc->bomLength) = storageOf(doc->bytes);
    splitLines(*doc);
    doc->keys.reserve(doc->lines.size());

    qsizetype current = -1;
    bool beforeFirstHeader = true;
    // One line's section header or key, from its text (bytes or characters) and a maker of the
    // names and values it holds.
    const auto take
        = [&](qsizetype index, const auto *text, qsizetype length, bool ascii, const auto &slice) {
              const Shape shape = shapeOf(text, length);
              if (shape.kind == Kind::Section) {
                  beforeFirstHeader = false;
                  QString name = slice(shape.nameBegin, shape.nameEnd);
                  QString folded = foldedName(name);
                  // A duplicate header leaves current at -1, so its keys are dropped until a new
                  // section's header.
                  current = -1; // the keys of a later duplicate are never reached
                  if (!doc->sectionIndex.contains(folded)) {
                      current = doc->sections.size();
                      doc->sectionIndex.insert(std::move(folded), current);
                      Section section;
                      section.name = std::move(name);
                      section.anchor = index;
                      doc->sections.append(std::move(section));
                  }
                  return;
              }
              if (shape.kind != Kind::Key)
                  return;
              // The empty-named section is made at the first key line before any header. After any
              // header, even a duplicate one, it is never made.
              if (beforeFirstHeader && current < 0) {
                  current = doc->sections.size();
                  doc->sectionIndex.insert(QString(), current);
                  Section section;
                  section.anchor = index;
                  doc->sections.append(std::move(section));
              }
              // Only the last section gets keys: a later header ends it for good.
              if (current < 0)
                  return;
              Section &section = doc->sections[current];
              // The anchor moves to every key line of the section, including a duplicate key that
              // is skipped just below.
              section.anchor = index;
              const qsizetype nameSize = shape.nameEnd - shape.nameBegin;
              // The first key of a name wins; a later one with the same folded name is not added.
              if (findKeyNamed(*doc, section, text + shape.nameBegin, nameSize) >= 0)
                  return;
              qsizetype valueBegin = shape.equalsPos + 1;
              qsizetype valueEnd = length;
              valueRange(text, length, valueBegin, valueEnd);
              Key key;
              key.line = index;
              // An oversized value is kept as empty and its "[section] key" is listed for the
              // notice; findKey then reports the key as missing.
              if (valueEnd - valueBegin > MaxValueLength) {
                  key.oversized = true;
                  valueEnd = valueBegin;
                  doc->oversized << QStringLiteral("[%1] %2").arg(
                      section.name, slice(shape.nameBegin, shape.nameEnd));
              }
              // The offsets are qint32, so an ASCII line longer than that takes the decoded path
              // instead.
              if (ascii && length <= std::numeric_limits<qint32>::max()) {
                  key.nameOffset = qint32(shape.nameBegin);
                  key.nameLength = qint32(nameSize);
                  key.valueOffset = qint32(valueBegin);
                  key.valueLength = qint32(valueEnd - valueBegin);
              } else {
                  key.decoded = doc->decodedKeys.size();
                  doc->decodedKeys.append(
                      DecodedKey{slice(shape.nameBegin, shape.nameEnd), slice(valueBegin, valueEnd)});
              }
              doc->addKey(key);
          };

    const char *const data = doc->bytes.constData();
    for (qsizetype index = 0; index < doc->lines.size(); ++index) {
        Line &line = doc->lines[index];
        const QByteArrayView raw(data + line.begin, line.length);
        // The line is ASCII only if no byte is above 0x7F; otherwise decodeBytesLine picks its
        // encoding.
        if (line.encoding == Encoding::Ascii && TextCodec::isAscii(raw)) {
            // Most lines: read from the bytes, without decoding the whole line first.
            take(index, raw.data(), raw.size(), true,
                [&raw](qsizetype b, qsizetype e) { return QString::fromLatin1(raw.sliced(b, e - b)); });
            continue;
        }
        QString text;
        if (line.encoding == Encoding::Utf16) {
            text = doc->lineText(index);
        } else {
            // The encoding chosen for the line is stored in the Line itself and counted, so a
            // changed line can follow the file's usual encoding.
            text = decodeBytesLine(raw, line.encoding);
            if (line.encoding == Encoding::Utf8)
                ++doc->utf8Lines;
            else
                ++doc->windows1252Lines;
        }
        take(index, text.utf16(), text.size(), false,
            [&text](qsizetype b, qsizetype e) { return text.mid(b, e - b); });
    }
    return doc;
}

const Key *findKey(const Document *doc, const QString &section, const QString &key)
{
    if (!doc)
        return nullptr;
    // The section name is trimmed and folded as headers were when indexed; an unknown section
    // gives nullptr.
    const qsizetype s = doc->sectionIndex.value(foldedName(trimBlanks(section)), -1);
    if (s < 0)
        return nullptr;
    const qsizetype k = doc->findKey(doc->sections[s], key);
    // An oversized key reads as missing, the same as an absent one.
    return k < 0 || doc->keys[k].oversized ? nullptr : &doc->keys[k];
}

} // namespace ProfileText

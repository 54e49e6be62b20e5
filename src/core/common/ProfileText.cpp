#include "core/common/ProfileText.h"

#include "core/common/TextCodec.h"

#include <QStringDecoder>

#include <algorithm>
#include <limits>

namespace ProfileText {

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");
const QByteArray crlf("\r\n");

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

QStringView trimBlanks(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin);
}

QString defaultAsRead(const QString &defaultValue)
{
    qsizetype end = defaultValue.size();
    while (end > 0 && isBlank(defaultValue[end - 1]))
        --end;
    return defaultValue.left(end);
}

namespace {

char16_t foldedUnit(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

} // namespace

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

namespace {

// Beyond this many keys a section keeps a table of its names.
constexpr qsizetype IndexedKeys = 16;

char16_t unitOf(char c)
{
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
    if (!section.keyIndex.isEmpty()) {
        QString folded(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            folded[i] = QChar(foldedUnit(unitOf(name[i])));
        return section.keyIndex.value(folded, -1);
    }
    const qsizetype end = section.firstKey + section.keyCount;
    for (qsizetype k = section.firstKey; k < end; ++k) {
        const Key &key = doc.keys[k];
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

} // namespace

QString Document::name(const Key &key) const
{
    if (key.decoded >= 0)
        return decodedKeys[key.decoded].name;
    return QString::fromLatin1(keyBytes(*this, key) + key.nameOffset, key.nameLength);
}

QString Document::value(const Key &key) const
{
    if (key.decoded >= 0)
        return decodedKeys[key.decoded].value;
    return QString::fromLatin1(keyBytes(*this, key) + key.valueOffset, key.valueLength);
}

qsizetype Document::findKey(const Section &section, QStringView name) const
{
    name = trimBlanks(name);
    return findKeyNamed(*this, section, name.utf16(), name.size());
}

void Document::addKey(Key key)
{
    Section &section = sections.last();
    if (section.keyCount == 0)
        section.firstKey = keys.size();
    keys.append(std::move(key));
    ++section.keyCount;
    if (section.keyCount > IndexedKeys) {
        if (section.keyIndex.isEmpty()) {
            for (qsizetype k = section.firstKey; k < keys.size(); ++k)
                section.keyIndex.insert(foldedName(name(keys[k])), k);
        } else {
            section.keyIndex.insert(foldedName(name(keys.back())), keys.size() - 1);
        }
    }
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
    const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

namespace {

enum class Kind
{
    Other,
    Comment,
    Section,
    Key
};

// What a line is, as positions within it; the same rules for the bytes of an ASCII line and
// for the characters of a decoded one.
struct Shape
{
    Kind kind = Kind::Other;
    qsizetype nameBegin = 0; // section or key name, trimmed
    qsizetype nameEnd = 0;
    qsizetype equalsPos = -1; // position of the '=' of a key line within the line
};

template <class Char> bool isBlankUnit(Char c)
{
    return c == Char(' ') || c == Char('\t');
}

template <class Char> void trimRange(const Char *s, qsizetype &begin, qsizetype &end)
{
    while (begin < end && isBlankUnit(s[begin]))
        ++begin;
    while (end > begin && isBlankUnit(s[end - 1]))
        --end;
}

template <class Char> Shape shapeOf(const Char *s, qsizetype size)
{
    Shape shape;
    qsizetype start = 0;
    while (start < size && isBlankUnit(s[start]))
        ++start;
    if (start == size)
        return shape;
    if (s[start] == Char(';')) {
        shape.kind = Kind::Comment;
        return shape;
    }
    if (s[start] == Char('[')) {
        // The name runs to the last ']', so names may hold brackets themselves.
        qsizetype close = size - 1;
        while (close > start && s[close] != Char(']'))
            --close;
        if (close > start) {
            shape.kind = Kind::Section;
            shape.nameBegin = start + 1;
            shape.nameEnd = close;
            trimRange(s, shape.nameBegin, shape.nameEnd);
            return shape;
        }
    }
    qsizetype equals = start;
    while (equals < size && s[equals] != Char('='))
        ++equals;
    if (equals < size) {
        shape.kind = Kind::Key;
        shape.nameBegin = start;
        shape.nameEnd = equals;
        trimRange(s, shape.nameBegin, shape.nameEnd);
        shape.equalsPos = equals;
    }
    return shape;
}

// The value of a key line as a read returns it: up to a NUL, trimmed, then one pair of quotes
// removed; as positions within the line.
template <class Char> void valueRange(const Char *s, qsizetype size, qsizetype &begin, qsizetype &end)
{
    end = begin;
    while (end < size && s[end] != Char(0))
        ++end;
    trimRange(s, begin, end);
    if (end - begin >= 2 && (s[begin] == Char('"') || s[begin] == Char('\'')) && s[end - 1] == s[begin]) {
        ++begin;
        --end;
    }
}

// A value as a read returns it.
QString valueAsRead(QStringView raw)
{
    qsizetype begin = 0;
    qsizetype end = 0;
    valueRange(raw.utf16(), raw.size(), begin, end);
    return raw.sliced(begin, end - begin).toString();
}

struct Parsed
{
    Kind kind = Kind::Other;
    QStringView name; // section or key name, trimmed
    qsizetype equalsPos = -1; // position of the '=' of a key line within the line
};

Parsed parseLine(QStringView line)
{
    const Shape shape = shapeOf(line.utf16(), line.size());
    return Parsed{shape.kind, line.sliced(shape.nameBegin, shape.nameEnd - shape.nameBegin), shape.equalsPos};
}

QString decodeLine(QByteArrayView bytes, Encoding &encoding)
{
    if (TextCodec::isAscii(bytes)) {
        encoding = Encoding::Ascii;
        return QString::fromLatin1(bytes);
    }
    // A byte-order mark inside the text stays text, so the line encodes back to its bytes.
    QStringDecoder decoder(
        QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (!decoder.hasError()) {
        encoding = Encoding::Utf8;
        return text;
    }
    encoding = Encoding::Windows1252;
    return TextCodec::fromWindows1252(bytes);
}

// Writes applied one after another to a parsed file, as if each were stored at once, then the
// new bytes in one piece.
class Edit
{
public:
    explicit Edit(const Document &doc)
        : m_doc(doc)
        , m_sectionIndex(doc.sectionIndex)
        , m_sectionCount(doc.sections.size())
        , m_utf8Lines(doc.utf8Lines)
        , m_windows1252Lines(doc.windows1252Lines)
    { }

    void apply(const ProfileFile::Write &w)
    {
        const QStringView sectionName = trimBlanks(w.section);
        const QStringView keyName = trimBlanks(w.key);
        const QString foldedKey = foldedName(keyName);
        qsizetype s = m_sectionIndex.value(foldedName(sectionName), -1);

        if (s >= 0 && s < m_doc.sections.size()) {
            const Section &section = m_doc.sections[s];
            if (const qsizetype k = m_doc.findKey(section, keyName); k >= 0) {
                replaceKey(m_doc.keys[k], w.value);
                return;
            }
        }
        if (s < 0) {
            s = m_sectionCount++;
            m_sectionIndex.insert(foldedName(sectionName), s);
            QString text = QStringLiteral("[");
            text += sectionName;
            text += u']';
            NewLine header;
            encode(text, header);
            m_added[s].header = header.bytes;
        }
        Added &added = m_added[s];
        if (const qsizetype a = added.index.value(foldedKey, -1); a >= 0) {
            NewLine &line = added.keys[a];
            if (valueAsRead(line.value) != w.value) {
                const Encoding before = line.encoding;
                line.value = w.value;
                encode(line.name + u'=' + w.value, line);
                forget(before);
            }
            return;
        }
        NewLine line;
        line.name = keyName.toString();
        line.value = w.value;
        encode(line.name + u'=' + w.value, line);
        added.index.insert(foldedKey, added.keys.size());
        added.keys.append(line);
    }

    QByteArray bytes() const
    {
        const QByteArray &data = m_doc.bytes;
        QHash<qsizetype, qsizetype> sectionAfterLine;
        for (auto it = m_added.cbegin(); it != m_added.cend(); ++it) {
            if (it.key() < m_doc.sections.size())
                sectionAfterLine.insert(m_doc.sections[it.key()].anchor, it.key());
        }
        QByteArray out;
        out.reserve(data.size() + 64 * (m_replaced.size() + m_added.size()));
        out += QByteArrayView(data).first(m_doc.bomLength);
        for (qsizetype i = 0; i < m_doc.lines.size(); ++i) {
            const Line &line = m_doc.lines[i];
            if (const auto replaced = m_replaced.constFind(i); replaced != m_replaced.cend())
                out += replaced->bytes;
            else
                out += QByteArrayView(data).sliced(line.begin, line.length);
            out += QByteArrayView(data).sliced(line.begin + line.length, line.breakLength);
            if (const qsizetype s = sectionAfterLine.value(i, -1); s >= 0) {
                if (line.breakLength == 0)
                    out += crlf;
                appendKeys(out, *m_added.constFind(s));
            }
        }
        for (qsizetype s = m_doc.sections.size(); s < m_sectionCount; ++s) {
            if (out.size() > m_doc.bomLength && !out.endsWith('\n') && !out.endsWith('\r'))
                out += crlf;
            const Added &added = *m_added.constFind(s);
            out += added.header + crlf;
            appendKeys(out, added);
        }
        return out;
    }

private:
    struct NewLine
    {
        QString name; // the key as first written
        QString value; // as given
        QByteArray bytes;
        Encoding encoding = Encoding::Ascii;
    };
    struct Added
    {
        QByteArray header; // for a new section
        QList<NewLine> keys; // in the order they were first written
        QHash<QString, qsizetype> index; // folded name -> keys
    };

    static void appendKeys(QByteArray &out, const Added &added)
    {
        for (const NewLine &line : added.keys)
            out += line.bytes + crlf;
    }

    void replaceKey(const Key &key, const QString &value)
    {
        const auto replaced = m_replaced.constFind(key.line);
        const bool again = replaced != m_replaced.cend();
        if ((again ? valueAsRead(replaced->value) : m_doc.value(key)) == value)
            return;
        // The text up to the '=' stays as it is, so the key keeps its spelling.
        const Line &line = m_doc.lines[key.line];
        Encoding unused;
        const QString text = decodeLine(QByteArrayView(m_doc.bytes).sliced(line.begin, line.length), unused);
        NewLine changed;
        changed.value = value;
        encode(text.left(parseLine(text).equalsPos + 1) + value, changed);
        forget(again ? replaced->encoding : line.encoding);
        m_replaced.insert(key.line, changed);
    }

    // The file's own encoding (as it is before this line changes): Windows-1252 while its
    // non-ASCII lines all are and the text fits, else UTF-8. Windows-1252 bytes that would pass
    // for UTF-8 are written as UTF-8, so that the line reads back as written.
    void encode(const QString &text, NewLine &line)
    {
        if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
            line.bytes = text.toLatin1();
            line.encoding = Encoding::Ascii;
            return;
        }
        if (m_doc.bomLength == 0 && m_utf8Lines == 0 && m_windows1252Lines > 0
            && TextCodec::fitsWindows1252(text)) {
            QByteArray bytes = TextCodec::toWindows1252(text);
            if (!TextCodec::isValidUtf8(bytes)) {
                line.bytes = std::move(bytes);
                line.encoding = Encoding::Windows1252;
                ++m_windows1252Lines;
                return;
            }
        }
        line.bytes = text.toUtf8();
        line.encoding = Encoding::Utf8;
        ++m_utf8Lines;
    }

    void forget(Encoding encoding)
    {
        if (encoding == Encoding::Utf8)
            --m_utf8Lines;
        else if (encoding == Encoding::Windows1252)
            --m_windows1252Lines;
    }

    const Document &m_doc;
    QHash<QString, qsizetype> m_sectionIndex; // the file's sections, then the new ones
    qsizetype m_sectionCount;
    qsizetype m_utf8Lines;
    qsizetype m_windows1252Lines;
    QHash<qsizetype, NewLine> m_replaced; // line -> its new text
    QHash<qsizetype, Added> m_added; // section -> its new keys
};

} // namespace

std::shared_ptr<const Document> parse(QByteArray bytes)
{
    auto doc = std::make_shared<Document>();
    doc->bytes = std::move(bytes);
    const QByteArray &data = doc->bytes;
    const char *const bytesBegin = data.constData();
    const qsizetype size = data.size();
    doc->bomLength = data.startsWith(utf8Bom) ? utf8Bom.size() : 0;
    const qsizetype lineCount = std::count(bytesBegin, bytesBegin + size, '\n') + 1;
    doc->lines.reserve(lineCount);
    doc->keys.reserve(lineCount);

    qsizetype current = -1;
    bool beforeFirstHeader = true;
    // One line's section header or key, from its text (bytes or characters) and a maker of the
    // names and values it holds.
    const auto take = [&](qsizetype index, const auto *text, qsizetype length, bool ascii,
                          const auto &slice) {
        const Shape shape = shapeOf(text, length);
        if (shape.kind == Kind::Section) {
            beforeFirstHeader = false;
            QString name = slice(shape.nameBegin, shape.nameEnd);
            QString folded = foldedName(name);
            current = -1; // the keys of a later duplicate are never reached
            if (!doc->sectionIndex.contains(folded)) {
                current = doc->sections.size();
                doc->sectionIndex.insert(std::move(folded), current);
                Section section;
                section.name = std::move(name);
                section.anchor = index;
                doc->sections.append(std::move(section));
            }
        } else if (shape.kind == Kind::Key) {
            if (beforeFirstHeader && current < 0) {
                current = doc->sections.size();
                doc->sectionIndex.insert(QString(), current);
                Section section;
                section.anchor = index;
                doc->sections.append(std::move(section));
            }
            // Only the last section gets keys: a later header ends it for good.
            if (current >= 0) {
                Section &section = doc->sections[current];
                section.anchor = index;
                const qsizetype nameSize = shape.nameEnd - shape.nameBegin;
                if (findKeyNamed(*doc, section, text + shape.nameBegin, nameSize) < 0) {
                    qsizetype valueBegin = shape.equalsPos + 1;
                    qsizetype valueEnd = length;
                    valueRange(text, length, valueBegin, valueEnd);
                    Key key;
                    key.line = index;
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
                }
            }
        }
    };

    qsizetype pos = doc->bomLength;
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && bytesBegin[end] != '\n' && bytesBegin[end] != '\r')
            ++end;
        Line line{pos, end - pos, 0, Encoding::Ascii};
        if (end < size)
            line.breakLength
                = (bytesBegin[end] == '\r' && end + 1 < size && bytesBegin[end + 1] == '\n') ? 2 : 1;
        pos = end + line.breakLength;

        const qsizetype index = doc->lines.size();
        const QByteArrayView raw(bytesBegin + line.begin, line.length);
        if (TextCodec::isAscii(raw)) {
            // Most lines: read from the bytes, without decoding the whole line first.
            doc->lines.append(line);
            take(index, raw.data(), raw.size(), true,
                [&raw](qsizetype b, qsizetype e) { return QString::fromLatin1(raw.sliced(b, e - b)); });
            continue;
        }
        const QString text = decodeLine(raw, line.encoding);
        if (line.encoding == Encoding::Utf8)
            ++doc->utf8Lines;
        else if (line.encoding == Encoding::Windows1252)
            ++doc->windows1252Lines;
        doc->lines.append(line);
        take(index, text.utf16(), text.size(), false,
            [&text](qsizetype b, qsizetype e) { return text.mid(b, e - b); });
    }
    return doc;
}

const Key *findKey(const Document *doc, const QString &section, const QString &key)
{
    if (!doc)
        return nullptr;
    const qsizetype s = doc->sectionIndex.value(foldedName(trimBlanks(section)), -1);
    if (s < 0)
        return nullptr;
    const qsizetype k = doc->findKey(doc->sections[s], key);
    return k < 0 ? nullptr : &doc->keys[k];
}

bool writable(const ProfileFile::Write &w)
{
    for (const QString *text : {&w.section, &w.key, &w.value}) {
        if (text->contains(u'\r') || text->contains(u'\n'))
            return false;
    }
    const QStringView key = trimBlanks(w.key);
    QString line = key.toString();
    line += u'=';
    line += w.value;
    const Parsed parsed = parseLine(line);
    return parsed.kind == Kind::Key && parsed.name == key;
}

QByteArray applyWrites(const Document &doc, const QList<ProfileFile::Write> &writes)
{
    Edit edit(doc);
    for (const ProfileFile::Write &w : writes)
        edit.apply(w);
    return edit.bytes();
}

} // namespace ProfileText

#include "core/common/ProfileLines.h"
#include "core/common/ProfileText.h"
#include "core/common/TextCodec.h"

#include <algorithm>

using namespace ProfileLines;

namespace ProfileText {

namespace {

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

bool isWide(Storage storage)
{
    return storage == Storage::Utf16LE || storage == Storage::Utf16BE;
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
        , m_crlf(inStorage(QStringLiteral("\r\n")))
    { }

    void apply(const ProfileWrite &w)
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
                    out += m_crlf;
                appendKeys(out, *m_added.constFind(s));
            }
        }
        for (qsizetype s = m_doc.sections.size(); s < m_sectionCount; ++s) {
            if (out.size() > m_doc.bomLength && !endsWithBreak(out))
                out += m_crlf;
            const Added &added = *m_added.constFind(s);
            out += added.header + m_crlf;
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

    void appendKeys(QByteArray &out, const Added &added) const
    {
        for (const NewLine &line : added.keys)
            out += line.bytes + m_crlf;
    }

    QByteArray inStorage(const QString &text) const
    {
        return isWide(m_doc.storage) ? TextCodec::toUtf16(text, m_doc.storage == Storage::Utf16BE)
                                     : text.toLatin1();
    }

    bool endsWithBreak(const QByteArray &out) const
    {
        return out.endsWith(inStorage(QStringLiteral("\n"))) || out.endsWith(inStorage(QStringLiteral("\r")));
    }

    void replaceKey(const Key &key, const QString &value)
    {
        const auto replaced = m_replaced.constFind(key.line);
        const bool again = replaced != m_replaced.cend();
        // A value over the limit was never read, so any value replaces it.
        if ((again || !key.oversized) && (again ? valueAsRead(replaced->value) : m_doc.value(key)) == value)
            return;
        // The text up to the '=' stays as it is, so the key keeps its spelling.
        const QString text = m_doc.lineText(key.line);
        NewLine changed;
        changed.value = value;
        encode(text.left(parseLine(text).equalsPos + 1) + value, changed);
        forget(again ? replaced->encoding : m_doc.lines[key.line].encoding);
        m_replaced.insert(key.line, changed);
    }

    // The file's own encoding (as it is before this line changes): UTF-16 in a UTF-16 file;
    // else Windows-1252 while its non-ASCII lines all are and the text fits, else UTF-8.
    // Windows-1252 bytes that would pass for UTF-8 are written as UTF-8, so that the line reads
    // back as written.
    void encode(const QString &text, NewLine &line)
    {
        if (isWide(m_doc.storage)) {
            line.bytes = inStorage(text);
            line.encoding = Encoding::Utf16;
            return;
        }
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
    QByteArray m_crlf; // a line break as the file stores it
    QHash<qsizetype, NewLine> m_replaced; // line -> its new text
    QHash<qsizetype, Added> m_added; // section -> its new keys
};

} // namespace

bool writable(const ProfileWrite &w)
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

QByteArray applyWrites(const Document &doc, const QList<ProfileWrite> &writes)
{
    Edit edit(doc);
    for (const ProfileWrite &w : writes)
        edit.apply(w);
    return edit.bytes();
}

} // namespace ProfileText

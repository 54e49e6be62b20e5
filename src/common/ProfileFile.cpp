#include "common/ProfileFile.h"

#include "common/AppError.h"
#include "common/FileAttributes.h"
#include "common/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>

#include <limits>
#include <optional>

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");
const QString crlf = QStringLiteral("\r\n");

// The file as text. Offsets of lines are offsets into `text`.
struct Contents
{
    bool exists = false;
    bool hasBom = false;
    QString text;
};

// A UTF-8 file is decoded as it is; anything else is taken as Windows-1252.
Contents decode(const QByteArray &bytes)
{
    Contents contents;
    contents.exists = true;
    contents.hasBom = bytes.startsWith(utf8Bom);
    const QByteArray bodyBytes = contents.hasBom ? bytes.sliced(utf8Bom.size()) : bytes;
    if (TextCodec::isValidUtf8(bodyBytes)) {
        // Keep a second BOM as text so that a rewrite gives the same bytes back.
        QStringDecoder decoder(
            QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        contents.text = decoder.decode(bodyBytes);
    } else {
        contents.text = TextCodec::fromWindows1252(bodyBytes);
    }
    return contents;
}

Contents load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decode(file.readAll());
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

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

char16_t foldAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c;
}

// Names compare without regard to the case of ASCII letters; everything else exactly.
bool sameName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i].unicode()) != foldAscii(b[i].unicode()))
            return false;
    }
    return true;
}

struct Line
{
    qsizetype begin = 0;
    qsizetype length = 0; // without the line break
    qsizetype breakLength = 0; // 0 on a last line without a line break
};

// Lines end with CR LF, LF or a lone CR.
class LineSplitter
{
public:
    explicit LineSplitter(QStringView text)
        : m_text(text)
    { }

    bool next(Line &line)
    {
        const qsizetype size = m_text.size();
        if (m_pos >= size)
            return false;
        const QChar *data = m_text.data();
        qsizetype end = m_pos;
        while (end < size && data[end] != u'\n' && data[end] != u'\r')
            ++end;
        line.begin = m_pos;
        line.length = end - m_pos;
        line.breakLength = 0;
        if (end < size) {
            line.breakLength = (data[end] == u'\r' && end + 1 < size && data[end + 1] == u'\n') ? 2 : 1;
        }
        m_pos = end + line.breakLength;
        return true;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

enum class Kind
{
    Other,
    Comment,
    Section,
    Key
};

struct Parsed
{
    Kind kind = Kind::Other;
    QStringView name; // section or key name, trimmed
    qsizetype equalsPos = -1; // position of the '=' of a key line within the line
};

Parsed parseLine(QStringView line)
{
    Parsed parsed;
    qsizetype start = 0;
    while (start < line.size() && isBlank(line[start]))
        ++start;
    if (start == line.size())
        return parsed;
    if (line[start] == u';') {
        parsed.kind = Kind::Comment;
        return parsed;
    }
    if (line[start] == u'[') {
        // The name runs to the last ']', so names may hold brackets themselves.
        const qsizetype close = line.lastIndexOf(u']');
        if (close > start) {
            parsed.kind = Kind::Section;
            parsed.name = trimBlanks(line.sliced(start + 1, close - start - 1));
            return parsed;
        }
    }
    const qsizetype equals = line.indexOf(u'=', start);
    if (equals >= 0) {
        parsed.kind = Kind::Key;
        parsed.name = trimBlanks(line.sliced(start, equals - start));
        parsed.equalsPos = equals;
    }
    return parsed;
}

// Where a key is, or where it would go, in the current text.
struct Location
{
    bool sectionFound = false;
    bool keyFound = false;
    Line keyLine; // the key's line when found
    Parsed keyParsed;
    Line insertAfter; // the section's last key line, or its header when it has none
};

// The first section of that name wins, and within it the first key of that name. Key lines
// before the first header make up the section with the empty name.
Location locate(QStringView text, QStringView section, QStringView key)
{
    Location loc;
    LineSplitter lines(text);
    Line line;
    bool inTarget = section.isEmpty();
    bool beforeFirstHeader = true;
    while (lines.next(line)) {
        const QStringView content = text.sliced(line.begin, line.length);
        const Parsed parsed = parseLine(content);
        if (parsed.kind == Kind::Section) {
            if (inTarget && loc.sectionFound)
                break; // the target section ends here
            beforeFirstHeader = false;
            inTarget = sameName(parsed.name, section);
            if (inTarget) {
                loc.sectionFound = true;
                loc.insertAfter = line;
            }
            continue;
        }
        if (!inTarget || parsed.kind != Kind::Key)
            continue;
        if (beforeFirstHeader)
            loc.sectionFound = true;
        loc.insertAfter = line;
        if (sameName(parsed.name, key)) {
            loc.keyFound = true;
            loc.keyLine = line;
            loc.keyParsed = parsed;
            break;
        }
    }
    return loc;
}

std::optional<QString> readValue(const QString &path, const QString &section, const QString &key)
{
    const Contents contents = load(path);
    if (!contents.exists)
        return std::nullopt;
    const QStringView text(contents.text);
    const Location loc = locate(text, trimBlanks(section), trimBlanks(key));
    if (!loc.keyFound)
        return std::nullopt;
    const QStringView line = text.sliced(loc.keyLine.begin, loc.keyLine.length);
    QStringView value = trimBlanks(line.sliced(loc.keyParsed.equalsPos + 1));
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.toString();
}

// An optional sign and decimal digits, nothing else; out of range counts as not a number.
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

// Follows symbolic links to the file that is really written.
QFileInfo finalTarget(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info;
}

} // namespace

ProfileFile::ProfileFile(const QString &path)
    : m_path(path)
{ }

QString ProfileFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return readValue(m_path, section, key).value_or(defaultValue);
}

int ProfileFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const std::optional<QString> value = readValue(m_path, section, key);
    if (!value)
        return defaultValue;
    return parseInteger(*value).value_or(defaultValue);
}

bool ProfileFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

namespace {

struct WriteTarget
{
    QFileInfo info;
    Contents contents;
};

// Checks that the file may be written and reads what it holds now.
WriteTarget openForWrite(const QString &path)
{
    WriteTarget target{finalTarget(path), {}};
    const QFileInfo &info = target.info;
    if (!info.dir().exists()
        || (info.exists() && (info.isDir() || FileAttributes::isReadOnly(info.filePath()))))
        throw AppError::unableToWrite(path);
    if (info.exists()) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            throw AppError::unableToWrite(path);
        target.contents = decode(file.readAll());
    }
    return target;
}

void save(const QString &path, const WriteTarget &target)
{
    QByteArray bytes;
    if (target.contents.hasBom)
        bytes = utf8Bom;
    bytes += target.contents.text.toUtf8();

    QSaveFile file(target.info.filePath());
    // Writing in place loses atomicity; allow it only where a file beside it cannot be made.
    if (target.info.exists() && !QFileInfo(target.info.absolutePath()).isWritable())
        file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw AppError::unableToWrite(path);
}

QString foldedName(QStringView name)
{
    QString folded = name.toString();
    for (QChar &c : folded)
        c = QChar(foldAscii(c.unicode()));
    return folded;
}

} // namespace

void ProfileFile::writeString(const QString &section, const QString &key, const QString &value)
{
    WriteTarget target = openForWrite(m_path);
    const QStringView sectionName = trimBlanks(section);
    const QStringView keyName = trimBlanks(key);
    QString &text = target.contents.text;
    const Location loc = locate(text, sectionName, keyName);

    if (loc.keyFound) {
        // Keep everything up to the '=' as it stands, so the key keeps its spelling.
        const qsizetype valueBegin = loc.keyLine.begin + loc.keyParsed.equalsPos + 1;
        const qsizetype valueLength = loc.keyLine.length - loc.keyParsed.equalsPos - 1;
        if (QStringView(text).sliced(valueBegin, valueLength) == value)
            return;
        text.replace(valueBegin, valueLength, value);
    } else {
        const QString keyLine = keyName.toString() + u'=' + value + crlf;
        if (loc.sectionFound) {
            qsizetype insertAt = loc.insertAfter.begin + loc.insertAfter.length + loc.insertAfter.breakLength;
            if (loc.insertAfter.breakLength == 0) {
                text.insert(insertAt, crlf);
                insertAt += crlf.size();
            }
            text.insert(insertAt, keyLine);
        } else {
            if (!text.isEmpty() && !text.endsWith(u'\n') && !text.endsWith(u'\r'))
                text += crlf;
            text += u'[' + sectionName.toString() + u']' + crlf + keyLine;
        }
    }
    save(m_path, target);
}

void ProfileFile::writeStrings(const QList<Write> &writes)
{
    if (writes.isEmpty())
        return;
    WriteTarget target = openForWrite(m_path);
    const QString &text = target.contents.text;

    // One pass over the file finds every section and key, the first ones winning, and the
    // line after which a section's new keys go; then all writes apply as if made one by one.
    struct Section
    {
        qsizetype anchor = -1; // -1 for a section that is not in the file yet
        QString name;
        QHash<QString, qsizetype> keys; // folded key -> line
        QList<std::pair<QString, QString>> added; // new keys in order of first write
        QHash<QString, qsizetype> addedIndex;
    };
    QList<Line> lines;
    QList<Parsed> parsed;
    QHash<QString, qsizetype> sectionIndex;
    QList<Section> sections;
    LineSplitter splitter(text);
    Line line;
    qsizetype current = -1;
    bool beforeFirstHeader = true;
    while (splitter.next(line)) {
        const qsizetype i = lines.size();
        lines << line;
        parsed << parseLine(QStringView(text).sliced(line.begin, line.length));
        const Parsed &p = parsed.last();
        if (p.kind == Kind::Section) {
            beforeFirstHeader = false;
            const QString folded = foldedName(p.name);
            current = -1; // a later duplicate is never reached
            if (!sectionIndex.contains(folded)) {
                current = sections.size();
                sectionIndex.insert(folded, current);
                sections.append(Section{i, p.name.toString(), {}, {}, {}});
            }
        } else if (p.kind == Kind::Key) {
            if (beforeFirstHeader && current < 0) {
                // Key lines before the first header make up the section with the empty name.
                current = sections.size();
                sectionIndex.insert(QString(), current);
                sections.append(Section{i, QString(), {}, {}, {}});
            }
            if (current >= 0) {
                sections[current].anchor = i;
                const QString folded = foldedName(p.name);
                if (!sections[current].keys.contains(folded))
                    sections[current].keys.insert(folded, i);
            }
        }
    }

    QHash<qsizetype, QString> replaced; // line -> new value
    bool changed = false;
    for (const Write &w : writes) {
        const QStringView sectionName = trimBlanks(w.section);
        const QStringView keyName = trimBlanks(w.key);
        const QString foldedSection = foldedName(sectionName);
        qsizetype index = sectionIndex.value(foldedSection, -1);
        if (index < 0) {
            index = sections.size();
            sectionIndex.insert(foldedSection, index);
            sections.append(Section{-1, sectionName.toString(), {}, {}, {}});
        }
        Section &section = sections[index];
        const QString foldedKey = foldedName(keyName);
        if (const qsizetype at = section.keys.value(foldedKey, -1); at >= 0) {
            const Line &l = lines[at];
            const QString current = replaced.contains(at)
                ? replaced.value(at)
                : text.mid(l.begin + parsed[at].equalsPos + 1, l.length - parsed[at].equalsPos - 1);
            if (current != w.value) {
                replaced.insert(at, w.value);
                changed = true;
            }
        } else if (const qsizetype added = section.addedIndex.value(foldedKey, -1); added >= 0) {
            if (section.added[added].second != w.value) {
                section.added[added].second = w.value;
                changed = true;
            }
        } else {
            section.addedIndex.insert(foldedKey, section.added.size());
            section.added.append({keyName.toString(), w.value});
            changed = true;
        }
    }
    if (!changed)
        return;

    QHash<qsizetype, qsizetype> insertsAfter; // line -> section whose new keys follow it
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (sections[i].anchor >= 0 && !sections[i].added.isEmpty())
            insertsAfter.insert(sections[i].anchor, i);
    }
    QString out;
    out.reserve(text.size() + 64 * writes.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line &l = lines[i];
        if (replaced.contains(i)) {
            // Keep everything up to the '=' as it stands, so the key keeps its spelling.
            out += QStringView(text).sliced(l.begin, parsed[i].equalsPos + 1);
            out += replaced.value(i);
        } else {
            out += QStringView(text).sliced(l.begin, l.length);
        }
        out += QStringView(text).sliced(l.begin + l.length, l.breakLength);
        if (const qsizetype s = insertsAfter.value(i, -1); s >= 0) {
            if (l.breakLength == 0)
                out += crlf;
            for (const auto &[key, value] : std::as_const(sections[s].added))
                out += key + u'=' + value + crlf;
        }
    }
    for (const Section &section : std::as_const(sections)) {
        if (section.anchor >= 0 || section.added.isEmpty())
            continue;
        if (!out.isEmpty() && !out.endsWith(u'\n') && !out.endsWith(u'\r'))
            out += crlf;
        out += u'[' + section.name + u']' + crlf;
        for (const auto &[key, value] : section.added)
            out += key + u'=' + value + crlf;
    }
    target.contents.text = out;
    save(m_path, target);
}

void ProfileFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void ProfileFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

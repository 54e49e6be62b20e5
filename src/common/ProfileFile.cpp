#include "common/ProfileFile.h"

#include "common/AppError.h"
#include "common/AtomicFile.h"
#include "common/FileAttributes.h"
#include "common/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");
const QByteArray crlf("\r\n");

// Another instance writing the same file holds its lock for milliseconds; one that died
// leaves a lock that QLockFile takes over at once, one that hangs one older than this.
constexpr int lockWaitMs = 5000;
constexpr int staleLockMs = 4000;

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

// Windows drops the trailing blanks of a default it returns.
QString defaultAsRead(const QString &defaultValue)
{
    qsizetype end = defaultValue.size();
    while (end > 0 && isBlank(defaultValue[end - 1]))
        --end;
    return defaultValue.left(end);
}

// Names compare without regard to the case of ASCII letters; everything else exactly.
QString foldedName(QStringView name)
{
    QString folded = name.toString();
    for (QChar &c : folded) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() - u'A' + u'a');
    }
    return folded;
}

// A value as a read returns it: up to a NUL, trimmed, then one pair of quotes removed.
QString valueAsRead(QStringView raw)
{
    if (const qsizetype nul = raw.indexOf(QChar(0)); nul >= 0)
        raw = raw.first(nul);
    QStringView value = trimBlanks(raw);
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

// Non-ASCII lines decide which encoding a changed line takes.
enum class Encoding
{
    Ascii,
    Utf8,
    Windows1252
};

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

struct Line
{
    qsizetype begin = 0; // byte offset in the file
    qsizetype length = 0; // without the line break
    qsizetype breakLength = 0; // CR LF, LF, a lone CR, or 0 on a last line without one
    Encoding encoding = Encoding::Ascii;
};

struct Key
{
    qsizetype line = 0;
    QString name;
    QString value; // as a read returns it
};

struct Section
{
    QString name;
    qsizetype anchor = -1; // new keys go after this line: the last key line, else the header
    QList<Key> keys; // the first key of each name, in file order
    QHash<QString, qsizetype> keyIndex; // folded name -> keys
};

// A parsed file. Lines keep their bytes: a write copies every line it does not change.
struct Document
{
    QByteArray bytes;
    qsizetype bomLength = 0;
    QList<Line> lines;
    // The first section of a name wins; key lines before the first header make up the section
    // with the empty name.
    QList<Section> sections;
    QHash<QString, qsizetype> sectionIndex; // folded name -> sections
    qsizetype utf8Lines = 0; // non-ASCII lines that are valid UTF-8
    qsizetype windows1252Lines = 0; // lines that are not
};

std::shared_ptr<const Document> parse(QByteArray bytes)
{
    auto doc = std::make_shared<Document>();
    doc->bytes = std::move(bytes);
    const QByteArray &data = doc->bytes;
    doc->bomLength = data.startsWith(utf8Bom) ? utf8Bom.size() : 0;

    qsizetype current = -1;
    bool beforeFirstHeader = true;
    qsizetype pos = doc->bomLength;
    const qsizetype size = data.size();
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && data[end] != '\n' && data[end] != '\r')
            ++end;
        Line line{pos, end - pos, 0, Encoding::Ascii};
        if (end < size)
            line.breakLength = (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ? 2 : 1;
        pos = end + line.breakLength;

        const QString text = decodeLine(QByteArrayView(data).sliced(line.begin, line.length), line.encoding);
        if (line.encoding == Encoding::Utf8)
            ++doc->utf8Lines;
        else if (line.encoding == Encoding::Windows1252)
            ++doc->windows1252Lines;
        const qsizetype index = doc->lines.size();
        doc->lines.append(line);

        const Parsed parsed = parseLine(text);
        if (parsed.kind == Kind::Section) {
            beforeFirstHeader = false;
            const QString folded = foldedName(parsed.name);
            current = -1; // the keys of a later duplicate are never reached
            if (!doc->sectionIndex.contains(folded)) {
                current = doc->sections.size();
                doc->sectionIndex.insert(folded, current);
                doc->sections.append(Section{parsed.name.toString(), index, {}, {}});
            }
        } else if (parsed.kind == Kind::Key) {
            if (beforeFirstHeader && current < 0) {
                current = doc->sections.size();
                doc->sectionIndex.insert(QString(), current);
                doc->sections.append(Section{QString(), index, {}, {}});
            }
            if (current >= 0) {
                Section &section = doc->sections[current];
                section.anchor = index;
                const QString folded = foldedName(parsed.name);
                if (!section.keyIndex.contains(folded)) {
                    section.keyIndex.insert(folded, section.keys.size());
                    section.keys.append(Key{index, parsed.name.toString(),
                        valueAsRead(QStringView(text).sliced(parsed.equalsPos + 1))});
                }
            }
        }
    }
    return doc;
}

// What tells one state of a file from another. Only a file that has not changed for a few
// seconds is kept parsed: a later change then always moves its modification time, even on a
// file system whose clock is coarse (seconds, or a timer tick).
struct Stamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified = {};

    static Stamp of(const struct stat &info)
    {
        return Stamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
    }
    bool operator==(const Stamp &other) const
    {
        return device == other.device && inode == other.inode && size == other.size
            && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
    bool settled() const
    {
        struct timespec now;
        ::clock_gettime(CLOCK_REALTIME, &now);
        return modified.tv_sec < now.tv_sec - 3;
    }
};

struct CachedDocument
{
    Stamp stamp;
    std::shared_ptr<const Document> doc;
};

// The parsed copies, by path. A handful of files are read over and over (settings, titles,
// codes); anything beyond that just starts the cache again.
struct Cache
{
    QMutex mutex;
    QHash<QString, CachedDocument> documents;
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

void dropCached(const QString &path)
{
    Cache &c = cache();
    const QMutexLocker locker(&c.mutex);
    c.documents.remove(path);
}

struct Loaded
{
    enum Status
    {
        Missing,
        Unreadable,
        Read
    };
    Status status = Missing;
    std::shared_ptr<const Document> doc; // set when Read
};

Loaded load(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::stat(name.constData(), &info) != 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        dropCached(path);
        return {missing ? Loaded::Missing : Loaded::Unreadable, {}};
    }
    if (S_ISDIR(info.st_mode))
        return {Loaded::Unreadable, {}};
    {
        Cache &c = cache();
        const QMutexLocker locker(&c.mutex);
        const auto found = c.documents.constFind(path);
        if (found != c.documents.cend() && found->stamp == Stamp::of(info))
            return {Loaded::Read, found->doc};
    }

    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {errno == ENOENT ? Loaded::Missing : Loaded::Unreadable, {}};
    struct stat before;
    struct stat after;
    QByteArray bytes;
    bool ok = ::fstat(fd, &before) == 0;
    if (ok) {
        bytes.reserve(qsizetype(before.st_size));
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            bytes.append(buffer, n);
        }
    }
    ok = ok && ::fstat(fd, &after) == 0;
    ::close(fd);
    if (!ok)
        return {Loaded::Unreadable, {}};

    std::shared_ptr<const Document> doc = parse(std::move(bytes));
    const Stamp stamp = Stamp::of(before);
    Cache &c = cache();
    const QMutexLocker locker(&c.mutex);
    // Kept only when nothing changed while it was read.
    if (stamp == Stamp::of(after) && doc->bytes.size() == qsizetype(stamp.size) && stamp.settled()) {
        if (c.documents.size() >= 16)
            c.documents.clear();
        c.documents.insert(path, CachedDocument{stamp, doc});
    } else {
        c.documents.remove(path);
    }
    return {Loaded::Read, doc};
}

const Key *findKey(const Document *doc, const QString &section, const QString &key)
{
    if (!doc)
        return nullptr;
    const qsizetype s = doc->sectionIndex.value(foldedName(trimBlanks(section)), -1);
    if (s < 0)
        return nullptr;
    const Section &found = doc->sections[s];
    const qsizetype k = found.keyIndex.value(foldedName(trimBlanks(key)), -1);
    return k < 0 ? nullptr : &found.keys[k];
}

// Whether a write's lines read back as written: no line break in any part, and a key that
// reads as itself, not as a header, a comment or another key.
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
            if (const qsizetype k = section.keyIndex.value(foldedKey, -1); k >= 0) {
                replaceKey(section.keys[k], w.value);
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
        if ((again ? valueAsRead(replaced->value) : key.value) == value)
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

// The new bytes of a file after the writes, or nothing when the file would not change.
std::optional<QByteArray> applyWrites(const Loaded &loaded, const QList<ProfileFile::Write> &writes)
{
    static const Document empty;
    const Document &doc = loaded.doc ? *loaded.doc : empty;
    // Writes that leave every key reading as it does now change nothing; rebuilding a large
    // file only to compare it would cost milliseconds (the code editor does this at each selection).
    const auto unchanged = [&doc](const ProfileFile::Write &w) {
        const Key *found = findKey(&doc, w.section, w.key);
        return found && found->value == w.value;
    };
    if (loaded.status == Loaded::Read && std::all_of(writes.cbegin(), writes.cend(), unchanged))
        return std::nullopt;
    Edit edit(doc);
    for (const ProfileFile::Write &w : writes)
        edit.apply(w);
    QByteArray bytes = edit.bytes();
    if (loaded.status == Loaded::Read && bytes == doc.bytes)
        return std::nullopt;
    return bytes;
}

} // namespace

bool ProfileSection::contains(const QString &key) const
{
    return find(key) != nullptr;
}

const QString *ProfileSection::find(const QString &key) const
{
    const qsizetype i = m_index.value(foldedName(trimBlanks(key)), -1);
    return i < 0 ? nullptr : &m_entries[i].second;
}

QString ProfileSection::readString(const QString &key, const QString &defaultValue) const
{
    const QString *value = find(key);
    return value ? *value : defaultAsRead(defaultValue);
}

int ProfileSection::readInteger(const QString &key, int defaultValue) const
{
    const QString *value = find(key);
    return value ? parseInteger(*value).value_or(defaultValue) : defaultValue;
}

bool ProfileSection::readBool(const QString &key, bool defaultValue) const
{
    return readInteger(key, defaultValue ? 1 : 0) != 0;
}

ProfileFile::ProfileFile(const QString &path)
    : m_path(path)
{ }

QString ProfileFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Loaded loaded = load(m_path);
    const Key *found = findKey(loaded.doc.get(), section, key);
    return found ? found->value : defaultAsRead(defaultValue);
}

int ProfileFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const Loaded loaded = load(m_path);
    const Key *found = findKey(loaded.doc.get(), section, key);
    return found ? parseInteger(found->value).value_or(defaultValue) : defaultValue;
}

bool ProfileFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

ProfileSection ProfileFile::readSection(const QString &section) const
{
    ProfileSection result;
    const Loaded loaded = load(m_path);
    if (!loaded.doc)
        return result;
    const qsizetype s = loaded.doc->sectionIndex.value(foldedName(trimBlanks(section)), -1);
    if (s < 0)
        return result;
    for (const Key &key : loaded.doc->sections[s].keys) {
        result.m_index.insert(foldedName(key.name), result.m_entries.size());
        result.m_entries.append({key.name, key.value});
    }
    return result;
}

void ProfileFile::writeString(const QString &section, const QString &key, const QString &value)
{
    writeStrings({Write{section, key, value}});
}

void ProfileFile::writeStrings(const QList<Write> &writes)
{
    if (writes.isEmpty())
        return;
    for (const Write &w : writes) {
        if (!writable(w))
            throw AppError::unableToWrite(m_path);
    }
    // Writes that change nothing take no lock and raise no error, even on a read-only file.
    const Loaded seen = load(m_path);
    if (seen.status == Loaded::Unreadable)
        throw AppError::unableToWrite(m_path);
    std::optional<QByteArray> bytes = applyWrites(seen, writes);
    if (!bytes)
        return;

    const QString target = AtomicFile::finalPath(m_path);
    const QFileInfo info(target);
    if (target.isEmpty() || !info.dir().exists() || info.isDir() || FileAttributes::isReadOnly(target))
        throw AppError::unableToWrite(m_path);
    // Read, change and replace the file under a lock, so two instances lose no write.
    QLockFile lock(target + QStringLiteral(".lock"));
    lock.setStaleLockTime(staleLockMs);
    if (!lock.tryLock(lockWaitMs))
        throw AppError::unableToWrite(m_path);
    const Loaded current = load(m_path);
    if (current.status == Loaded::Unreadable)
        throw AppError::unableToWrite(m_path);
    if (current.status != seen.status || current.doc != seen.doc)
        bytes = applyWrites(current, writes);
    if (!bytes)
        return;
    if (!AtomicFile::writeFile(target, *bytes))
        throw AppError::unableToWrite(m_path);
    dropCached(m_path);
}

void ProfileFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void ProfileFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

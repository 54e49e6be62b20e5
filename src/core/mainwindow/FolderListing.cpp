#include "core/mainwindow/FolderListing.h"

#include "core/common/NativeNames.h"
#include "core/common/TextCodec.h"
#include "core/common/Wildcard.h"

#include <QDir>
#include <algorithm>

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace {

char16_t upper(char16_t c)
{
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? char16_t(c - 0x20) : c;
    return char16_t(QChar::toUpper(char32_t(c)));
}

// Order of two names by their characters in upper case from the one at `from` on, then by length;
// `tie` when they are equal.
bool lessFrom(qsizetype from, QStringView x, QStringView y, bool tie)
{
    for (qsizetype k = from; k < x.size() && k < y.size(); ++k) {
        const char16_t cx = upper(x[k].unicode()), cy = upper(y[k].unicode());
        if (cx != cy)
            return cx < cy;
    }
    if (x.size() != y.size())
        return x.size() < y.size();
    return tie;
}

// One pattern of the mask, ready to match many names. "*" followed by plain ASCII text (as
// "*.gb") is matched on the name's bytes, comparing only the end; anything else goes through
// the general matcher on the shown name.
struct Pattern
{
    enum class Kind
    {
        All,
        Suffix,
        General
    };
    Kind kind = Kind::General;
    QByteArray suffix; // lower case
    QString text;

    explicit Pattern(const QString &pattern)
        : text(pattern)
    {
        if (pattern == u"*.*") {
            kind = Kind::All;
            return;
        }
        if (!pattern.startsWith(u'*'))
            return;
        for (qsizetype i = 1; i < pattern.size(); ++i) {
            const char16_t c = pattern[i].unicode();
            if (c >= 0x80 || c == u'*' || c == u'?')
                return;
            suffix += char(c >= u'A' && c <= u'Z' ? c + 0x20 : c);
        }
        kind = Kind::Suffix;
    }

    bool matches(const char *name, size_t length, const QString &shown) const
    {
        switch (kind) {
        case Kind::All:
            return true;
        case Kind::Suffix: {
            if (length < size_t(suffix.size()))
                return false;
            const char *end = name + length - suffix.size();
            for (qsizetype i = 0; i < suffix.size(); ++i) {
                const char c = end[i];
                if ((c >= 'A' && c <= 'Z' ? char(c + 0x20) : c) != suffix[i])
                    return false;
            }
            return true;
        }
        case Kind::General:
            return Wildcard::matches(shown, text);
        }
        return false;
    }
};

} // namespace

QString FolderListing::folderText(const QString &path)
{
    if (!QDir::isAbsolutePath(path))
        return {};
    QString folder = QDir::cleanPath(path);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

bool FolderListing::nameLess(QStringView x, QStringView y)
{
    return lessFrom(0, x, y, false);
}

QString FolderListing::shownName(const Entry &e) const
{
    return e.escaped ? NativeNames::displayText(name(e)) : name(e).toString();
}

FolderListing FolderListing::read(const QString &path, const QString &mask, bool includesHidden)
{
    FolderListing reading;
    reading.folder = folderText(path);
    reading.mask = mask;
    reading.includesHidden = includesHidden;
    std::vector<Entry> &entries = reading.entries;
    QString &names = reading.names;
    std::vector<Pattern> patterns;
    bool general = false;
    for (const QString &raw : mask.split(u';', Qt::SkipEmptyParts)) {
        const QString pattern = raw.trimmed();
        if (pattern.isEmpty())
            continue;
        patterns.emplace_back(pattern);
        general = general || patterns.back().kind == Pattern::Kind::General;
    }
    if (patterns.empty() || reading.folder.isEmpty())
        return reading;
    DIR *dir = ::opendir(NativeNames::encode(reading.folder).constData());
    if (!dir)
        return reading;
    const int dirFd = ::dirfd(dir);
    struct stat folderStatus;
    if (::fstat(dirFd, &folderStatus) == 0) {
        // A folder's size on disk tells roughly how many names it holds.
        const auto guess = size_t(std::clamp<qint64>(folderStatus.st_size / 32, 64, 1 << 20));
        entries.reserve(guess);
        names.reserve(qsizetype(guess) * 24);
    }

    // One pass over the folder; a file that several patterns match is listed once for each, as
    // a search per pattern would list it.
    QString shown;
    while (const dirent *file = ::readdir(dir)) {
        const char *bytes = file->d_name;
        const size_t length = std::strlen(bytes);
        if (bytes[0] == '.') {
            if (length == 1 || (length == 2 && bytes[1] == '.') || !includesHidden)
                continue;
        }
        bool decoded = false;
        bool escaped = false;
        QString name;
        const auto decode = [&] {
            if (decoded)
                return;
            decoded = true;
            const QByteArrayView view(bytes, qsizetype(length));
            name = TextCodec::isAscii(view) ? QString::fromLatin1(view) : NativeNames::decode(view);
            escaped = NativeNames::hasEscapes(name);
            shown = escaped ? NativeNames::displayText(name) : name;
        };
        qsizetype stored = -1; // where the name went in names
        if (general)
            decode();
        bool isFile = false;
        bool typed = false;
        for (size_t i = 0; i < patterns.size(); ++i) {
            if (!patterns[i].matches(bytes, length, shown))
                continue;
            // Only files are listed, never folders (a link to a file counts).
            if (!typed) {
                typed = true;
                if (file->d_type == DT_REG) {
                    isFile = true;
                } else if (file->d_type == DT_LNK || file->d_type == DT_UNKNOWN) {
                    struct stat st;
                    isFile = ::fstatat(dirFd, bytes, &st, 0) == 0 && S_ISREG(st.st_mode);
                }
            }
            if (!isFile)
                break;
            decode();
            if (stored < 0) {
                stored = names.size();
                names += name;
            }
            Entry entry{{0, 0}, quint32(stored), quint32(name.size()), quint32(i), escaped};
            for (qsizetype k = 0; k < 8 && k < shown.size(); ++k)
                entry.key[k / 4] |= quint64(upper(shown[k].unicode())) << (48 - 16 * (k % 4));
            entries.push_back(entry);
        }
    }
    ::closedir(dir);

    // By the shown name in upper case; equal names keep the order of the patterns and of the folder.
    std::stable_sort(entries.begin(), entries.end(), [&reading](const Entry &a, const Entry &b) {
        if (a.key[0] != b.key[0])
            return a.key[0] < b.key[0];
        if (a.key[1] != b.key[1])
            return a.key[1] < b.key[1];
        // (An escaped name may read longer than it is.)
        if (a.length > 8 || b.length > 8 || a.escaped || b.escaped) {
            if (!a.escaped && !b.escaped)
                return lessFrom(8, reading.name(a), reading.name(b), a.pattern < b.pattern);
            return lessFrom(8, reading.shownName(a), reading.shownName(b), a.pattern < b.pattern);
        }
        return a.pattern < b.pattern;
    });
    return reading;
}

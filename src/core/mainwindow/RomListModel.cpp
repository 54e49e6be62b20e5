#include "core/mainwindow/RomListModel.h"

#include "core/common/Wildcard.h"

#include "core/common/NativeNames.h"
#include "core/common/TextCodec.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <algorithm>

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder of the list, absolute and ending with one separator.
QString folderText(const QString &path)
{
    QString folder = QDir(path).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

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

RomListModel::RomListModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

bool RomListModel::setFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString folder = folderText(path);
    // Folder names differ by case on this platform, so they compare exactly.
    if (folder == m_folder || !QFileInfo(folder).isDir())
        return false;
    m_folder = folder;
    if (m_followsCurrentDirectory)
        QDir::setCurrent(m_folder);
    fill();
    return true;
}

bool RomListModel::setMask(const QString &mask)
{
    if (mask == m_mask)
        return false;
    m_mask = mask;
    fill();
    return true;
}

void RomListModel::holdFills()
{
    m_held = true;
}

bool RomListModel::releaseFills()
{
    m_held = false;
    if (!m_outOfDate)
        return false;
    fill();
    return true;
}

void RomListModel::fill()
{
    if (m_held) {
        m_outOfDate = true;
        return;
    }
    m_outOfDate = false;
    beginResetModel();
    m_entries.clear();
    m_names.clear();
    if (!m_folder.isEmpty())
        readFolder();
    arrange();
    endResetModel();
    Q_EMIT changed();
}

void RomListModel::readFolder()
{
    Reading reading = read(m_folder, m_mask, m_includesHidden);
    m_entries = std::move(reading.entries);
    m_names = std::move(reading.names);
}

RomListModel::Reading RomListModel::read(const QString &path, const QString &mask, bool includesHidden)
{
    Reading reading;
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
    if (patterns.empty())
        return reading;
    DIR *dir = ::opendir(NativeNames::encode(folderText(path)).constData());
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
    const auto textOf = [&names](const Entry &e) { return QStringView(names).mid(e.offset, e.length); };
    const auto shownOf = [&textOf](const Entry &e) {
        return e.escaped ? NativeNames::displayText(textOf(e)) : textOf(e).toString();
    };
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry &a, const Entry &b) {
        if (a.key[0] != b.key[0])
            return a.key[0] < b.key[0];
        if (a.key[1] != b.key[1])
            return a.key[1] < b.key[1];
        // (An escaped name may read longer than it is.)
        if (a.length > 8 || b.length > 8 || a.escaped || b.escaped) {
            if (!a.escaped && !b.escaped)
                return lessFrom(8, textOf(a), textOf(b), a.pattern < b.pattern);
            const QString x = shownOf(a), y = shownOf(b);
            return lessFrom(8, x, y, a.pattern < b.pattern);
        }
        return a.pattern < b.pattern;
    });
    return reading;
}

void RomListModel::setShowsTitles(bool shows)
{
    if (shows == m_showsTitles)
        return;
    m_showsTitles = shows;
    beginResetModel();
    arrange();
    endResetModel();
    Q_EMIT changed();
}

void RomListModel::setFindText(const QString &text)
{
    if (text == m_findText)
        return;
    m_findText = text;
    beginResetModel();
    if (m_indexed || m_findText.isEmpty())
        applyFind();
    else
        arrange();
    endResetModel();
    Q_EMIT changed();
}

void RomListModel::refreshTitles()
{
    if (!m_showsTitles && !m_indexed)
        return;
    beginResetModel();
    arrange();
    endResetModel();
    Q_EMIT changed();
}

void RomListModel::arrange()
{
    m_titles.clear();
    m_order.clear();
    m_index.setEntries({});
    m_indexed = false;
    m_rows.clear();
    m_mapped = false;
    if (!m_showsTitles && m_findText.isEmpty())
        return;

    const size_t n = m_entries.size();
    QStringList names;
    names.reserve(qsizetype(n));
    for (const Entry &e : m_entries)
        names.append(displayNameOf(e));
    m_titles.resize(n);
    if (m_titlesOf) {
        QStringList titles = m_titlesOf(names);
        for (size_t i = 0; i < n && i < size_t(titles.size()); ++i)
            m_titles[i] = std::move(titles[qsizetype(i)]);
    }
    m_order.resize(n);
    for (size_t i = 0; i < n; ++i)
        m_order[i] = quint32(i);
    if (m_showsTitles) {
        // What is shown, in the file names' order rule; equal texts keep the file names' order.
        std::vector<QString> shown(n);
        for (size_t i = 0; i < n; ++i)
            shown[i] = m_titles[i].isEmpty() ? names[qsizetype(i)] : m_titles[i];
        std::stable_sort(m_order.begin(), m_order.end(),
            [&](quint32 a, quint32 b) { return lessFrom(0, shown[a], shown[b], false); });
    }
    if (!m_findText.isEmpty()) {
        QList<TextSearch::FoldedIndex::Entry> keys;
        keys.reserve(qsizetype(n));
        for (quint32 i : m_order)
            keys.append({names[qsizetype(i)], m_titles[i]});
        m_index.setEntries(keys);
        m_indexed = true;
    }
    applyFind();
}

void RomListModel::applyFind()
{
    m_mapped = m_showsTitles || !m_findText.isEmpty();
    if (!m_mapped) {
        m_rows.clear();
        return;
    }
    if (m_findText.isEmpty() || !m_indexed) {
        m_rows = m_order;
        return;
    }
    const QList<int> found = m_index.find(m_findText);
    m_rows.resize(size_t(found.size()));
    for (qsizetype k = 0; k < found.size(); ++k)
        m_rows[size_t(k)] = m_order[size_t(found[k])];
}

QString RomListModel::displayNameOf(const Entry &e) const
{
    return e.escaped ? NativeNames::displayText(nameView(e)) : nameView(e).toString();
}

QString RomListModel::name(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return nameView(entryAt(row)).toString();
}

QString RomListModel::displayName(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return displayNameOf(entryAt(row));
}

QString RomListModel::fullPath(int row) const
{
    if (row < 0 || row >= count())
        return {};
    QString path = m_folder;
    return path.append(nameView(entryAt(row)));
}

QByteArray RomListModel::nativePath(int row) const
{
    return NativeNames::encode(fullPath(row));
}

int RomListModel::rowOf(const QString &name) const
{
    for (int row = 0; row < count(); ++row) {
        if (nameView(entryAt(row)) == name)
            return row;
    }
    return -1;
}

QString RomListModel::detail(int row, int k) const
{
    if (row < 0 || row >= count())
        return {};
    struct stat st;
    const auto status = [&] { return ::stat(nativePath(row).constData(), &st) == 0; };
    switch (k) {
    case Size:
        return status() ? QLocale().formattedDataSize(qint64(st.st_size)) : QString();
    case TypeName:
        return QMimeDatabase().mimeTypeForFile(displayName(row), QMimeDatabase::MatchExtension).comment();
    case Modified:
        if (!status())
            return {};
        return QLocale().toString(
            QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000),
            QLocale::ShortFormat);
    case Attributes: {
        QString attributes;
        // Writable as Qt tells it: by the permission bits that apply to this user.
        if (status()) {
            const mode_t bit = st.st_uid == ::geteuid() ? S_IWUSR
                : st.st_gid == ::getegid()              ? S_IWGRP
                                                        : S_IWOTH;
            if (!(st.st_mode & bit))
                attributes += u'R';
        }
        if (name(row).startsWith(u'.'))
            attributes += u'H';
        return attributes + u'A';
    }
    case FullPath:
        return fullPath(row);
    case Kind:
        return QStringLiteral("file");
    default:
        return {};
    }
}

int RomListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant RomListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole && m_showsTitles) {
        const size_t entry = m_rows[size_t(index.row())];
        return m_titles[entry].isEmpty() ? displayNameOf(m_entries[entry]) : m_titles[entry];
    }
    // An in-place rename edits the file name, whatever the list shows.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return displayName(index.row());
    if (role == Qt::DecorationRole)
        return m_decoration;
    if (role == Qt::ToolTipRole) {
        // The whole name, which the narrow list may cut, and the catalogue's title when it has one
        // (unless the list shows the titles).
        const QString name = displayName(index.row());
        if (m_showsTitles)
            return name;
        const QString title = m_titlesOf ? m_titlesOf({name}).value(0) : QString();
        return title.isEmpty() ? name : name + u'\n' + title;
    }
    return {};
}

Qt::ItemFlags RomListModel::flags(const QModelIndex &index) const
{
    return QAbstractListModel::flags(index) | (index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

bool RomListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= count())
        return false;
    const QString newName = value.toString();
    if (newName != displayName(index.row()))
        Q_EMIT renameRequested(index.row(), newName);
    return false;
}

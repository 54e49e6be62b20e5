/*
 * Lists the files of one folder that match a mask of ";"-separated patterns, as a Qt list model.
 * setFolder and setMask store a normalized folder or a new mask and call fill, which reads the
 * directory once, keeps each name a pattern matches, pattern by pattern in mask order, and then
 * stable-sorts by upper-case name. data serves the names for display and editing. An edit never
 * renames anything: it emits renameRequested and returns false, so the shown name stays until the
 * list is filled again. detail reads size, type, date and attributes from the file each time it is
 * asked.
 */
#include "mainwindow/RomListModel.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <algorithm>

namespace {

// The folder of the list, absolute and ending with one separator.
QString folderText(const QString &path)
{
    // QDir drops a trailing separator and absolutePath resolves a relative path against the
    // current directory, so "roms" and "roms/" give the same text. Only the root keeps its "/",
    // which is why the check below is needed.
    QString folder = QDir(path).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace

RomListModel::RomListModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

bool RomListModel::setFolder(const QString &path)
{
    // An empty path would resolve to the current directory, so it is refused and the list stays as
    // it was.
    if (path.isEmpty())
        return false;
    const QString folder = folderText(path);
    // Folder names differ by case on this platform, so they compare exactly.
    if (folder == m_folder || !QFileInfo(folder).isDir())
        return false;
    // Only a new folder that exists is stored. The same folder returns false without a refill, so
    // a caller that wants a fresh read calls fill itself, as refrescar does.
    m_folder = folder;
    // The auxiliary list turns this off, so listing the temporary folder never moves the current
    // directory that launches and relative emulator names rely on.
    if (m_followsCurrentDirectory)
        QDir::setCurrent(m_folder);
    fill();
    return true;
}

bool RomListModel::setMask(const QString &mask)
{
    // An equal mask returns false and does not fill; listarTemporal relies on this and calls fill
    // itself in that case.
    if (mask == m_mask)
        return false;
    m_mask = mask;
    fill();
    return true;
}

bool RomListModel::matches(const QString &name, const QString &pattern)
{
    // "*.*" means every file, as in a Windows file search.
    if (pattern == u"*.*")
        return true;
    // Only "*" and "?" are special, as in a Windows file search; brackets are plain characters.
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    // This is a greedy match with backtracking to the last star: on a mismatch, that star takes
    // one more name character and matching restarts just after it. Example: "a.gbc" against "*.gb"
    // matches ".gb", has "c" left over, and backtracks until the name runs out with "." still
    // unmatched, so the result is false. "*.gb?" would match it.
    while (n < name.size()) {
        if (p < pattern.size()
            && (pattern[p] == u'?' || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "rom" matches "rom*".
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

void RomListModel::fill()
{
    // The reset wraps the whole refill, so views drop their rows before the names change.
    beginResetModel();
    m_names.clear();
    if (!m_folder.isEmpty()) {
        // One directory read; then one pass per pattern in the order written, as a search per
        // pattern would give. Hidden files count; folders never do.
        const QStringList files = QDir(m_folder).entryList(
            m_includesHidden ? QDir::Files | QDir::Hidden : QDir::Files, QDir::NoSort);
        // SkipEmptyParts and the trimmed check drop blank pieces such as those in ";;". A file
        // that two patterns match is listed twice, once for each pattern, e.g. "x.gb" under
        // "*.gb;*.*".
        const QStringList patterns = m_mask.split(u';', Qt::SkipEmptyParts);
        for (const QString &raw : patterns) {
            const QString pattern = raw.trimmed();
            if (pattern.isEmpty())
                continue;
            for (const QString &file : files) {
                if (matches(file, pattern))
                    m_names.push_back(file);
            }
        }
        // Each upper-case key is computed once per name. stable_sort keeps names with equal keys
        // in pattern-then-read order.
        std::vector<std::pair<QString, QString>> keyed;
        keyed.reserve(m_names.size());
        for (QString &n : m_names)
            keyed.emplace_back(n.toUpper(), std::move(n));
        std::stable_sort(
            keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        // keyed holds exactly m_names.size() pairs, so every moved-from slot is overwritten in
        // sorted order.
        for (size_t i = 0; i < keyed.size(); ++i)
            m_names[i] = std::move(keyed[i].second);
    }
    endResetModel();
    Q_EMIT changed();
}

QString RomListModel::name(int row) const
{
    // A row out of range gives an empty string instead of failing.
    if (row < 0 || row >= count())
        return {};
    return m_names[size_t(row)];
}

int RomListModel::rowOf(const QString &name) const
{
    // The comparison is exact and case-sensitive; with duplicate names the first row wins.
    const auto it = std::find(m_names.begin(), m_names.end(), name);
    return it == m_names.end() ? -1 : int(it - m_names.begin());
}

QString RomListModel::detail(int row, int k) const
{
    if (row < 0 || row >= count())
        return {};
    const QString path = fullPath(row);
    switch (k) {
    case Size:
        return QLocale().formattedDataSize(QFileInfo(path).size());
    case TypeName:
        return QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).comment();
    case Modified:
        return QLocale().toString(QFileInfo(path).lastModified(), QLocale::ShortFormat);
    case Attributes: {
        const QFileInfo info(path);
        QString attributes;
        // A file that is not writable gets R, a hidden one H, and A is always last; e.g. a
        // read-only hidden file gives "RHA" and a plain one "A".
        if (!info.isWritable())
            attributes += u'R';
        if (info.isHidden())
            attributes += u'H';
        return attributes + u'A';
    }
    case FullPath:
        return path;
    case Kind:
        return QStringLiteral("file");
    default:
        return {};
    }
}

int RomListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invalid root index has rows.
    return parent.isValid() ? 0 : count();
}

QVariant RomListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_names[size_t(index.row())];
    if (role == Qt::DecorationRole)
        return m_decoration;
    return {};
}

Qt::ItemFlags RomListModel::flags(const QModelIndex &index) const
{
    // Every valid row is editable, which lets the view open its in-place editor.
    return QAbstractListModel::flags(index) | (index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

bool RomListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= count())
        return false;
    // An unchanged name sends no request. Returning false in every case keeps the model as it is
    // until the rename handler refills it.
    const QString newName = value.toString();
    if (newName != name(index.row()))
        Q_EMIT renameRequested(index.row(), newName);
    return false;
}

/*
 * Lists a folder's files and maps the rows shown onto the listing's entries. fill reads the
 * listing and calls arrange. When titles, a find text or a keep predicate are in force, arrange
 * builds m_order (entry numbers, sorted by the shown text when titles show) and requests the find
 * index. applyFind then derives m_rows from m_order, the index's matches and the keep predicate;
 * otherwise m_mapped is false and a row is its entry number. Lists of m_backgroundIndexFrom
 * entries or more build the index on the global thread pool, and indexBuilt takes the result
 * through m_indexBuild; every change resets the model and emits changed.
 */
#include "core/mainwindow/RomListModel.h"

#include "core/common/NativeNames.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QPromise>
#include <QThreadPool>
#include <algorithm>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

RomListModel::RomListModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // The watcher delivers finished on the model's thread, so indexBuilt may touch the model's
    // state directly.
    connect(&m_indexBuild, &QFutureWatcherBase::finished, this, &RomListModel::indexBuilt);
}

bool RomListModel::setFolder(const QString &path)
{
    const QString folder = FolderListing::folderText(path);
    // Folder names differ by case on this platform, so they compare exactly.
    if (folder.isEmpty() || folder == m_folder || !QFileInfo(folder).isDir())
        return false;
    m_folder = folder;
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
    // While held, the read is put off; m_outOfDate tells releaseFills that a fill is owed.
    if (m_held) {
        m_outOfDate = true;
        return;
    }
    m_outOfDate = false;
    // The listing is replaced inside the reset so views drop every row before entries move.
    beginResetModel();
    m_listing = FolderListing::read(m_folder, m_mask, m_includesHidden);
    arrange();
    endResetModel();
    Q_EMIT changed();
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
    // The index being built answers the latest text when it is ready.
    if (m_indexPending && !m_findText.isEmpty())
        return;
    beginResetModel();
    // With an index ready, or the text cleared, only the rows are recomputed. With the order known
    // but no index, the index is requested: a small list builds it at once for applyFind, while
    // for a large one applyFind shows the whole order until indexBuilt. With nothing arranged yet,
    // arrange builds the order and the index.
    if (m_indexed || m_findText.isEmpty()) {
        applyFind();
    } else if (m_arranged) {
        requestIndex();
        applyFind();
    } else {
        arrange();
    }
    endResetModel();
    Q_EMIT changed();
}

void RomListModel::setKeep(Keep keep)
{
    // Only two empty predicates count as no change; std::function cannot be compared, so any
    // non-empty one re-arranges.
    if (!keep && !m_keep)
        return;
    m_keep = std::move(keep);
    beginResetModel();
    arrange();
    endResetModel();
    Q_EMIT changed();
}

void RomListModel::refreshTitles()
{
    // With no titles shown and no index present or coming, no title is in use, so nothing is
    // looked up again.
    if (!m_showsTitles && !m_indexed && !m_indexPending)
        return;
    beginResetModel();
    arrange();
    endResetModel();
    Q_EMIT changed();
}

void RomListModel::arrange()
{
    // Everything derived from the old listing goes first, including a pending build. The empty
    // future detaches the watcher, and the cleared m_indexPending makes indexBuilt ignore a late
    // result.
    m_titles.clear();
    m_order.clear();
    m_index.setEntries({});
    m_arranged = false;
    m_indexed = false;
    // An index of the entries as they were is of no use: its answer is dropped.
    m_indexPending = false;
    m_indexBuild.setFuture(QFuture<TextSearch::FoldedIndex>());
    m_rows.clear();
    m_mapped = false;
    // With no titles, find or keep, m_order stays empty and m_mapped false, so rows are entry
    // numbers directly.
    if (!m_showsTitles && m_findText.isEmpty() && !m_keep)
        return;

    const size_t n = m_listing.entries.size();
    // m_order starts as 0..n-1. With titles, entry 0 "a.gb" titled "zeta" and entry 1 "b.gb"
    // without a title sort by "zeta" and "b.gb", so m_order becomes {1, 0}.
    m_order.resize(n);
    for (size_t i = 0; i < n; ++i)
        m_order[i] = quint32(i);
    if (m_showsTitles) {
        const QStringList names = shownNames(m_listing);
        m_titles = titlesOf(names, m_titlesOf);
        // What is shown, in the file names' order rule; equal texts keep the file names' order.
        std::vector<QString> shown(n);
        for (size_t i = 0; i < n; ++i)
            shown[i] = m_titles[i].isEmpty() ? names[qsizetype(i)] : m_titles[i];
        std::stable_sort(m_order.begin(), m_order.end(),
            [&](quint32 a, quint32 b) { return FolderListing::nameLess(shown[a], shown[b]); });
    }
    m_arranged = true;
    // The index is needed only while a find text is set; without one, m_indexed stays false until
    // a text arrives.
    if (!m_findText.isEmpty())
        requestIndex();
    applyFind();
}

QStringList RomListModel::shownNames(const FolderListing &listing)
{
    QStringList names;
    names.reserve(qsizetype(listing.entries.size()));
    for (const Entry &e : listing.entries)
        names.append(listing.shownName(e));
    return names;
}

std::vector<QString> RomListModel::titlesOf(const QStringList &names, const TitleLookup &lookup)
{
    // The result has one slot per name: a lookup returning fewer titles leaves the rest empty, and
    // extra titles are ignored.
    std::vector<QString> titles(size_t(names.size()));
    if (lookup) {
        QStringList found = lookup(names);
        for (size_t i = 0; i < titles.size() && i < size_t(found.size()); ++i)
            titles[i] = std::move(found[qsizetype(i)]);
    }
    return titles;
}

void RomListModel::requestIndex()
{
    // Everything the build needs is its own copy (the names share the listing's text), so the
    // list may change or go meanwhile. Without titles on show it looks them up itself.
    auto build = [listing = m_listing, order = m_order, titles = m_titles,
                      lookup = m_showsTitles ? TitleLookup() : m_titlesOf] {
        const QStringList names = shownNames(listing);
        const std::vector<QString> looked = lookup ? titlesOf(names, lookup) : std::vector<QString>();
        const std::vector<QString> &shownTitles = lookup ? looked : titles;
        QList<TextSearch::FoldedIndex::Entry> keys;
        keys.reserve(qsizetype(order.size()));
        // Keys follow m_order, so the index's match positions are positions in m_order, which
        // applyFind maps back to entry numbers.
        for (quint32 i : order)
            keys.append({names[qsizetype(i)], i < shownTitles.size() ? shownTitles[i] : QString()});
        return TextSearch::FoldedIndex(keys);
    };
    // Below m_backgroundIndexFrom entries (5000 unless set), the build runs inline and the index
    // is ready before applyFind.
    if (qsizetype(m_order.size()) < m_backgroundIndexFrom) {
        m_index = build();
        m_indexed = true;
        return;
    }
    // The promise is shared so the pool task keeps it alive after this returns. The watcher gets
    // the future before the task starts, so finished reaches indexBuilt.
    auto promise = std::make_shared<QPromise<TextSearch::FoldedIndex>>();
    promise->start();
    m_indexBuild.setFuture(promise->future());
    m_indexPending = true;
    QThreadPool::globalInstance()->start([promise, build = std::move(build)] {
        promise->addResult(build());
        promise->finish();
    });
}

void RomListModel::indexBuilt()
{
    // A result from a build that arrange dropped, or a future without a result, is ignored.
    if (!m_indexPending || m_indexBuild.future().resultCount() == 0)
        return;
    m_index = m_indexBuild.result();
    m_indexed = true;
    m_indexPending = false;
    // If the text was cleared meanwhile, the index is kept for a later text, but the rows need no
    // change.
    if (m_findText.isEmpty())
        return;
    beginResetModel();
    applyFind();
    endResetModel();
    Q_EMIT changed();
    Q_EMIT findAnswered();
}

void RomListModel::applyFind()
{
    // Rows go through m_rows whenever titles, a find or a keep predicate are in force; otherwise
    // count and entryAt use entry numbers.
    m_mapped = m_showsTitles || !m_findText.isEmpty() || m_keep;
    if (!m_mapped) {
        m_rows.clear();
        return;
    }
    // Without an index yet, every entry of the order shows. Otherwise matches map through m_order:
    // found {2, 0} with m_order {5, 3, 7} gives rows {7, 5}.
    if (m_findText.isEmpty() || !m_indexed) {
        m_rows = m_order;
    } else {
        const QList<int> found = m_index.find(m_findText);
        m_rows.resize(size_t(found.size()));
        for (qsizetype k = 0; k < found.size(); ++k)
            m_rows[size_t(k)] = m_order[size_t(found[k])];
    }
    if (m_keep) {
        // The predicate runs after the find, on the file name as name() gives it, so it can only
        // remove rows.
        std::erase_if(m_rows,
            [this](quint32 entry) { return !m_keep(m_listing.name(m_listing.entries[entry]).toString()); });
    }
}

QString RomListModel::name(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return m_listing.name(entryAt(row)).toString();
}

QString RomListModel::displayName(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return m_listing.shownName(entryAt(row));
}

QString RomListModel::fullPath(int row) const
{
    if (row < 0 || row >= count())
        return {};
    // m_folder ends with a separator, so appending the name gives the full path.
    QString path = m_folder;
    return path.append(m_listing.name(entryAt(row)));
}

QByteArray RomListModel::nativePath(int row) const
{
    return NativeNames::encode(fullPath(row));
}

// A linear scan over the rows shown; a name hidden by the find or keep predicate gives -1.
int RomListModel::rowOf(const QString &name) const
{
    for (int row = 0; row < count(); ++row) {
        if (m_listing.name(entryAt(row)) == name)
            return row;
    }
    return -1;
}

QString RomListModel::detail(int row, int k) const
{
    if (row < 0 || row >= count())
        return {};
    struct stat st;
    // stat gets the raw bytes of nativePath, so names that are not UTF-8 reach the file; each case
    // calls it at most once.
    const auto status = [&] { return ::stat(nativePath(row).constData(), &st) == 0; };
    switch (k) {
    case Size:
        return status() ? QLocale().formattedDataSize(qint64(st.st_size)) : QString();
    case TypeName:
        return QMimeDatabase().mimeTypeForFile(displayName(row), QMimeDatabase::MatchExtension).comment();
    case Modified:
        if (!status())
            return {};
        // Nanoseconds are cut to milliseconds: 1 s and 500999999 ns give 1500 ms.
        return QLocale().toString(
            QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000),
            QLocale::ShortFormat);
    case Attributes: {
        QString attributes;
        // Writable as Qt tells it: by the permission bits that apply to this user.
        if (status()) {
            // Owner bits apply when the effective user owns the file, then group bits, else the
            // others' bits. For example, a file of another user in our group with mode 0644 lacks
            // S_IWGRP and gets R.
            const mode_t bit = st.st_uid == ::geteuid() ? S_IWUSR
                : st.st_gid == ::getegid()              ? S_IWGRP
                                                        : S_IWOTH;
            if (!(st.st_mode & bit))
                attributes += u'R';
        }
        if (name(row).startsWith(u'.'))
            attributes += u'H';
        // A is always appended, after R and H when they apply.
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
    // A flat list: only the root has rows.
    return parent.isValid() ? 0 : count();
}

QVariant RomListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    // m_titles is indexed by entry number, not by row, so the row first maps through m_rows; an
    // untitled entry shows its name.
    if (role == Qt::DisplayRole && m_showsTitles) {
        const size_t entry = m_rows[size_t(index.row())];
        return m_titles[entry].isEmpty() ? m_listing.shownName(m_listing.entries[entry]) : m_titles[entry];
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
        // The tooltip looks up just this one name each time it is asked.
        const QString title = m_titlesOf ? m_titlesOf({name}).value(0) : QString();
        return title.isEmpty() ? name : name + u'\n' + title;
    }
    return {};
}

Qt::ItemFlags RomListModel::flags(const QModelIndex &index) const
{
    // Every valid item is editable, which lets views start an in-place rename.
    return QAbstractListModel::flags(index) | (index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

bool RomListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= count())
        return false;
    const QString newName = value.toString();
    if (newName != displayName(index.row()))
        Q_EMIT renameRequested(index.row(), newName);
    // Always false, because the model keeps the old name; text equal to the current name emits
    // nothing.
    return false;
}

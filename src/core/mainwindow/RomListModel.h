#pragma once

#include "core/common/TextSearch.h"
#include "core/mainwindow/FolderListing.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QFutureWatcher>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

// The files of one folder that match a mask of ";"-separated patterns, sorted by name
// without regard to case (see FolderListing). The folder is read once, by name only; the other
// details are read on demand, so a folder of a hundred thousand files fills at once.
//
// The list may show each entry's catalogue title instead of its name (sorted by what it shows),
// and may show only the entries a find text matches. Rows are always the rows shown; every
// accessor by row speaks of the file of that row.
//
// A name keeps its bytes: a name that is not valid UTF-8 is shown read as Windows-1252, and
// its name() and fullPath() hold escaped bytes (see NativeNames) that reach the real file
// through NativeFile, or nativePath() for the raw path.
class RomListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Detail
    {
        Size = 0,
        TypeName = 1,
        Modified = 2,
        Attributes = 3,
        FullPath = 4,
        Kind = 5
    };

    explicit RomListModel(QObject *parent = nullptr);

    // The folder as text ending with a separator; empty until one is set.
    const QString &folder() const { return m_folder; }
    const QString &mask() const { return m_mask; }

    // Both return true when they changed the folder or mask and filled the list anew. The folder
    // is an absolute path (a relative one is ignored); listing it leaves the current directory alone.
    bool setFolder(const QString &path);
    bool setMask(const QString &mask);
    void fill();
    // While held, a change of folder or mask and every fill only mark the list as out of date;
    // releasing fills it once when it is. Returns whether it filled.
    void holdFills();
    bool releaseFills();

    // Entries shown (all of them unless a find text hides some).
    int count() const { return m_mapped ? int(m_rows.size()) : int(m_listing.entries.size()); }
    // The file name, escaped where it is not UTF-8.
    QString name(int row) const;
    // The file name as shown.
    QString displayName(int row) const;
    QString detail(int row, int k) const;
    QString fullPath(int row) const;
    QByteArray nativePath(int row) const;
    // Row of the entry with that name (as name() gives it), or -1.
    int rowOf(const QString &name) const;

    void setDecoration(const QVariant &decoration) { m_decoration = decoration; }
    // Where an entry's tooltip, the titles shown and the find look up catalogue titles: the
    // titles of the given shown file names, in their order (empty where there is none). The find
    // may call it on a background thread, so it holds what it needs.
    using TitleLookup = std::function<QStringList(const QStringList &names)>;
    void setTitleLookup(TitleLookup titlesOf) { m_titlesOf = std::move(titlesOf); }

    // Shows catalogue titles (the file name where there is none), sorted by what is shown.
    void setShowsTitles(bool shows);
    bool showsTitles() const { return m_showsTitles; }
    // Shows only the entries whose file name or title contains the text, ignoring case and
    // accents; an empty text shows every entry. The find's index of a list of many entries is
    // built in the background: until it is ready the rows stay as they are, and then show the
    // latest text's entries (findAnswered()).
    void setFindText(const QString &text);
    const QString &findText() const { return m_findText; }
    // Shows only the entries the predicate keeps (given the file name as name() gives it), on top
    // of the find; an empty predicate keeps every entry. A view: the folder is not read again.
    using Keep = std::function<bool(const QString &name)>;
    void setKeep(Keep keep);
    // A find text waits for the index.
    bool findPending() const { return m_indexPending; }
    // From how many entries the index is built in the background.
    void setBackgroundIndexFrom(int entries) { m_backgroundIndexFrom = entries; }
    // Looks the titles up again (after the catalogue changed), when they are in use.
    void refreshTitles();
    void setIncludesHidden(bool includes) { m_includesHidden = includes; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // An in-place edit of a name asks for the rename; the entry changes when the list is read again.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

Q_SIGNALS:
    // The entries changed (after every fill).
    void changed();
    // The rows of the find text now show, later than the text was set (after changed()).
    void findAnswered();
    void renameRequested(int row, const QString &newName);

private:
    using Entry = FolderListing::Entry;

    // Titles, order and find of the entries read; the list is reset around it.
    void arrange();
    void applyFind();
    // The shown names, in the entries' order, and their titles as the lookup gives them.
    static QStringList shownNames(const FolderListing &listing);
    static std::vector<QString> titlesOf(const QStringList &names, const TitleLookup &lookup);
    // Builds the index of the order shown, in the background for a large list.
    void requestIndex();
    void indexBuilt();
    const Entry &entryAt(int row) const
    {
        return m_listing.entries[m_mapped ? m_rows[size_t(row)] : size_t(row)];
    }

    QString m_folder;
    QString m_mask;
    FolderListing m_listing;
    QVariant m_decoration;
    TitleLookup m_titlesOf;
    bool m_includesHidden = true;
    bool m_held = false;
    bool m_outOfDate = false;

    bool m_showsTitles = false;
    QString m_findText;
    Keep m_keep;
    // With titles shown or a find in force: each entry's title, the entries in the order shown,
    // the folded index of that order, and the rows shown (entry numbers).
    std::vector<QString> m_titles;
    std::vector<quint32> m_order;
    TextSearch::FoldedIndex m_index;
    bool m_arranged = false; // titles and order are known
    bool m_indexed = false;
    bool m_indexPending = false;
    int m_backgroundIndexFrom = 5000;
    QFutureWatcher<TextSearch::FoldedIndex> m_indexBuild;
    std::vector<quint32> m_rows;
    bool m_mapped = false;
};

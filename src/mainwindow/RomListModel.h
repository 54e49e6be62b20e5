#pragma once

#include <QAbstractListModel>
#include <functional>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// The files of one folder that match a mask of ";"-separated patterns, sorted by name
// without regard to case. The folder is read once, by name only; the other details are read
// on demand, so a folder of a hundred thousand files fills at once.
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

    // Both return true when they changed the folder or mask and filled the list anew.
    bool setFolder(const QString &path);
    bool setMask(const QString &mask);
    void fill();
    // While held, a change of folder or mask and every fill only mark the list as out of date;
    // releasing fills it once when it is. Returns whether it filled.
    void holdFills();
    bool releaseFills();

    int count() const { return int(m_entries.size()); }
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
    // Where an entry's tooltip finds its catalogue title (given the shown file name).
    void setTitleLookup(std::function<QString(const QString &name)> titleOf) { m_titleOf = std::move(titleOf); }
    // The ROM list makes its folder the current directory; an auxiliary list does not.
    void setFollowsCurrentDirectory(bool follows) { m_followsCurrentDirectory = follows; }
    void setIncludesHidden(bool includes) { m_includesHidden = includes; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // An in-place edit of a name asks for the rename; the entry changes when the list is read again.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Matches a file name against one pattern ("*" and "?"), without regard to case.
    static bool matches(const QString &name, const QString &pattern);

Q_SIGNALS:
    // The entries changed (after every fill).
    void changed();
    void renameRequested(int row, const QString &newName);

private:
    // An entry's name lies in m_names; entries are small plain values, so a large folder costs
    // few allocations and sorts quickly.
    struct Entry
    {
        quint64 key[2]; // the first eight characters of the shown name, upper case, for sorting
        quint32 offset; // of the name (escaped where the bytes are not UTF-8) in m_names
        quint32 length;
        quint32 pattern; // the pattern of the mask that listed it
        bool escaped;
    };
    void readFolder();
    QStringView nameView(const Entry &e) const { return QStringView(m_names).mid(e.offset, e.length); }

    QString m_folder;
    QString m_mask;
    std::vector<Entry> m_entries;
    QString m_names;
    QVariant m_decoration;
    std::function<QString(const QString &)> m_titleOf;
    bool m_followsCurrentDirectory = true;
    bool m_includesHidden = true;
    bool m_held = false;
    bool m_outOfDate = false;
};

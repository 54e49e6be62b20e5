#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// The files of one folder that match a mask of ";"-separated patterns, sorted by name
// without regard to case. Only names are kept; the other details are read on demand,
// so a folder of tens of thousands of files fills in milliseconds.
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

    int count() const { return int(m_names.size()); }
    QString name(int row) const;
    QString detail(int row, int k) const;
    QString fullPath(int row) const { return m_folder + name(row); }
    // Row of the entry with that name, or -1.
    int rowOf(const QString &name) const;

    void setDecoration(const QVariant &decoration) { m_decoration = decoration; }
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
    QString m_folder;
    QString m_mask;
    std::vector<QString> m_names;
    QVariant m_decoration;
    bool m_followsCurrentDirectory = true;
    bool m_includesHidden = true;
};

#pragma once

#include <QList>
#include <QString>

// Accent- and case-insensitive "contains" for the find field: "pokemon" finds "Pokémon",
// "ÑANDU" finds "ñandú".
namespace TextSearch {

// The text decomposed (NFD), without its combining marks, case folded.
QString fold(const QString &text);

// The folded keys of a list of entries, kept so each keystroke is a plain substring search.
class FoldedIndex
{
public:
    struct Entry
    {
        QString fileName;
        QString title; // catalogue title; may be empty
    };

    FoldedIndex() = default;
    explicit FoldedIndex(const QList<Entry> &entries);

    void setEntries(const QList<Entry> &entries);
    // Refolds one row, after its file was renamed or its title changed.
    void setEntry(int row, const Entry &entry);
    int size() const { return int(m_fileNames.size()); }

    // The rows (ascending) whose file name or title contains the query; every row for a
    // query that folds to nothing.
    QList<int> find(const QString &query) const;

private:
    QList<QString> m_fileNames;
    QList<QString> m_titles;
};

} // namespace TextSearch

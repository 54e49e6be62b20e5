#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// The files of one folder that match a mask of ";"-separated patterns (without regard to case),
// read by name only and sorted by the name shown without regard to case.
//
// A name keeps its bytes: a name that is not valid UTF-8 is held with escaped bytes (see
// NativeNames) and shown read as Windows-1252.
struct FolderListing
{
    // An entry's name lies in the listing's names; entries are small plain values, so a large
    // folder costs few allocations and sorts quickly.
    struct Entry
    {
        quint64 key[2]; // the first eight characters of the shown name, upper case, for sorting
        quint32 offset; // of the name (escaped where the bytes are not UTF-8) in the names
        quint32 length;
        quint32 pattern; // the pattern of the mask that listed it
        bool escaped;
    };

    QString folder; // absolute, ending with one separator
    QString mask;
    bool includesHidden = true;
    std::vector<Entry> entries;
    QString names;

    // Lists an absolute folder. A relative path lists nothing: the program never resolves a
    // path against the process's current directory.
    static FolderListing read(const QString &path, const QString &mask, bool includesHidden);
    // The folder text of a listing: the absolute path cleaned and ending with one separator;
    // empty for a relative path.
    static QString folderText(const QString &path);
    // The order of the list: by the characters in upper case, then by length.
    static bool nameLess(QStringView x, QStringView y);

    // The name, escaped where it is not UTF-8, and the name as shown.
    QStringView name(const Entry &e) const { return QStringView(names).mid(e.offset, e.length); }
    QString shownName(const Entry &e) const;
};

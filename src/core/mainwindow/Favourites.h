#pragma once

#include "core/common/ProfileFile.h"

#include <QSet>
#include <QString>
#include <QStringList>

// The games marked as favourites, kept in Palvoreen.ini by file name relative to the ROM folder
// (a game in that folder by its name alone), so they survive a restart and a move of the whole
// folder:
//   [Favoritos]
//   Numero=2
//   Juego1="Golf.gb"
//   Juego2="Tetris (W) [!].zip"
// Entries past Numero, and empty ones, are left out (removing a favourite blanks the last slot,
// since a profile key is never deleted). Every call reads the file as it is now.
class Favourites
{
public:
    static inline const ProfileKey<int> Count{QStringLiteral("Favoritos"), QStringLiteral("Numero"), 0};
    static inline const QString EntryPrefix = QStringLiteral("Juego");
    static ProfileKey<QString> entryKey(int number); // Juego1, Juego2...

    explicit Favourites(ProfileFile settings)
        : m_settings(std::move(settings))
    { }

    // In the order they were marked.
    QStringList names() const;
    QSet<QString> nameSet() const;
    bool contains(const QString &name) const { return names().contains(name); }

    // Marks or unmarks the game; returns whether it is a favourite now. Raises AppError("Unable
    // to write to ...") when the settings cannot be written.
    bool toggle(const QString &name);
    // A favourite renamed in Palvoreen keeps its mark.
    void renamed(const QString &oldName, const QString &newName);

private:
    void store(const QStringList &after);

    ProfileFile m_settings;
};

#pragma once

#include "core/common/ProfileFile.h"

#include <QString>
#include <QStringList>
#include <functional>

// The last games launched, newest first, kept in Palvoreen.ini by full path (choosing one may
// switch the folder):
//   [Recientes]
//   Juego1="/home/ana/roms/Golf.gb"
//   Juego2=...            up to Juego10; an empty slot is skipped
// Every call reads the file as it is now.
class RecentGames
{
public:
    static constexpr int Size = 10;
    static inline const QString Section = QStringLiteral("Recientes");
    static inline const QString EntryPrefix = QStringLiteral("Juego");
    static ProfileKey<QString> entryKey(int number); // Juego1 ... Juego10

    explicit RecentGames(ProfileFile settings)
        : m_settings(std::move(settings))
    { }

    // Runs for a game taken off the list because it no longer exists (the window says so).
    void setMissingHook(std::function<void(const QString &path)> hook) { m_missing = std::move(hook); }

    QStringList paths() const;
    // The game was launched: first in the list (once), the oldest beyond ten dropped. Raises
    // AppError("Unable to write to ...") when the settings cannot be written.
    void launched(const QString &path);
    // Whether the game still exists; one that does not is taken off the list and the missing
    // hook runs.
    bool stillThere(const QString &path);
    // A game renamed in Palvoreen keeps its place.
    void renamed(const QString &oldPath, const QString &newPath);

private:
    void store(const QStringList &paths);

    ProfileFile m_settings;
    std::function<void(const QString &path)> m_missing;
};

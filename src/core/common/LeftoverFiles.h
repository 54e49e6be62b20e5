#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

// Temporary files that a process of this program killed while writing leaves behind, hidden
// by the list's filters; removed at the next start. Only names of this program's own making are
// touched, only files of this user, and only once they have not changed for a while (another
// running instance may be writing one).
namespace LeftoverFiles {

// Removes the leftovers directly in the folder that are older than `minimumAge`; the names
// removed. Three kinds: AtomicFile's temporary files (settings, extracted ROMs, archives), the
// snapshot helper's "<sha1>.png.part", and libzip's "<name>.zip.XXXXXX" from versions that let
// libzip replace archives, taken only when the file is an archive cut short (no end record),
// which a finished one never is.
QStringList sweep(const QString &folder, std::chrono::seconds minimumAge = std::chrono::minutes(1));

// The start-up sweep of the ROM folder, the program folder, the short-copy folder and the
// program's cache folder with the folders in it, on a background thread.
void sweepInBackground(const QString &romFolder, const QString &programFolder);

} // namespace LeftoverFiles

#pragma once

#include <QString>

// Fixed per-user folders that stand in for the Windows program's fixed paths.
namespace PlatformPaths {

// Where archives are unpacked for title reading and extraction (private, mode 0700).
QString tempRomFolder();
// Where a ROM is copied when a short command line is wanted.
QString shortCopyFolder();
// Where the emulator records sound.
QString soundFolder();
// $XDG_DATA_HOME/palvoreen: the persistent program folder used by the run command.
QString dataFolder();

// Creates the folder with its parents, private to the user (mode 0700); false when it cannot.
// The folder itself is looked at without following links: a link there is replaced by a new
// folder (what it points to is left alone), and a folder of another user is refused, with a
// notice, rather than used.
bool ensurePrivateFolder(const QString &path);

} // namespace PlatformPaths

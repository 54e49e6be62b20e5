#pragma once

#include <QString>
#include <QStringList>

// Picks the program folder (where Palvoreen.ini, Titulos.ini and GGCodes.ini live) at start-up,
// and prepares a per-user one.
//
// The rule: the per-user folder ($XDG_DATA_HOME/palvoreen) is used when it is asked for
// (--user-folder, which the desktop entry passes), or when the executable is installed (a
// share/palvoreen folder sits next to its bin folder) and the current folder holds none of the
// program's files (Palvoreen.ini, spanish.lgx, english.lgx). Otherwise the current folder is the
// program folder, as a program started by hand in its own folder expects.
namespace ProgramFolder {

// What start-up knows when it picks the folder.
struct StartContext
{
    QString executableFolder;
    QString currentFolder;
    bool userFolderAsked = false;
};

struct Choice
{
    QString folder;
    bool perUser = false;
    // Where the shipped language files and readme are copied from; empty when nowhere.
    QString shippedFrom;
};

// The files copied into a per-user folder when they are missing there or older.
QStringList shippedFiles();

// <executable folder>/../share/palvoreen when it exists, else empty.
QString installedDataFolder(const QString &executableFolder);

// True when the folder holds the settings file or a language file.
bool holdsProgramFiles(const QString &folder);

Choice choose(const StartContext &context, const QString &userFolder);

struct Preparation
{
    // Set when the folder cannot be made: the program cannot start.
    QString error;
    // Shipped files that could not be copied; the program still starts.
    QStringList warnings;
};

// Creates the per-user folder (private to the user when new) and copies in each shipped file
// that is missing there or older than the shipped one, so an update brings its new files.
Preparation prepare(const Choice &choice);

} // namespace ProgramFolder

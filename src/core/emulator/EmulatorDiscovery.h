#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

// The emulator a first launch can offer when none is stored.
namespace EmulatorDiscovery {

struct Found
{
    QString name; // as the question names it: "mGBA", or the file's name
    QString path;
};

// Where mGBA is looked for: the folders of $PATH, then the games folders Debian installs it in.
QStringList searchFolders(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// tovy.exe in the program folder (put there on purpose, as on Windows), else mGBA in one of the
// folders (its Qt front end before the SDL one).
std::optional<Found> find(const QString &programFolder, const QStringList &folders);

} // namespace EmulatorDiscovery

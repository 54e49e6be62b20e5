#pragma once

#include <QString>

// The names of the files the program keeps in its folder, ships with itself and shares with the
// emulator. Users bring these files from Windows, so their names are data and keep their spelling.
namespace ProgramFiles {

// In the program folder.
inline const QString Settings = QStringLiteral("Palvoreen.ini");
inline const QString TitleCatalog = QStringLiteral("Titulos.ini");
inline const QString CodeBook = QStringLiteral("GGCodes.ini");
inline const QString SpanishLanguage = QStringLiteral("spanish.lgx");
inline const QString EnglishLanguage = QStringLiteral("english.lgx");
// The readme, and the accented spelling the Help menu also accepts.
inline const QString Readme = QStringLiteral("leeme.txt");
inline const QString AccentedReadme = QStringLiteral("léeme.txt");
// The readme shown while the interface is in English.
inline const QString EnglishReadme = QStringLiteral("readme.txt");

// The emulator's option file, written beside the emulator.
inline const QString EmulatorOptions = QStringLiteral("Tovy.cfg");
// The emulator a launch looks for in the listed ROM folder while none is located.
inline const QString Emulator = QStringLiteral("tovy.exe");

} // namespace ProgramFiles

#pragma once

#include "core/common/ProfileFile.h"
#include "core/common/ProgramFiles.h"

// The keys of Palvoreen.ini that belong to no settings dialog and no game list, by section. Each
// settings dialog's keys are in its options header under core/settings; the game lists keep
// theirs with their class (Favourites, RecentGames). Names are spelled as the program writes
// them; reads compare names without regard to case, so "[directorios]" and "roms=" in a file
// brought from Windows read the same.
namespace SettingsKeys {

// The positions of the main window and of the code editor; read with the window's current
// position as the default.
inline const QString PositionSection = QStringLiteral("Posicion");
inline const ProfileKey<int> MainWindowTop{PositionSection, QStringLiteral("top"), 0};
inline const ProfileKey<int> MainWindowLeft{PositionSection, QStringLiteral("left"), 0};
inline const ProfileKey<int> CodeEditorTop{PositionSection, QStringLiteral("top2"), 0};
inline const ProfileKey<int> CodeEditorLeft{PositionSection, QStringLiteral("left2"), 0};
// The main window's size inside its frame once the user has resized it; 0 is the designed size.
inline const ProfileKey<int> MainWindowWidth{PositionSection, QStringLiteral("width"), 0};
inline const ProfileKey<int> MainWindowHeight{PositionSection, QStringLiteral("height"), 0};

// The ROM folder and the emulator. The emulator is a file name or path as located (a relative
// one is looked up in the listed ROM folder), its folder is where Tovy.cfg is written.
inline const QString FoldersSection = QStringLiteral("Directorios");
inline const ProfileKey<QString> RomFolder{FoldersSection, QStringLiteral("Roms"), QString()};
inline const ProfileKey<QString> Emulator{FoldersSection, QStringLiteral("Tovy"), ProgramFiles::Emulator};
inline const ProfileKey<QString> EmulatorFolder{FoldersSection, QStringLiteral("Tovyd"), QString()};

// The file filter of the View menu (1 *.gb, 2 *.gbc, 3 all, 4 *.zip) and whether the list shows
// catalogue titles.
inline const QString ListSection = QStringLiteral("Configuracion");
inline const ProfileKey<int> RomFilter{ListSection, QStringLiteral("Troms"), 3};
inline const ProfileKey<bool> ShowTitles{ListSection, QStringLiteral("MostrarTitulos"), false};
// The title screen pane beside the list, and its pictures at twice their size.
inline const ProfileKey<bool> Preview{ListSection, QStringLiteral("VistaPrevia"), false};
inline const ProfileKey<bool> LargePreview{ListSection, QStringLiteral("VistaPreviaDoble"), false};
// Whether the windows use the desktop's font and size instead of their compact designed type.
inline const ProfileKey<bool> DesktopFont{ListSection, QStringLiteral("FuenteEscritorio"), false};

// The fewer-characters mode of the command line: one of the three is 1.
inline const QString ShortPathSection = QStringLiteral("Mchar");
inline const ProfileKey<bool> AutoShortPath{ShortPathSection, QStringLiteral("Autoactivar"), false};
inline const ProfileKey<bool> AlwaysShortPath{ShortPathSection, QStringLiteral("SiempreActivo"), false};
inline const ProfileKey<bool> NeverShortPath{ShortPathSection, QStringLiteral("Nousar"), true};

// The language chosen: 1 Spanish, 2 English, 0 none yet.
inline const ProfileKey<int> Language{QStringLiteral("Idioma"), QStringLiteral("Idioma"), 0};

} // namespace SettingsKeys

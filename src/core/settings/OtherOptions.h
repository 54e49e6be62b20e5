#pragma once

#include "core/common/ProfileFile.h"
#include "core/emulator/ConfigTemplate.h"

#include <QString>
#include <optional>

class Captions;

// Rules of the other settings dialog: its settings keys with their defaults, the option
// lines it owns in the emulator's option template and the text of each line.
namespace OtherOptions {

inline const QString OtherSettingsSection = QStringLiteral("OtrasConfig");
inline const QString ZipSection = QStringLiteral("ZipOptions");

inline const ProfileKey<bool> DelayKey{OtherSettingsSection, QStringLiteral("Delay"), false};
inline const ProfileKey<bool> DisableSyncKey{OtherSettingsSection, QStringLiteral("DisableSynk"), false};
inline const ProfileKey<bool> CrcKey{OtherSettingsSection, QStringLiteral("CheckCrc"), false};
inline const ProfileKey<bool> BackgroundKey{OtherSettingsSection, QStringLiteral("Fondo"), false};
inline const ProfileKey<QString> BackgroundPathKey{OtherSettingsSection, QStringLiteral("FondoF"), QString()};
inline const ProfileKey<int> ModeKey{OtherSettingsSection, QStringLiteral("GBmodos"), 1};
// 1: leave directory names out of the archive.
inline const ProfileKey<bool> OmitFoldersKey{ZipSection, QStringLiteral("Subdir"), true};
inline const ProfileKey<bool> DeleteRomKey{ZipSection, QStringLiteral("DelRom"), false};
// Ask for the archive's name; the key really is a single question mark.
inline const ProfileKey<bool> AskNameKey{ZipSection, QStringLiteral("?"), true};
inline const ProfileKey<QString> LevelKey{ZipSection, QStringLiteral("Nivel"), QStringLiteral("6")};

// Template lines owned by the dialog.
constexpr int DelayLine = 24;
constexpr int SyncLine = 25;
constexpr int CrcLine = 26;
constexpr int ModeLine = 28;
constexpr int BackgroundLine = 29;

// Game Boy models, in the order of the radio buttons.
constexpr int Autodetect = 1;
constexpr int ForceColor = 2;
constexpr int ForceGameBoy = 3;
constexpr int ForceSuper = 4;

// Shortest path that the background line takes: ticking the box asks for more than one
// character, so that a single character typed into the field is never used as a path;
// start-up takes any stored path.
constexpr qsizetype MinPathOnTick = 2;
constexpr qsizetype MinPathAtStart = 1;

// Compression levels offered by the level field, and the one used when it holds no level.
constexpr int MinLevel = 1;
constexpr int MaxLevel = 9;
constexpr int DefaultLevel = 6;

QString delayText(bool delayed);
QString syncText(bool disabled);
QString crcText(bool check);

bool isMode(int mode);
// The model line for modes 1 to 4.
QString modeText(int mode);

// The background line, or nullopt when the line is to stay as it is (in use, but no path of
// at least minLength characters is known).
std::optional<QString> backgroundText(bool inUse, const QString &path, qsizetype minLength);
// Line 29 with a picture in use, made for the emulator that reads the file: for a Windows
// emulator the picture's Windows path, or, when Wine cannot reach it, the line without a
// picture and the reason in the language in force.
ConfigTemplate::LineMaker backgroundLine(const QString &picture, const Captions &captions);
// A path that can go into one line of the option file and one value of the settings file.
bool isUsablePath(const QString &path);

// The level the compress command uses: the first character of the field when it is a digit
// from 1 to 9, else the default level.
int compressionLevel(const QString &fieldText);

} // namespace OtherOptions

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct CartridgeInfo;

// The files emulators keep beside a ROM under its base name: battery saves, clocks and saved
// states (Golf.gb: Golf.sav, Golf.rtc, Golf.ss1...). They follow their game when it is renamed.
namespace GameSaves {

enum class Kind
{
    Battery, // the cartridge's battery-backed RAM
    Clock, // the cartridge clock
    State, // a saved state of the whole machine
};

// The base name saves use: the name without its last extension (the whole name without one).
QString saveBaseOf(const QString &fileName);
// The kind of save a file is for a game of that base name: the name is the base, a dot and a
// save extension of the common emulators (in any case). Absent for any other file.
std::optional<Kind> saveKindOf(const QString &baseName, const QString &fileName);

struct SaveFile
{
    QString name; // escaped where it is not UTF-8 (see NativeNames)
    Kind kind;
    qint64 size;
};
// The saves beside a ROM (a path), sorted by name.
QList<SaveFile> savesOf(const QString &romPath);

// The size a battery save of the cartridge should have: the RAM its header declares (512 bytes
// for MBC2's built-in RAM); absent when the header declares none or an unknown size.
std::optional<qint64> batterySaveSize(const CartridgeInfo &info);
// Whether a battery save's size fits the RAM: equal, or followed by the clock data some
// emulators append (44 or 48 bytes).
bool fitsRam(qint64 saveSize, qint64 ramSize);

struct RenameResult
{
    enum class Status
    {
        Renamed, // the ROM and every save
        Clash, // a new name is taken: nothing was renamed
        Failed, // the system refused a rename: nothing is left renamed
    };
    Status status = Status::Failed;
    QStringList moved; // the saves carried along (their old names)
    QStringList clashes; // with Clash: the new names that are taken
    QString failed; // with Failed: the file that could not be renamed
};
// Renames the ROM `oldName` of the folder (ending with a separator) to `newName`, and each of
// its saves to the new base name. No file is ever replaced.
RenameResult renameWithSaves(const QString &folder, const QString &oldName, const QString &newName);

} // namespace GameSaves

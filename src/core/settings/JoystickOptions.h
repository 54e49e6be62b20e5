#pragma once

#include "core/common/ProfileFile.h"

#include <QString>
#include <QStringList>

// The joystick options: the [Joystick] keys of Palvoreen.ini and the option lines they
// become (joystick type, joystick in use, which player has it).
namespace JoystickOptions {

inline const QString Section = QStringLiteral("Joystick");

// Joystick type: the item index of the type list.
inline constexpr int JoysetLine = 9;
// The last item, "Otro Tipo", passes no type to the emulator.
inline constexpr int OtherType = 5;
inline const ProfileKey<int> JoysetKey{Section, QStringLiteral("Joyset"), OtherType};
// Item index of a list that has nothing selected.
inline constexpr int NoSelection = -1;

// Joystick in use.
inline const ProfileKey<bool> InUseKey{Section, QStringLiteral("Activado"), false};
inline constexpr int ExjoyLine = 10;

// Which player has the joystick.
inline constexpr int PlayersLine = 11;
enum Players : int
{
    NeverChosen = 0, // the stored default: the designed choice stands
    Player2Joystick = 1, // player 1 keyboard, player 2 joystick
    Player1Joystick = 2, // player 1 joystick, player 2 keyboard
};
inline const ProfileKey<int> PlayersKey{Section, QStringLiteral("Players"), NeverChosen};

// The joystick types by item index; the names are not translated.
QStringList typeNames();

// The item selected for a stored type: the stored index when it names an item, else none.
int selectedType(int stored);

// Line of the joystick type: "-joyset " and the item index (-1 when nothing is selected),
// or a single blank for "Otro Tipo".
QString joysetText(int itemIndex);
// Line of the joystick in use: "-exjoy", or a single blank once switched off.
QString exjoyText(bool inUse);
// Line of the players: "-2pk" when player 1 has the joystick, else "-2pj".
QString playersText(Players players);

} // namespace JoystickOptions

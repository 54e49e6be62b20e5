#pragma once

#include <QString>

// The rules of the code book (GGCodes.ini): ten code slots per game, each with an active
// flag, a code and a description, and the emulator option lines the active codes become.
namespace CodeBook {

inline constexpr int SlotCount = 10;
// Shortest code that keeps its active flag through a code check.
inline constexpr int MinimumCodeLength = 7;
// Template line of slot 1; slot n owns the line FirstCheatLine + n - 1.
inline constexpr int FirstCheatLine = 35;

// Key names of slot n (1 to 10): "AC"n, "C"n, "D"n.
QString flagKey(int n);
QString codeKey(int n);
QString descriptionKey(int n);

int cheatLine(int n);
// The option line of a code: "-cheat " and the code when it is active, else empty.
QString cheatText(const QString &code, bool active);

// A code check switches off the flag of a code shorter than the minimum, empty included.
bool keepsFlag(const QString &code);
// A flag change is stored on its own only for codes longer than the minimum, so a code of
// exactly seven characters keeps its stored flag until the next save.
bool writesFlagOnChange(const QString &code);

} // namespace CodeBook

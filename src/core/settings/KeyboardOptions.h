#pragma once

#include "core/common/ProfileFile.h"

#include <QString>
#include <QStringList>
#include <array>

// The rules of the keyboard settings: the key names the emulator knows, the [Teclado] keys
// with their defaults, and the option lines of the keys and of autofire.
namespace KeyboardOptions {

inline const QString Section = QStringLiteral("Teclado");

// Template lines.
inline constexpr int KeysLine = 6;
inline constexpr int AutofireALine = 7;
inline constexpr int AutofireBLine = 8;

// The settings file stores the item index of a key name, so this order is stored data.
inline constexpr int KeyNameCount = 60;
const QStringList &keyNames();
// The name at a stored index; empty outside 0 to 59, where a list selects nothing.
QString keyName(int index);
// The list selection for a stored index: the index itself, or -1 (nothing) outside 0 to 59.
int selectionFor(int storedIndex);

// The keys of the eight Game Boy controls, in the order of the dialog's key lists and of the keys
// line; each stores the index of a key name.
inline constexpr int ControlCount = 8;
inline const std::array<ProfileKey<int>, ControlCount> ControlKeys{{
    {Section, QStringLiteral("Izquierda"), 58}, // LEFT
    {Section, QStringLiteral("Derecha"), 59}, // RIGHT
    {Section, QStringLiteral("Arriba"), 56}, // UP
    {Section, QStringLiteral("Abajo"), 57}, // DOWN
    {Section, QStringLiteral("A"), 0}, // A
    {Section, QStringLiteral("B"), 19}, // S
    {Section, QStringLiteral("Start"), 46}, // ENTER
    {Section, QStringLiteral("Select"), 49}, // RSHIFT
}};

// "-keys [" + the eight names joined by "][" + "] "; an empty name leaves "[]" at its place.
QString keysLine(const QStringList &names);

// Autofire on button A or B: a boolean key and its own line.
struct Autofire
{
    ProfileKey<bool> key;
    int line;
    const char16_t *onText;
};
inline const Autofire AutofireA{{Section, QStringLiteral("Autofire a"), false}, AutofireALine, u"-autoa "};
inline const Autofire AutofireB{{Section, QStringLiteral("Autofire b"), false}, AutofireBLine, u"-autob "};

// The line as confirmed: the option, or a single blank when off.
QString autofireText(const Autofire &autofire, bool on);
// The line after reading the stored choice: the option when on; when off, a line that still
// holds the option becomes a blank, and an empty or blank line stays as it is.
QString autofireTextOnLoad(const Autofire &autofire, bool on, const QString &current);

} // namespace KeyboardOptions

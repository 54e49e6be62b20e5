#pragma once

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

// The eight Game Boy controls, in the order of the dialog's key lists and of the keys line.
struct Control
{
    const char16_t *key;
    int defaultIndex;
};
inline constexpr int ControlCount = 8;
inline constexpr std::array<Control, ControlCount> Controls{{
    {u"Izquierda", 58}, // LEFT
    {u"Derecha", 59}, // RIGHT
    {u"Arriba", 56}, // UP
    {u"Abajo", 57}, // DOWN
    {u"A", 0}, // A
    {u"B", 19}, // S
    {u"Start", 46}, // ENTER
    {u"Select", 49}, // RSHIFT
}};

// "-keys [" + the eight names joined by "][" + "] "; an empty name leaves "[]" at its place.
QString keysLine(const QStringList &names);

// Autofire on button A or B: a boolean key and its own line.
struct Autofire
{
    const char16_t *key;
    int line;
    const char16_t *onText;
};
inline constexpr Autofire AutofireA{u"Autofire a", AutofireALine, u"-autoa "};
inline constexpr Autofire AutofireB{u"Autofire b", AutofireBLine, u"-autob "};
inline constexpr bool AutofireDefault = false;

// The line as confirmed: the option, or a single blank when off.
QString autofireText(const Autofire &autofire, bool on);
// The line after reading the stored choice: the option when on; when off, a line that still
// holds the option becomes a blank, and an empty or blank line stays as it is.
QString autofireTextOnLoad(const Autofire &autofire, bool on, const QString &current);

} // namespace KeyboardOptions

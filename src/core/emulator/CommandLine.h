#pragma once

#include <QString>

// The emulator command line in its three fewer-characters modes.
namespace CommandLine {

enum class Mode
{
    None,
    AutoShort,
    AlwaysShort,
    NeverShort
};

// Above this many characters "Auto Activar" uses the short form.
inline constexpr int AutoLimit = 126;

// Emulator path, a blank, the ROM path in double quotes (the emulator path is never quoted).
QString fullLine(const QString &emulator, const QString &rom);
// Emulator path, a blank, the short copy's path: unquoted for the preview, quoted at launch.
QString shortLine(const QString &emulator, const QString &copy, bool quoted);
// Whether the mode asks for the short form for this full command line.
bool usesShortLine(Mode mode, const QString &fullLine);

} // namespace CommandLine

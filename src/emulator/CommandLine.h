#pragma once

#include <QString>

// The emulator command line in its three fewer-characters modes.
namespace CommandLine {

enum class Modo
{
    Ninguno,
    AutoActivar,
    SiempreActivo,
    NoUsar
};

// Above this many characters "Auto Activar" uses the short form.
inline constexpr int LimiteAuto = 126;

// Emulator path, a blank, the ROM path in double quotes (the emulator path is never quoted).
QString completa(const QString &emulador, const QString &rom);
// Emulator path, a blank, the short copy's path: unquoted for the preview, quoted at launch.
QString corta(const QString &emulador, const QString &copia, bool entreComillas);
// Whether the mode asks for the short form for this full command line.
bool usaCorta(Modo modo, const QString &completa);

} // namespace CommandLine

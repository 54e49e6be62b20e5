#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <span>

// mGBA (Debian's mgba-qt and mgba-sdl), the native emulator a Linux user most likely has. It
// reads no Tovy.cfg: the choices the option lines carry go on its command line instead,
// translated by the table below, and the active codes go through a cheats file.
namespace MgbaOptions {

// Whether the program is mGBA: its name, or the name of the file a link leads to, is mgba,
// mgba-qt or mgba-sdl (a version or ".AppImage" may follow), or a small script runs one of them.
bool isMgba(const QString &program);

// One setting and what mGBA 0.10 is given for it.
struct Setting
{
    const char16_t *name; // as the settings dialogs call it
    const char16_t *lines; // the option lines that carry it
    const char16_t *becomes; // what mGBA gets, or why nothing
    // Adds the setting's options for the option lines; null when mGBA has no equivalent (or,
    // for the codes, when they go through the cheats file).
    void (*translate)(const QStringList &optionLines, QStringList &arguments);
};
std::span<const Setting> settings();

// The options for mGBA's command line (before the cheats file and the ROM).
QStringList options(const QStringList &optionLines);
// The active codes of the option lines, in slot order, written as mGBA reads them; codes that
// are not valid Game Genie or GameShark codes are left out.
QStringList codes(const QStringList &optionLines);
// A cheats file in mGBA's format: one enabled set per code, named after it.
QByteArray cheatsFileText(const QStringList &codes);
// Writes a new cheats file in the per-user cache folder for one launch; its path, or empty when
// it could not be written. Files of earlier runs left there are removed.
QString writeCheatsFile(const QStringList &codes);

} // namespace MgbaOptions

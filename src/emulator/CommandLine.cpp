/*
 * Builds the emulator command lines: the full one quotes the ROM path, the short one names its
 * short copy, and a mode decides which is used.
 */
#include "emulator/CommandLine.h"

namespace CommandLine {

QString fullLine(const QString &emulador, const QString &rom)
{
    return emulador + QStringLiteral(" \"") + rom + u'"';
}

QString shortLine(const QString &emulador, const QString &copia, bool entreComillas)
{
    return entreComillas ? fullLine(emulador, copia) : emulador + u' ' + copia;
}

bool usesShortLine(Mode modo, const QString &fullLine)
{
    return modo == Mode::AlwaysShort || (modo == Mode::AutoShort && fullLine.size() > AutoLimit);
}

} // namespace CommandLine

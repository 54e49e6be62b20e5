/*
 * Builds the emulator command line in its full and short forms, and decides from the mode and the
 * full line's length which form to use.
 */
#include "core/emulator/CommandLine.h"

namespace CommandLine {

QString fullLine(const QString &emulator, const QString &rom)
{
    return emulator + QStringLiteral(" \"") + rom + u'"';
}

QString shortLine(const QString &emulator, const QString &copy, bool quoted)
{
    return quoted ? fullLine(emulator, copy) : emulator + u' ' + copy;
}

bool usesShortLine(Mode mode, const QString &fullLine)
{
    // With AutoShort, a 127-character full line gives true and a 126-character one gives false;
    // None and NeverShort always give false.
    return mode == Mode::AlwaysShort || (mode == Mode::AutoShort && fullLine.size() > AutoLimit);
}

} // namespace CommandLine

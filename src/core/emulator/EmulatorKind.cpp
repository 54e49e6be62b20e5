/*
 * Classifies an emulator file by its first bytes, returning Unknown for an empty path or a file
 * that cannot be opened.
 */
#include "core/emulator/EmulatorKind.h"

#include "core/common/NativeFile.h"

#include <QFile>

namespace EmulatorKinds {

EmulatorKind fromHeader(const QByteArray &firstBytes)
{
    if (firstBytes.startsWith("MZ"))
        return EmulatorKind::Windows;
    if (firstBytes.startsWith("\x7f"
                              "ELF"))
        return EmulatorKind::Elf;
    if (firstBytes.startsWith("#!"))
        return EmulatorKind::Script;
    return EmulatorKind::Unknown;
}

EmulatorKind ofFile(const QString &path)
{
    if (path.isEmpty())
        return EmulatorKind::Unknown;
    QFile file;
    if (!NativeFile::openForReading(file, path))
        return EmulatorKind::Unknown;
    // Reads at most four bytes; a shorter file is still matched by its prefix, so a two-byte "MZ"
    // file is Windows.
    return fromHeader(file.read(4));
}

} // namespace EmulatorKinds

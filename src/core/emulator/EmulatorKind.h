#pragma once

#include <QByteArray>
#include <QString>

// What sort of program an emulator file is, read from its first bytes: a Windows program is
// started through Wine, the others directly.
enum class EmulatorKind
{
    Windows, // "MZ": a DOS/Windows executable
    Elf, // a native executable
    Script, // "#!": a script with its interpreter line
    Unknown // anything else, or a file that cannot be read
};

namespace EmulatorKinds {

EmulatorKind fromHeader(const QByteArray &firstBytes);
EmulatorKind ofFile(const QString &path);

} // namespace EmulatorKinds

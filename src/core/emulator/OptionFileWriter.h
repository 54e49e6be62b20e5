#pragma once

#include "core/emulator/EmulatorTarget.h"

#include <QSet>
#include <QString>

struct AppContext;

// Writes Tovy.cfg beside the emulator, for the emulator about to read it. The file goes where
// this user may put it: a folder that takes new files, or an existing writable Tovy.cfg there.
// Elsewhere (an emulator installed for all users, such as /usr/games/mgba) nothing is written
// and the launch goes on: a native emulator has its options on its command line; a Windows one
// starts with its own, and the user is told once per folder.
class OptionFileWriter
{
public:
    enum class Outcome
    {
        Written,
        NotWritable // the folder takes no new file and no writable Tovy.cfg is there
    };

    // First tells what the option lines cannot give this emulator (a place Wine cannot reach).
    // Raises AppError ("Cannot create file ...") where the file should be written and cannot,
    // as a read-only Tovy.cfg in a folder of the user's.
    Outcome write(AppContext &context, const EmulatorTarget &target, const QString &path);

    // Whether a new file may be made in the folder: it is writable by the user (by its
    // permission bits, which bind the superuser too) and is no system folder.
    static bool takesNewFiles(const QString &folder);
    // A folder of the system or of somebody else: its real path lies under /usr, /bin, /sbin,
    // /lib*, /etc, /boot, /opt, /snap or /var/lib, or another account owns it. Files there
    // belong to the package manager or to their owner, whoever runs the program, root included.
    static bool isSystemFolder(const QString &folder);

private:
    QSet<QString> m_toldFolders;
};

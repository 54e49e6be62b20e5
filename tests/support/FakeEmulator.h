#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A shell script standing in for the emulator: it records its arguments, its working
// directory and the Tovy.cfg it finds beside itself.
class FakeEmulator
{
public:
    // Creates the script (executable) in `folder` under `name`. The record goes beside it, or
    // into `recordFolder` (for a folder the emulator cannot write).
    FakeEmulator(const QString &folder, const QString &name = QStringLiteral("tovy.exe"),
        const QString &recordFolder = QString());

    QString path() const { return m_path; }
    // Waits for a start, at most the bound of any wait for asynchronous work; false when none came.
    bool waitForStart() const;
    bool started() const;
    QStringList arguments() const;
    QString workingDirectory() const;
    QByteArray configSeen() const;
    void reset() const;

private:
    QString m_path;
    QString m_record;
};

// A Wine prefix with its drives c: and z:, a wine (a script doing nothing) on a PATH of its own
// and a Windows emulator (an "MZ" file), in a temporary folder.
struct FakeWinePrefix
{
    FakeWinePrefix();
    // Makes the drive link `name` (such as "d:") of a prefix lead to `target`.
    static bool link(const QString &prefix, const QString &name, const QString &target);
    // How a path under z: reads for the Windows program.
    QString seen(const QString &path) const
    {
        return QStringLiteral("Z:") + QString(path).replace(u'/', u'\\');
    }

    QTemporaryDir dir;
    QString root; // canonical
    QString prefix;
    QString emulator;
    QProcessEnvironment environment; // PATH, HOME and WINEPREFIX only
};

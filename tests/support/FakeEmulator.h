#pragma once

#include <QString>
#include <QStringList>

// A shell script standing in for the emulator: it records its arguments, its working
// directory and the Tovy.cfg it finds beside itself.
class FakeEmulator
{
public:
    // Creates the script (executable) in `folder` under `name`.
    FakeEmulator(const QString &folder, const QString &name = QStringLiteral("tovy.exe"));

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

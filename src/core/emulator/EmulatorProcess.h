#pragma once

#include "core/emulator/LaunchPlan.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// An emulator that ended just after it started, with what it printed last.
struct EarlyExit
{
    qint64 pid = 0;
    QString emulatorName;
    int exitCode = 0; // when signal is 0
    int signal = 0; // the signal that ended it, or 0
    QStringList lastLines; // the last lines of the launch log
    QString logPath;

    // The message for the user, in Spanish or English.
    QString text(bool english) const;
};

// Why a start failed at once.
struct StartFailure
{
    QString program;
    int errorNumber = 0; // errno

    QString text(bool english) const;
};

// Starts emulators without a shell and watches each one for a short while: the emulator
// outlives this object and the program (it runs in its own session and is never waited
// for past the watch), its output goes to the launch log, and an exit with a failure status
// or a signal within the watch time is reported through endedEarly().
class EmulatorProcess : public QObject
{
    Q_OBJECT

public:
    struct Started
    {
        qint64 pid = 0;
        std::optional<StartFailure> failure;
        bool ok() const { return !failure; }
    };

    explicit EmulatorProcess(QObject *parent = nullptr);
    // Stops watching; the emulators keep running.
    ~EmulatorProcess() override;

    // Starts the command. A program that is missing or cannot be executed, or a working
    // folder that cannot be entered, gives a failure and starts nothing.
    Started start(const EmulatorCommand &command);

    // $XDG_CACHE_HOME/palvoreen/launch.log, replaced at each start.
    static QString logPath();

Q_SIGNALS:
    void endedEarly(const EarlyExit &exit);
    // The watch of a start is over (after endedEarly when there was one).
    void watchFinished(qint64 pid);

private:
    struct Watch;
    void onWatchReadable(Watch *watch);
    void finish(Watch *watch);

    std::vector<std::unique_ptr<Watch>> m_watches;
};

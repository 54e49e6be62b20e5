#pragma once

#include "core/emulator/LaunchPlan.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// An emulator that ended, or crashed under Wine, just after it started, with what it printed
// last.
struct EarlyExit
{
    qint64 pid = 0;
    QString emulatorName;
    int exitCode = 0; // when signal is 0
    int signal = 0; // the signal that ended it, or 0
    QStringList lastLines; // the last lines of the launch log
    QString logPath;
    QString wineCrash; // what Wine printed of a crash ("Unhandled page fault ..."); empty otherwise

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

// A start that went through, as a status display shows it.
struct LaunchStart
{
    qint64 pid = 0;
    QString emulatorName;
    bool newWinePrefix = false; // Wine makes its prefix first, which may take a minute
};

// Starts emulators without a shell and watches each one for a short while: the emulator
// outlives this object and the program (it runs in its own session and is never waited
// for past the watch), its output goes to the launch log, and an exit with a failure status
// or a signal within the watch time is reported through endedEarly(), as is a crash Wine
// reports. Under Wine the watch counts from the Windows program's own start, after Wine has
// made its prefix ready.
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
    // Whether the emulator of that process shows a window yet (the desktop knows; a window
    // system seam for the status display).
    using WindowProbe = std::function<bool(qint64 pid)>;

    explicit EmulatorProcess(QObject *parent = nullptr);
    // Stops watching; the emulators keep running.
    ~EmulatorProcess() override;

    // Starts the command. A program that is missing or cannot be executed, or a working
    // folder that cannot be entered, gives a failure and starts nothing.
    Started start(const EmulatorCommand &command);

    // Lets a launch settle as soon as its emulator shows a window, before the watch ends.
    void setWindowProbe(WindowProbe probe) { m_windowProbe = std::move(probe); }

    // $XDG_CACHE_HOME/palvoreen/launch.log, replaced at each start.
    static QString logPath();

Q_SIGNALS:
    // A start went through; until launchSettled() the emulator is on its way.
    void launchStarted(const LaunchStart &start);
    // Under Wine: the Windows program runs, the prefix being ready.
    void programStarted(qint64 pid);
    // The launch is over as far as waiting goes: the emulator showed a window, ended, crashed,
    // or the watch time passed. Once per start, before watchFinished().
    void launchSettled(qint64 pid);
    void endedEarly(const EarlyExit &exit);
    // The watch of a start is over (after endedEarly when there was one).
    void watchFinished(qint64 pid);

private:
    struct Watch;
    void onWatchReadable(Watch *watch);
    void onWatchTick(Watch *watch);
    void finish(Watch *watch);

    std::vector<std::unique_ptr<Watch>> m_watches;
    WindowProbe m_windowProbe;
};

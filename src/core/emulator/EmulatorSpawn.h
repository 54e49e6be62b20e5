#pragma once

#include <sys/types.h>

// The processes behind EmulatorProcess. A watcher is forked from the program; it forks the
// emulator (which makes its own session, so no signal meant for the program's terminal or
// group reaches it), learns whether the exec worked, watches the emulator for the watch time,
// tells the program what it saw through a pipe and exits. The program reaps the watcher; the
// emulator, orphaned, is reaped by the system. Between fork and exec only async-signal-safe
// calls are made.
namespace EmulatorSpawn {

enum MessageKind : int
{
    ExecResult = 1,
    ProgramStarted, // under Wine: the Windows program runs (its process took its name)
    Ended,
    StillRunning
};

enum FailedStep : int
{
    ExecStep,
    FolderStep
};

struct Message
{
    int kind = 0;
    int pid = 0;
    int value = 0; // errno for ExecResult, the wait status for Ended
    int step = ExecStep;
};

struct Setup
{
    const char *program;
    char *const *argv;
    char *const *envp;
    const char *folder; // null: stay where the program is
    int input;
    int output;
    int statusWrite;
    long watchMs;
    // Under Wine: the process name the Windows program takes. The watch counts from then and
    // waits up to prepareMs for it. Null: the watch counts from the exec.
    const char *programName;
    long prepareMs;
};

// Forks the watcher (which starts the emulator); its pid, or -1 with errno set.
pid_t forkWatcher(const Setup &setup);

// The pipes between the processes carry plain structs, whole or not at all.
bool receive(int fd, Message &message);

} // namespace EmulatorSpawn

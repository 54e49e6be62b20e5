#pragma once

#include "app/ProgramWindows.h"

#include <memory>

// The composition root: creates every window once, in the fixed order, and owns them.
class Program
{
public:
    explicit Program(UserDialogs &dialogs);
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Creates the windows; false when the start-up ended the program.
    bool create();

    ProgramWindows &windows() { return m_windows; }

private:
    ProgramWindows m_windows;
};

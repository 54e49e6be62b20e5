#pragma once

// What a launch needs of the code editor: the codes on show, checked and put into (or taken
// out of) the emulator's option lines. The code editor implements it.
class CheatLines
{
public:
    virtual ~CheatLines() = default;

    // Clears the flag of every code too short to be a code.
    virtual void dropShortCodes() = 0;
    // Puts the ten code lines into the option lines, active or not.
    virtual void writeCheatLines() = 0;
    // Leaves the ten code lines blank.
    virtual void clearCheatLines() = 0;

    // The lines that match the "use codes" choice.
    void applyCheatLines(bool codesInUse)
    {
        if (codesInUse)
            writeCheatLines();
        else
            clearCheatLines();
    }
};

#pragma once

#include "core/gamegenie/CodeBook.h"

#include <QList>
#include <QString>
#include <array>

class ConfigTemplate;
class ProfileFile;
class ProfileSection;

// One code slot: the code, whether it is active, and what it does in the user's words.
struct CodeSlot
{
    bool active = false;
    QString code;
    QString description;
};

// The code book entry on show: the game (its base name, which is the entry's section in the
// code book), the name shown for it and its ten code slots. The code editor shows and edits it;
// a launch checks it and puts its active codes into the emulator's option lines.
class CodeBookEntry
{
public:
    QString game;
    QString name;
    std::array<CodeSlot, CodeBook::SlotCount> slots;

    // Slot n, 1 to 10.
    CodeSlot &slot(int n) { return slots[size_t(n - 1)]; }
    const CodeSlot &slot(int n) const { return slots[size_t(n - 1)]; }

    // The code check: every code too short to be a code loses its flag. Returns the slots whose
    // flag went off.
    QList<int> dropShortCodes();

    // The ten cheat lines of the option template: each active code when the codes are in use,
    // else all blank.
    void applyCheatLines(ConfigTemplate &optionLines, bool codesInUse) const;
    static void clearCheatLines(ConfigTemplate &optionLines);

    // Slot n as the code book holds it for this game.
    static CodeSlot storedSlot(const ProfileSection &section, int n);
    // Stores every slot under the game's section: flag, code and description, slot by slot, in
    // one write of the file.
    void save(ProfileFile &book) const;
};

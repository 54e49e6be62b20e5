/*
 * Applies the code book rules to one game's ten code slots. It clears the flags of short codes,
 * turns the slots into the template's cheat lines, and reads and stores the slots' keys in the
 * profile section named by game.
 */
#include "core/gamegenie/CodeBookEntry.h"

#include "core/common/ProfileFile.h"
#include "core/emulator/ConfigTemplate.h"

QList<int> CodeBookEntry::dropShortCodes()
{
    // Only the length is checked; the emulator judges the code itself.
    QList<int> dropped;
    for (int n = 1; n <= CodeBook::SlotCount; ++n) {
        CodeSlot &s = slot(n);
        if (s.active && !CodeBook::keepsFlag(s.code)) {
            s.active = false;
            // The slot numbers (1 to 10) whose flag was cleared are returned; short codes that
            // were already inactive are not listed.
            dropped.append(n);
        }
    }
    return dropped;
}

void CodeBookEntry::applyCheatLines(ConfigTemplate &optionLines, bool codesInUse) const
{
    if (!codesInUse) {
        clearCheatLines(optionLines);
        return;
    }
    for (int n = 1; n <= CodeBook::SlotCount; ++n)
        optionLines.replaceLine(CodeBook::cheatLine(n), CodeBook::cheatText(slot(n).code, slot(n).active));
}

void CodeBookEntry::clearCheatLines(ConfigTemplate &optionLines)
{
    for (int n = 1; n <= CodeBook::SlotCount; ++n)
        optionLines.replaceLine(CodeBook::cheatLine(n), QString());
}

CodeSlot CodeBookEntry::storedSlot(const ProfileSection &section, int n)
{
    // Missing keys read as an inactive slot with an empty code and description.
    return {section.readBool(CodeBook::flagKey(n), false),
        section.readString(CodeBook::codeKey(n), QString()),
        section.readString(CodeBook::descriptionKey(n), QString())};
}

void CodeBookEntry::save(ProfileFile &book) const
{
    // One reading and one write of the file for all thirty keys, with the lines that writing
    // them one by one gives.
    QList<ProfileFile::Write> writes;
    writes.reserve(3 * CodeBook::SlotCount);
    for (int n = 1; n <= CodeBook::SlotCount; ++n) {
        // Flags are stored as 1 or 0.
        writes.append({game, CodeBook::flagKey(n), slot(n).active ? QStringLiteral("1") : QStringLiteral("0")});
        writes.append({game, CodeBook::codeKey(n), slot(n).code});
        writes.append({game, CodeBook::descriptionKey(n), slot(n).description});
    }
    book.writeStrings(writes);
}

/*
 * Turns the stored joystick choices into option lines: the type's item index into "-joyset", the
 * in-use flag into "-exjoy" or a blank, and the player choice into "-2pk" or "-2pj".
 */
#include "core/settings/JoystickOptions.h"

using namespace Qt::StringLiterals;

namespace JoystickOptions {

QStringList typeNames()
{
    return {u"SEGA/ISA"_s, u"SEGA2/PCI"_s, u"SNESPAD-LPT1"_s, u"SNESPAD-LPT2"_s, u"SNESPAD-LPT3"_s,
        u"Otro Tipo"_s};
}

int selectedType(int stored)
{
    return stored >= 0 && stored <= OtherType ? stored : NoSelection;
}

QString joysetText(int itemIndex)
{
    if (itemIndex == OtherType)
        return u" "_s;
    return u"-joyset "_s + QString::number(itemIndex);
}

QString exjoyText(bool inUse)
{
    return inUse ? u"-exjoy"_s : u" "_s;
}

QString playersText(Players players)
{
    // NeverChosen also gives "-2pj", the same as Player2Joystick.
    return players == Player1Joystick ? u"-2pk"_s : u"-2pj"_s;
}

} // namespace JoystickOptions

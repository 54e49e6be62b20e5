/*
 * Supplies the joystick type names and turns joystick settings into emulator option text, where a
 * single blank stands for an option that is left out.
 */
#include "settings/JoystickOptions.h"

using namespace Qt::StringLiterals;

namespace JoystickOptions {

QStringList tipos()
{
    return {u"SEGA/ISA"_s, u"SEGA2/PCI"_s, u"SNESPAD-LPT1"_s, u"SNESPAD-LPT2"_s, u"SNESPAD-LPT3"_s,
        u"Otro Tipo"_s};
}

int tipoSeleccionado(int stored)
{
    // Any stored index outside 0 to OtroTipo, negative ones included, becomes SinSeleccion.
    return stored >= 0 && stored <= OtroTipo ? stored : SinSeleccion;
}

QString joysetText(int itemIndex)
{
    if (itemIndex == OtroTipo)
        return u" "_s;
    return u"-joyset "_s + QString::number(itemIndex);
}

QString exjoyText(bool activado)
{
    return activado ? u"-exjoy"_s : u" "_s;
}

QString playersText(Players players)
{
    return players == Player1Joystick ? u"-2pk"_s : u"-2pj"_s;
}

} // namespace JoystickOptions

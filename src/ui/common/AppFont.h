#pragma once

#include <QFont>

// The program's type: the compact font its windows are laid out for, or the desktop's own font
// and size when the user asks for it.
namespace AppFont {

// The compact 8-point type of the Windows-era original.
QFont designed();
// Remembers the desktop's font; call before the program sets its own (later calls change nothing).
void rememberDesktop();
QFont desktop();
// Makes the designed or the desktop's font the application's; windows laid out for the designed
// one grow to fit the desktop's (see FontFit).
void use(bool desktopFont);
bool usesDesktop();

} // namespace AppFont

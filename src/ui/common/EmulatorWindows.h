#pragma once

#include <QtGlobal>

// Whether a process, or one it started, shows a window on the desktop: an X11 window that names
// the process as its owner (_NET_WM_PID) and is on screen. Always false away from X11.
namespace EmulatorWindows {

bool shown(qint64 pid);

} // namespace EmulatorWindows

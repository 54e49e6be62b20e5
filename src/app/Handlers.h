#pragma once

#include "app/Application.h"
#include "app/ProgramWindows.h"

#include <QObject>

// Wires a signal to a window's handler; an error raised by the handler ends it and is
// shown in the error box, as the application's event dispatch would.
template <typename Sender, typename Signal, typename Window>
void connectHandler(Sender *sender, Signal signal, Window *window, void (Window::*handler)())
{
    QObject::connect(sender, signal, window, [window, handler] {
        runHandler(*window->windows().dialogs, [window, handler] { (window->*handler)(); });
    });
}

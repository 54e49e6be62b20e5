#pragma once

#include <QObject>
#include <functional>

class UserDialogs;

// Runs a command's handler at the event boundary: an AppError it raises ends it and is shown
// in the error box. False when the handler failed.
bool runHandler(UserDialogs &dialogs, const std::function<void()> &handler);

// Wires a signal to a window's handler through runHandler; the window provides dialogs().
template <typename Sender, typename Signal, typename Window>
void connectHandler(Sender *sender, Signal signal, Window *window, void (Window::*handler)())
{
    QObject::connect(sender, signal, window,
        [window, handler] { runHandler(window->dialogs(), [window, handler] { (window->*handler)(); }); });
}

// The same for any callable, with the dialogs given.
template <typename Sender, typename Signal, typename Callable>
void connectHandler(UserDialogs &dialogs, Sender *sender, Signal signal, QObject *context, Callable callable)
{
    QObject::connect(sender, signal, context, [&dialogs, callable] { runHandler(dialogs, callable); });
}

/*
 * Runs a handler, turning an AppError into an error box and false; other exceptions pass through.
 */
#include "ui/common/Handlers.h"

#include "core/common/AppError.h"
#include "core/common/UserDialogs.h"

bool runHandler(UserDialogs &dialogs, const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const AppError &e) {
        dialogs.error(e.message());
    }
    return false;
}

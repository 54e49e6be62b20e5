#pragma once

#include <QString>
#include <QStringList>

class QObject;
class UserDialogs;

// Problems with the program's own files found where no caller can be told (a settings read
// answers with its default, whatever the file holds): each is shown in the error box once the
// program says where, on the main thread. Posting is safe from any thread.
namespace FileNotices {

// Notices go to `dialogs` from now on, while `window` lives; those posted before are shown too.
void showThrough(UserDialogs &dialogs, QObject *window);
// Shown once: a text already waiting is not added again.
void post(const QString &text);
// The notices waiting for a place to be shown, taken (for the logic's own tests).
QStringList takePending();

} // namespace FileNotices

/*
 * Keeps one process-wide list of notices under a mutex. post and showThrough add to it and, once
 * dialogs are set and an application exists, queue a single call of deliver on the application
 * object, so it runs in the main thread's event loop. deliver then takes the whole list and shows
 * each text.
 */
#include "core/common/FileNotices.h"

#include "core/common/UserDialogs.h"

#include <QCoreApplication>
#include <QMutex>
#include <QPointer>

namespace FileNotices {

namespace {

struct State
{
    QMutex mutex;
    QStringList pending;
    UserDialogs *dialogs = nullptr;
    QPointer<QObject> window; // read on the main thread only
    bool scheduled = false;
};

State &state()
{
    static State instance;
    return instance;
}

void deliver()
{
    State &s = state();
    QStringList texts;
    UserDialogs *dialogs = nullptr;
    {
        const QMutexLocker locker(&s.mutex);
        // Cleared before the list is taken, so a notice posted while a dialog below is open queues
        // a fresh delivery.
        s.scheduled = false;
        if (s.dialogs && !s.window) {
            // The program that was to show them has ended.
            s.dialogs = nullptr;
            s.pending.clear();
        }
        if (!s.dialogs)
            return;
        texts.swap(s.pending);
        dialogs = s.dialogs;
    }
    // Shown outside the lock because a dialog may block for a long time, and posts from other
    // threads must not wait on it.
    for (const QString &text : texts)
        dialogs->error(text);
}

// Under the lock: shows the waiting notices from the main thread's event loop.
void schedule(State &s)
{
    if (s.scheduled || !s.dialogs || s.pending.isEmpty() || !QCoreApplication::instance())
        return;
    s.scheduled = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), &deliver, Qt::QueuedConnection);
}

} // namespace

void showThrough(UserDialogs &dialogs, QObject *window)
{
    State &s = state();
    const QMutexLocker locker(&s.mutex);
    s.dialogs = &dialogs;
    s.window = window;
    schedule(s);
}

void post(const QString &text)
{
    State &s = state();
    const QMutexLocker locker(&s.mutex);
    if (!s.pending.contains(text))
        s.pending << text;
    schedule(s);
}

QStringList takePending()
{
    State &s = state();
    const QMutexLocker locker(&s.mutex);
    return std::exchange(s.pending, {});
}

} // namespace FileNotices

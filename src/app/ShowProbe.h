#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

// For measuring start-up and shutdown: once the window has painted for the first time, prints
// "shown <monotonic clock in ns> <CPU time of the process in ns>", then "closing <monotonic
// clock in ns>", and closes the window as its close button would. The monotonic clock is the
// same for every process, so the one that started this program can subtract its start time and
// time the exit from the closing.
class ShowProbe : public QObject
{
public:
    explicit ShowProbe(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window) {
            m_seen = true;
            // The painting this event belongs to is done before the queued call runs.
            QTimer::singleShot(0, this, [this] {
                report();
                // What the program queued for after its first paint runs first, as it does long
                // before a user closes the window.
                QTimer::singleShot(0, this, [this] {
                    std::printf("closing %lld\n", nanoseconds(CLOCK_MONOTONIC));
                    std::fflush(stdout);
                    m_window->close();
                });
            });
        }
        return false;
    }

private:
    // Not inlined, so that a profiler can stop counting there
    // (valgrind --tool=callgrind --dump-before=ShowProbe::report).
    [[gnu::noinline]] static void report()
    {
        const long long shown = nanoseconds(CLOCK_MONOTONIC);
        std::printf("shown %lld %lld\n", shown, nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
        std::fflush(stdout);
    }

    static long long nanoseconds(clockid_t clock)
    {
        timespec now;
        clock_gettime(clock, &now);
        return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    }

    QWidget *m_window;
    bool m_seen = false;
};

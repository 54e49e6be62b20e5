#pragma once

#include <QTest>

// How tests wait. Asynchronous work (a folder read in the background, a process, a timer) is
// waited for with a generous bound that ends as soon as the condition holds: the machines that
// run the tests are shared and loaded. A check that something did not happen lets the event
// loop run first for a short, named time in which it would have happened.
namespace Waits {

// The bound of every wait for something that eventually happens.
inline constexpr int AsyncMs = 30000;

// Long enough for queued events, a repaint or a timer due at once to run.
inline constexpr int EventsMs = 20;
// Long enough for a program started by mistake to leave its record.
inline constexpr int ProcessStartMs = 200;

// Runs the event loop for that time before a check that nothing happened.
inline void settle(int ms)
{
    QTest::qWait(ms);
}

} // namespace Waits

#include "app/FontWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef PALVOREEN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace {

struct State
{
    std::mutex mutex;
    std::condition_variable released;
    bool applicationReady = false;
    bool finishing = false;
    std::thread thread;
};

// Never destroyed: a program that ends through exit() must not destroy a running thread.
State &state()
{
    static State *const s = new State;
    return *s;
}

void run()
{
#ifdef PALVOREEN_HAVE_FONTCONFIG
    FcInit();
#endif
    State &s = state();
    std::unique_lock lock(s.mutex);
    s.released.wait(lock, [&s] { return s.applicationReady || s.finishing; });
    const bool ready = s.applicationReady && !s.finishing;
    lock.unlock();
    // Only the list is shared between threads; each thread loads the fonts it draws with itself.
    if (ready)
        QFontDatabase::families();
}

} // namespace

void FontWarmUp::start()
{
    State &s = state();
    if (s.thread.joinable())
        return;
    s.thread = std::thread(run);
#ifdef __linux__
    // Kept off this thread's core, where there is another: left to itself, the scheduler may
    // queue the new thread behind this busy one for up to a timer tick. It runs for a few
    // milliseconds only.
    cpu_set_t others;
    const int here = ::sched_getcpu();
    if (here >= 0 && ::sched_getaffinity(0, sizeof others, &others) == 0 && CPU_COUNT(&others) > 1) {
        CPU_CLR(here, &others);
        ::pthread_setaffinity_np(s.thread.native_handle(), sizeof others, &others);
    }
#endif
}

void FontWarmUp::applicationReady()
{
    State &s = state();
    {
        const std::lock_guard lock(s.mutex);
        s.applicationReady = true;
    }
    s.released.notify_one();
}

void FontWarmUp::finish()
{
    State &s = state();
    {
        const std::lock_guard lock(s.mutex);
        s.finishing = true;
    }
    s.released.notify_one();
    if (s.thread.joinable())
        s.thread.join();
}

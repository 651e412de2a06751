#include "ThreadPriority.h"

#include <pthread.h>
#include <sched.h>

namespace vmk {

bool makeCurrentThreadIdle()
{
#ifdef SCHED_IDLE
    // The idle policy needs no privilege and has one level, 0.
    sched_param parameters{};
    parameters.sched_priority = 0;
    return pthread_setschedparam(pthread_self(), SCHED_IDLE, &parameters) == 0;
#else
    return false;
#endif
}

} // namespace vmk

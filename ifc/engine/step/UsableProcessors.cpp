/*
 * Counts the processors in the process's Linux affinity mask; where that fails, the standard
 * library's figure is returned, which may be 0.
 */
#include "UsableProcessors.h"

#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace Stepweave {

unsigned usableProcessors()
{
#ifdef __linux__
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return static_cast<unsigned>(CPU_COUNT(&allowed));
#endif
    return std::thread::hardware_concurrency();
}

} // namespace Stepweave

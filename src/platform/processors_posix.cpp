/*
 * Counts the CPUs in the calling thread's affinity mask, retrying with larger masks, and falls
 * back to the machine's count, then to one.
 */
#include <cerrno>
#include <sched.h>
#include <thread>

#include "platform/processors.h"

namespace strivola::platform {

std::size_t UsableProcessors()
{
    // A mask too small for the kernel's is refused with EINVAL: grow it.
    for (int cpus = CPU_SETSIZE; cpus <= (1 << 16); cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (set == nullptr)
            break;
        // Bytes, not CPUs: a mask for 1024 CPUs takes 128.
        const std::size_t size = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(size, set);
        const int got = sched_getaffinity(0, size, set);
        // Saved before CPU_FREE, which may change errno.
        const int error = errno;
        const int count = got == 0 ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (got == 0 && count > 0)
            return static_cast<std::size_t>(count);
        if (got == 0 || error != EINVAL)
            break;
    }
    // Gives 0 when the number cannot be told.
    const unsigned machine = std::thread::hardware_concurrency();
    return machine > 0 ? machine : 1;
}

}  // namespace strivola::platform

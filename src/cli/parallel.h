#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <exception>
#include <sched.h>
#include <thread>
#include <vector>

namespace strivola::cli {

// The processors this process may run on (taskset, cgroup cpusets), which
// may be far fewer than the machine has.
inline std::size_t UsableProcessors()
{
    // A mask too small for the kernel's is refused with EINVAL: grow it.
    for (int cpus = CPU_SETSIZE; cpus <= (1 << 16); cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (set == nullptr)
            break;
        const std::size_t size = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(size, set);
        const int got = sched_getaffinity(0, size, set);
        const int error = errno;
        const int count = got == 0 ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (got == 0)
            return static_cast<std::size_t>(count);
        if (error != EINVAL)
            break;
    }
    return std::thread::hardware_concurrency();
}

// The threads that answer a batch or a table side by side: one a processor
// the process may use, and no more than a few, so that the machine stays
// usable meanwhile.
inline std::size_t AnswerThreads()
{
    constexpr std::size_t kMaxThreads = 8;
    return std::clamp<std::size_t>(UsableProcessors(), 1, kMaxThreads);
}

// Runs work(i) for every i below count, on a few threads when count is
// large, each thread on one contiguous part; returns once all are done and
// rethrows the first exception any of them met. work(i) must touch nothing
// that another index touches. A batch's lines and a table's rows are
// independent answers, and this is what lets them keep up with the input.
template <typename Work>
void ForEachIndex(std::size_t count, const Work& work)
{
    constexpr std::size_t kPerThread = 64;  // below this a thread costs more than it saves
    const std::size_t threads = std::min(AnswerThreads(), (count + kPerThread - 1) / kPerThread);
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            work(i);
        return;
    }
    std::vector<std::exception_ptr> errors(threads);
    auto part = [&](std::size_t t) {
        try {
            const std::size_t end = (t + 1) * count / threads;
            for (std::size_t i = t * count / threads; i < end; ++i)
                work(i);
        } catch (...) {
            errors[t] = std::current_exception();
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    for (std::size_t t = 1; t < threads; ++t)
        pool.emplace_back(part, t);
    part(0);
    for (std::thread& t : pool)
        t.join();
    for (const std::exception_ptr& e : errors) {
        if (e)
            std::rethrow_exception(e);
    }
}

}  // namespace strivola::cli

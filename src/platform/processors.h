#pragma once

#include <cstddef>

namespace strivola::platform {

// The processors this process may run on (taskset, cgroup cpusets, a process affinity
// mask), which may be far fewer than the machine has; at least one.
std::size_t UsableProcessors();

}  // namespace strivola::platform

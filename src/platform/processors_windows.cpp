#include <bitset>
#include <thread>
#include <windows.h>

#include "platform/processors.h"

namespace strivola::platform {

std::size_t UsableProcessors()
{
    // The mask covers the process's processor group, the 64 processors at most that a
    // process is given unless it asks for more.
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0 && process != 0)
        return std::bitset<sizeof(DWORD_PTR) * 8>(process).count();
    const unsigned machine = std::thread::hardware_concurrency();
    return machine > 0 ? machine : 1;
}

}  // namespace strivola::platform

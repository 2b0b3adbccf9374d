#include <filesystem>

#include "platform/modules.h"

namespace strivola::platform {

// Kept whole in the library, where the package's test looks for it, rather
// than folded into the code that builds the list.
extern const char kInstalledModules[];
const char kInstalledModules[] = STRIVOLA_MODULE_DIR;

std::string ModuleFileName(std::string_view name)
{
    return "lib" + std::string(name) + ".so";
}

std::vector<std::string> ModuleFolders(const std::string& programFolder)
{
    // The build tree's lib/strivola/ from its bin/, as CMake lays them out.
    std::string beside =
        (std::filesystem::path(programFolder) / STRIVOLA_MODULE_BESIDE).lexically_normal().string();
    if (beside.size() > 1 && beside.back() == '/')
        beside.pop_back();
    return {beside, kInstalledModules};
}

}  // namespace strivola::platform

#include <filesystem>

#include "platform/modules.h"

namespace strivola::platform {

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
    return {beside, STRIVOLA_MODULE_DIR};
}

}  // namespace strivola::platform

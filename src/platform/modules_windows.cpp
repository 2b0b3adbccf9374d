#include "platform/modules.h"

namespace strivola::platform {

std::string ModuleFileName(std::string_view name)
{
    return std::string(name) + ".dll";
}

// Windows has no run path: a DLL is found beside the program that loads it, and so are
// the modules.
std::vector<std::string> ModuleFolders(const std::string& programFolder)
{
    return {programFolder};
}

}  // namespace strivola::platform

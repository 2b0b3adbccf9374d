#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace strivola::platform {

// The file the module `name` is built as: libNAME.so on Linux, NAME.dll on Windows.
std::string ModuleFileName(std::string_view name);

// The folders a program standing in `programFolder` looks for its modules in, in order:
// on Linux the modules' folder beside the program's bin/ (the build tree, a relocated
// install), then the folder they are installed in; on Windows the program's own folder,
// where the core and the modules stand beside it.
std::vector<std::string> ModuleFolders(const std::string& programFolder);

}  // namespace strivola::platform

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_failure.h"

namespace strivola::platform {

// Why a save failed: the kind users meet, and the system's own number for it, all there is
// to show when the kind is Other.
struct SaveFailure {
    FileFailure kind;
    int code;
};

// Writes `bytes` into the file at `path` (UTF-8) whole or not at all: they go into a new
// file beside it, which then takes the file's place, so that on a failure the file as it
// was, if any, is untouched, and nothing of the save is left beside it. The file replaced
// keeps its permissions. Where the system has devices and pipes, a path naming one is
// written into directly. Nothing once written.
std::optional<SaveFailure> SaveWhole(const std::string& path, std::string_view bytes);

}  // namespace strivola::platform

#include "platform/file_failure.h"

namespace strivola::platform {

// The C library of Windows has no number of its own beyond the common ones
// (no quota: a full quota is a full disk).
std::optional<FileFailure> SystemFileFailureOf(int)
{
    return std::nullopt;
}

}  // namespace strivola::platform

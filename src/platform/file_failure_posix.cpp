#include <cerrno>

#include "platform/file_failure.h"

namespace strivola::platform {

std::optional<FileFailure> SystemFileFailureOf(int error)
{
    if (error == EDQUOT)
        return FileFailure::DiskFull;  // the user's quota is a full disk to the user
    return std::nullopt;
}

}  // namespace strivola::platform

#include "platform/file_failure.h"

#include <cerrno>

namespace strivola::platform {

// The numbers the C library of every system names alike; what only one system
// has is asked of its own file first.
FileFailure FileFailureOf(int error)
{
    if (const auto own = SystemFileFailureOf(error))
        return *own;
    switch (error) {
        case EACCES:
        case EPERM:
            return FileFailure::NoPermission;
        case EROFS:
            return FileFailure::ReadOnly;
        case ENOSPC:
            return FileFailure::DiskFull;
        case ENOENT:
        case ENOTDIR:
            return FileFailure::NoSuchFolder;
        case EISDIR:
            return FileFailure::IsFolder;
        case ENAMETOOLONG:
            return FileFailure::NameTooLong;
        case EFBIG:
            return FileFailure::TooBig;
        case EIO:
            return FileFailure::InputOutput;
        case EBADF:
        case EINVAL:
            return FileFailure::StreamClosed;
        case EPIPE:
            return FileFailure::PipeClosed;
        default:
            return FileFailure::Other;
    }
}

}  // namespace strivola::platform

#include <cerrno>

#include "platform/file_failure.h"

namespace strivola::platform {

// The C library of Windows has no quota of its own: a full quota is a full disk.
FileFailure FileFailureOf(int error)
{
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

#include <cerrno>

#include "platform/file_failure.h"

namespace strivola::platform {

FileFailure FileFailureOf(int error)
{
    switch (error) {
        case EACCES:
        case EPERM:
            return FileFailure::NoPermission;
        case EROFS:
            return FileFailure::ReadOnly;
        case ENOSPC:
        case EDQUOT:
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

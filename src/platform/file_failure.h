#pragma once

#include <optional>

namespace strivola::platform {

// Why a file could not be read or written, in the kinds users meet, whatever the system
// calls them; each face words them in the user's language.
enum class FileFailure {
    NoPermission,  // the user may not write there
    ReadOnly,      // the disk or the file is read-only
    DiskFull,      // no room left, the disk's or the user's quota
    NoSuchFolder,  // a folder on the way is missing, or is a file
    IsFolder,      // the name is a folder's
    NameTooLong,
    TooBig,       // larger than the system allows a file to be
    InputOutput,  // the device failed
    InUse,        // another program holds the file open and will not let it go
    // What a standard stream closed or handed over unfit for writing gives
    // (strivola --version >&-).
    StreamClosed,
    PipeClosed,  // the program reading the pipe has gone
    Other,       // anything else: the number is all there is to show
};

// The kind the C library's error number (errno) names.
FileFailure FileFailureOf(int error);

// The kind of a number only this system's C library has, if it is one.
std::optional<FileFailure> SystemFileFailureOf(int error);

}  // namespace strivola::platform

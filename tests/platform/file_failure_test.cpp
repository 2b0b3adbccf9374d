// The kinds of reasons a file cannot be written, from the C library's error numbers that
// every system has; a number with no kind of its own is Other, shown by its number.
#include "platform/file_failure.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace {

using strivola::platform::FileFailure;
using strivola::platform::FileFailureOf;

struct FailureCase {
    int error;
    FileFailure kind;
};

class FileFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(FileFailures, HaveTheKindUsersMeet)
{
    EXPECT_EQ(FileFailureOf(GetParam().error), GetParam().kind) << "errno " << GetParam().error;
}

INSTANTIATE_TEST_SUITE_P(
    EverySystem, FileFailures,
    testing::Values(
        FailureCase{EACCES, FileFailure::NoPermission},
        FailureCase{EPERM, FileFailure::NoPermission}, FailureCase{EROFS, FileFailure::ReadOnly},
        FailureCase{ENOSPC, FileFailure::DiskFull}, FailureCase{ENOENT, FileFailure::NoSuchFolder},
        FailureCase{ENOTDIR, FileFailure::NoSuchFolder}, FailureCase{EISDIR, FileFailure::IsFolder},
        FailureCase{ENAMETOOLONG, FileFailure::NameTooLong},
        FailureCase{EFBIG, FileFailure::TooBig}, FailureCase{EIO, FileFailure::InputOutput},
        FailureCase{EBADF, FileFailure::StreamClosed},
        FailureCase{EINVAL, FileFailure::StreamClosed}, FailureCase{EPIPE, FileFailure::PipeClosed},
        FailureCase{EXDEV, FileFailure::Other}, FailureCase{EINTR, FileFailure::Other},
        FailureCase{0, FileFailure::Other}, FailureCase{-1, FileFailure::Other}));

}  // namespace

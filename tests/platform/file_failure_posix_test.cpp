// A full quota is met as a full disk.
#include <cerrno>
#include <gtest/gtest.h>

#include "platform/file_failure.h"

TEST(FileFailure, AFullQuotaIsAFullDisk)
{
    EXPECT_EQ(strivola::platform::FileFailureOf(EDQUOT), strivola::platform::FileFailure::DiskFull);
}

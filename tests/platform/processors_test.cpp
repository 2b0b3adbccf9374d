// The processors the program may use: what the process is given, not what the machine has.
#include "platform/processors.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

using strivola::platform::UsableProcessors;

TEST(Processors, AtLeastOneAndNoMoreThanTheMachineHas)
{
    const std::size_t usable = UsableProcessors();
    EXPECT_GE(usable, 1u);
    if (std::thread::hardware_concurrency() > 0) {
        EXPECT_LE(usable, std::thread::hardware_concurrency());
    }
}

// Run by CTest under a mask of its own (taskset -c 0, -c 0,1), which says how many it
// leaves; run by hand, there is nothing to compare with.
TEST(Processors, FollowTheMaskTheProcessIsGiven)
{
    const char* expected = std::getenv("STRIVOLA_EXPECTED_PROCESSORS");
    if (expected == nullptr)
        GTEST_SKIP() << "run under a processor mask by CTest";
    const std::size_t count = std::stoul(expected);
    if (count > std::thread::hardware_concurrency())
        GTEST_SKIP() << "the machine has fewer processors than the mask names";
    EXPECT_EQ(UsableProcessors(), count);
}

}  // namespace

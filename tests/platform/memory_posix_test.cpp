// Memory given back after printing: what the allocator keeps free between pieces still in
// use leaves the process's resident set. Read from /proc, so Linux's only; the sanitizers
// bring an allocator of their own, which keeps its memory as it likes.
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <vector>

#include "platform/memory.h"

namespace {

long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

TEST(Memory, FreedPiecesBetweenLiveOnesLeaveTheResidentSet)
{
    // Many small pieces, as a laid-out table holds, freed but for the last, which keeps
    // the heap from shrinking by itself.
    constexpr std::size_t kPieces = 400'000;
    constexpr std::size_t kPiece = 200;
    std::vector<std::unique_ptr<char[]>> pieces(kPieces);
    for (auto& piece : pieces) {
        piece = std::make_unique<char[]>(kPiece);
        piece[0] = 1;
        piece[kPiece - 1] = 1;
    }
    auto last = std::make_unique<char[]>(kPiece);
    last[0] = 1;
    pieces.clear();
    pieces.shrink_to_fit();
    const long held = ResidentBytes();
    strivola::platform::GiveBackFreeMemory();
    const long after = ResidentBytes();
    // Some 80 MB were freed: most of it must go.
    EXPECT_LT(after, held - 40'000'000L) << "held " << held << ", after " << after;
    EXPECT_EQ(last[0], 1);
}

}  // namespace

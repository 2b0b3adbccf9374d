#pragma once

namespace strivola::cli {

// Exit statuses of strivola-calc.
inline constexpr int kExitDone = 0;
inline constexpr int kExitIo = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFormat = 3;
inline constexpr int kExitRange = 4;
// What a command looks up (an athlete in the journal) is not there.
inline constexpr int kExitNotFound = 5;

}  // namespace strivola::cli

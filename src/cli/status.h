#pragma once

namespace strivola::cli {

// Exit statuses of strivola-calc.
inline constexpr int kExitDone = 0;
inline constexpr int kExitIo = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFormat = 3;
inline constexpr int kExitRange = 4;

}  // namespace strivola::cli

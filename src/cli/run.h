#pragma once

#include <iosfwd>

#include "cli/io.h"
#include "cli/options.h"

namespace strivola::cli {

// Exit statuses of strivola-calc.
inline constexpr int kExitDone = 0;
inline constexpr int kExitIo = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFormat = 3;
inline constexpr int kExitRange = 4;

const char* UsageText();

// Carries out parsed options; returns the exit status. Messages go to err.
int Run(const Options& options, ByteSource& in, ByteSink& out, std::ostream& err);
int Run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace strivola::cli

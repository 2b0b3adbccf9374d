#pragma once

#include <iosfwd>
#include <string_view>

#include "cli/io.h"
#include "cli/options.h"
#include "cli/status.h"

namespace strivola::cli {

std::string_view UsageText();

// Carries out parsed options; returns the exit status. Messages go to err.
int Run(const Options& options, ByteSource& in, ByteSink& out, std::ostream& err);
int Run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace strivola::cli

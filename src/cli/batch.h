#pragma once

#include <iosfwd>

#include "cli/calculator.h"
#include "cli/io.h"

namespace strivola::cli {

// Answers a result on every line of in with a JSON object on a line of out,
// in the order of the input; returns the exit status of the first refused
// line, or of the first failed read or write.
int RunBatch(const Calculator& calc, ByteSource& in, ByteSink& out, std::ostream& err);

}  // namespace strivola::cli

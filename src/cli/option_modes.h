#pragma once

#include <string>

#include "cli/option_scan.h"
#include "cli/options.h"

// The options of each mode of strivola-calc, read from what the command line
// gave once the options every mode shares are in `o`. Each returns an error
// text, or empty, and sets o.mode when it succeeds.
namespace strivola::cli {

std::string ReadListMode(const Seen& seen, Options& o);
std::string ReadForecastMode(const Seen& seen, int currentYear, Options& o);
std::string ReadTableMode(const Seen& seen, Options& o);
std::string ReadEquivalenceMode(const Seen& seen, Options& o);

// The row typed into and the sheet around it, for a table and an equivalence.
std::string ReadQuestion(const Seen& seen, Question& q);

}  // namespace strivola::cli

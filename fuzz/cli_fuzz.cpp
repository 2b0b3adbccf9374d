// Any command line and any standard input for strivola-calc: arguments are
// the input's NUL-separated fields up to an empty one, the rest is standard
// input. Never a crash; every exit status is one of the documented ones.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace strivola::cli;
    const std::string all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args = {"strivola-calc"};
    std::size_t pos = 0;
    while (pos < all.size() && args.size() < 16) {
        const std::size_t end = std::min(all.find('\0', pos), all.size());
        if (end == pos) {
            ++pos;
            break;
        }
        args.push_back(all.substr(pos, end - pos));
        pos = end + 1;
    }
    const ParsedArguments parsed = ParseArguments(args, 2026, ",");
    if (!parsed.ok) {
        if (parsed.error.empty())
            std::abort();
        return 0;
    }
    // Long forecasts are correct but slow; the fuzzer needs quick runs.
    const Options& o = parsed.options;
    if (o.mode == Mode::Forecast && o.yearStep != 0 && o.lastYear > o.firstYear &&
        (o.lastYear - o.firstYear) / o.yearStep > 40)
        return 0;
    std::istringstream in(pos < all.size() ? all.substr(pos) : std::string());
    std::ostringstream out;
    std::ostringstream err;
    const int status = Run(o, in, out, err);
    if (status != kExitDone && status != kExitUsage && status != kExitFormat && status != kExitRange)
        std::abort();
    if (status != kExitDone && err.str().empty())
        std::abort();
    return 0;
}

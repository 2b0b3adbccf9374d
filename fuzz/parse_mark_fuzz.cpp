// Any text into ParseMarkRes under a comma or a point: never a crash; an
// accepted mark is finite, and its written text reads back to it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/notation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace strivola::model;
    if (size == 0)
        return 0;
    const char* sep = (data[0] & 1) ? "." : ",";
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    double v = -1;
    if (!ParseMarkRes(text, v, sep)) {
        if (v != 0)
            std::abort();
        return 0;
    }
    if (!std::isfinite(v))
        std::abort();
    const std::string written = FormatMarkRes(v, sep);
    double back = 0;
    if (!ParseMarkRes(written, back, sep))
        std::abort();
    const double precision = std::fabs(v) < 3 ? 0.0005 : 0.005;
    if (std::fabs(back - v) > precision + std::fabs(v) * 1e-15)
        std::abort();
    return 0;
}

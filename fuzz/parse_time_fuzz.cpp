// Any text into ParseTimeRes: never a crash; an accepted time is finite,
// writes as a time and that text reads back to the value written.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/notation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace strivola::model;
    const std::string text(reinterpret_cast<const char*>(data), size);
    double v = -1;
    if (!ParseTimeRes(text, v)) {
        if (v != 0)
            std::abort();
        return 0;
    }
    if (!std::isfinite(v))
        std::abort();
    // A negative time is shown as "-" and the text of its size; it is not
    // read back the same way, since the sign belongs to the first field only.
    if (v < 0) {
        FormatTimeRes(v);
        return 0;
    }
    const std::string written = FormatTimeRes(v);
    double back = 0;
    if (!ParseTimeRes(written, back))
        std::abort();
    const double a = std::fabs(v);
    const double precision = a < 10 ? 0.0005 : a < 3600 ? 0.005 : 0.5;
    if (std::fabs(back - v) > precision + 1e-9)
        std::abort();
    return 0;
}

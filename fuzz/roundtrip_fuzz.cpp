// Any double: FormatTimeRes and FormatMarkRes write texts that the parse
// routines read back to the written value, to the precision shown.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/fp.h"
#include "model/notation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace strivola::model;
    if (size < sizeof(double))
        return 0;
    double x = 0;
    std::memcpy(&x, data, sizeof x);
    if (!std::isfinite(x)) {
        try {
            FormatTimeRes(x);
            std::abort();  // a NaN or an infinity must be refused
        } catch (const ModelError&) {
        }
        return 0;
    }
    const char* sep = (size > sizeof x && (data[sizeof x] & 1)) ? "." : ",";
    const double a = std::fabs(x);

    // Times: whole seconds stay within the parse's 32-bit range. A negative
    // time is only ever shown ("-" and the text of its size), not read back.
    if (x >= 0 && a < 2e9) {
        const std::string t = FormatTimeRes(x);
        double back = 0;
        if (!ParseTimeRes(t, back))
            std::abort();
        const double precision = a < 10 ? 0.0005 : a <= 3600 ? 0.005 : 0.5;
        if (std::fabs(back - x) > precision + 1e-9)
            std::abort();
    } else {
        FormatTimeRes(x);  // written in full, never a crash
    }

    const std::string m = FormatMarkRes(x, sep);
    double back = 0;
    if (!ParseMarkRes(m, back, sep))
        std::abort();
    const double precision = x < 3 ? 0.0005 : 0.005;
    if (std::fabs(back - x) > precision + a * 1e-15)
        std::abort();
    return 0;
}

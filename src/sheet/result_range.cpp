/*
 * Counts a range of results in whole units and writes a row of it as text. ResultUnits makes the
 * units, Between fixes the start, signed step and count, and Text works row i out from these
 * alone.
 */
#include "sheet/result_range.h"

#include <cmath>
#include <cstdlib>

namespace strivola::sheet {

namespace {

constexpr std::int64_t kTimeUnit = 10'000;     // per second
constexpr std::int64_t kMarkUnit = 1'000'000;  // per metre

std::string Digits(std::int64_t value, int width)
{
    std::string s = std::to_string(value);
    if (s.size() < static_cast<std::size_t>(width))
        s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return s;
}

}  // namespace

std::int64_t ResultUnits(double value, bool time)
{
    return std::llround(static_cast<long double>(value) * (time ? kTimeUnit : kMarkUnit));
}

ResultRange ResultRange::Between(bool time, std::int64_t from, std::int64_t to, std::int64_t step)
{
    ResultRange r;
    r.time = time;
    r.from = from;
    r.step = to < from ? -step : step;
    // The step must be positive, as it divides here. A part step at the end is dropped: 100 to 195
    // by 20 gives 95 / 20 + 1 = 5 rows, the last at 180.
    r.count = std::llabs(to - from) / step + 1;
    return r;
}

std::string ResultRange::Text(std::int64_t i, std::string_view sep) const
{
    const std::int64_t u = from + i * step;
    if (!time) {
        const std::int64_t a = std::llabs(u);
        std::string text = u < 0 ? "-" : "";
        text += std::to_string(a / kMarkUnit);
        text += sep;
        text += Digits(a % kMarkUnit, 6);
        return text;
    }
    // Whole seconds rounded down, so that the fraction is never negative;
    // a seconds field may carry the sign.
    std::int64_t whole = u / kTimeUnit;
    // Division truncates toward zero: -5000 units give 0 seconds, lowered to -1 with a fraction of
    // 5000, written "-1,5000".
    if (u % kTimeUnit < 0)
        --whole;
    std::string fraction = ",";
    fraction += Digits(u - whole * kTimeUnit, 4);
    if (whole < 0)
        return std::to_string(whole) + fraction;
    const std::int64_t h = whole / 3600;
    const std::int64_t m = whole % 3600 / 60;
    const std::int64_t s = whole % 60;
    // 36610000 units are 3661 seconds, written "1:01.01,0000".
    if (h > 0)
        return std::to_string(h) + ":" + Digits(m, 2) + "." + Digits(s, 2) + fraction;
    if (m > 0)
        return std::to_string(m) + "." + Digits(s, 2) + fraction;
    return std::to_string(s) + fraction;
}

}  // namespace strivola::sheet

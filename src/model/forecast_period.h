#pragma once

#include <cstdint>

namespace strivola::model {

// The span of years the forecast shows: the first year, the last year and
// the step, as the forecast window, its period dialog, the settings and
// strivola-calc forecast hold it. The widths are the forecast's own: a
// typed value keeps its low 16 bits (years) or 8 bits (step).
struct ForecastPeriod {
    std::uint16_t FirstYear = 0;
    std::uint16_t LastYear = 0;
    std::uint8_t YearStep = 1;

    // The current year and the nine after it.
    static ForecastPeriod StartValues(int currentYear)
    {
        const auto first = static_cast<std::uint16_t>(currentYear);
        return {first, static_cast<std::uint16_t>(first + 9), 1};
    }

    bool operator==(const ForecastPeriod&) const = default;
};

}  // namespace strivola::model

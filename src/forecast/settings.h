#pragma once

#include <cstdint>

namespace strivola::forecast {

// The span of years shown, shared by the forecast window and the period
// dialog. The widths are the settings' own: typed values keep their low
// 16 bits (years) or 8 bits (step).
struct ForecastSettings {
    std::uint16_t FirstYear = 0;
    std::uint16_t LastYear = 0;
    std::uint8_t YearStep = 1;

    // The current year and the nine after it.
    static ForecastSettings StartValues(int currentYear)
    {
        const auto first = static_cast<std::uint16_t>(currentYear);
        return {first, static_cast<std::uint16_t>(first + 9), 1};
    }
};

}  // namespace strivola::forecast

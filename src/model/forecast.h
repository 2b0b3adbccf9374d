#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "model/events.h"
#include "model/forecast_period.h"

// The world-record forecast: a logistic curve of the year gives the men's
// high-jump record, and every other record is the same level in its event.
namespace strivola::model {

double ForecastHighJump(std::uint16_t year);

// One year's column of records, index = event number (index 0 unused).
struct ForecastColumn {
    std::uint16_t year = 0;
    double highJump = 0;
    double menLevel = 0;
    double womenLevel = 0;
    std::array<double, kMenEvents + 1> men{};
    std::array<double, kWomenEvents + 1> women{};
};

ForecastColumn ForecastRecords(std::uint16_t year);

inline constexpr std::uint16_t kFirstForecastYear = 1800;

// The years a period shows: column k (from 0) is first + k * step. Never
// empty.
struct YearSequence {
    std::uint16_t first = 0;
    std::uint8_t step = 0;
    std::int32_t count = 0;

    std::uint16_t YearAt(std::int32_t column) const
    {
        return static_cast<std::uint16_t>(first + column * step);
    }
};

// No sequence for a first year before 1800. The first year is always shown;
// a step of 0 shows it alone. No year after `last` is shown, so no year can
// pass 65535.
std::optional<YearSequence> MakeYearSequence(const ForecastPeriod& period);

}  // namespace strivola::model

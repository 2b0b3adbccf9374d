/*
 * Builds a year's records as a chain: the year gives the men's high jump, that gives the men's
 * level, and the women's level follows from the men's.
 */
#include "model/forecast.h"

#include "model/fp.h"
#include "model/men.h"
#include "model/women.h"

namespace strivola::model {

double ForecastHighJump(std::uint16_t year)
{
    // Signed, as years after 1945 make it negative. In 1945 e is 1, giving 0.9 / 2 + 1.7 = 2.15 m.
    const int d = 1945 - static_cast<int>(year);
    const long double q = d / 33.844L;
    const long double e = fp::Exp(q);
    return fp::ToDouble(0.9L / (e + 1) + 1.7L);
}

ForecastColumn ForecastRecords(std::uint16_t year)
{
    ForecastColumn col;
    col.year = year;
    col.highJump = ForecastHighJump(year);
    col.menLevel = MenHighJumpLevel(col.highJump);
    for (int r = 1; r <= kMenEvents; ++r)
        col.men[r] = r == 14 ? col.highJump : MenResult(r, col.menLevel);
    col.womenLevel = MenToWomenLevel(col.menLevel);
    for (int r = 1; r <= kWomenEvents; ++r)
        col.women[r] = WomenResult(r, col.womenLevel);
    return col;
}

std::optional<YearSequence> MakeYearSequence(const ForecastPeriod& period)
{
    const auto& [first, last, step] = period;
    if (first < kFirstForecastYear)
        return std::nullopt;
    YearSequence seq{first, step, 1};
    // Division drops a partial step: 2000 to 2009 by 4 gives 1 + 9 / 4 = 3 columns, ending at
    // 2008.
    if (step > 0 && last > first)
        seq.count = 1 + (last - first) / step;
    return seq;
}

}  // namespace strivola::model

/*
 * Converts a level into a running time and back. A distance d gives a slope c and an offset k; the
 * speed is sqrt(c * level - k), and the time is 100 * d over that speed plus the reaction
 * allowance. LevelWith solves the same equation for the level. The 100 m bypasses the
 * coefficients, and the numbered races take theirs from a table filled on first use.
 */
#include "model/running.h"

#include "model/fp.h"

namespace strivola::model {

using fp::Div;
using fp::Exp;
using fp::Sqrt;
using fp::ToDouble;

double SpeedSlope(double d)
{
    double c = ToDouble(Div(0.8063L, Sqrt(d)) + 0.3906L);
    // The exponential makes this term fade with distance: at d = 16 it would add only about
    // 0.000005.
    if (d < 16)
        c = ToDouble(Div((d - 1.517L) * 2.796L, Exp(d)) + c);
    return c;
}

double SpeedOffset(double d)
{
    const double km = ToDouble(d / 10.0L);
    // This one constant of the model is a double, not an extended value.
    constexpr double kBase = 10.97;
    double r = kBase;
    // Both factors b and a exceed 1, so the added fraction stays below 1 and r below twice kBase.
    if (km > 2) {
        const long double a = Exp(-(km - 53.0L) / 15.48L) + 1;
        const long double b = Exp(-(km - 15.9L) / 2.0L) + 1;
        r = ToDouble((Div(1.0L, b * a) + 1) * kBase);
    }
    // Two local corrections: around 700 m the offset drops by up to 155 / 79, about 1.96, and
    // around 200 m it rises by up to 137 / 28.8, about 4.76.
    if (d < 40) {
        const long double near7 = (d - 7.0L) * (d - 7.0L);
        r = ToDouble(r - 155.0L / (near7 * near7 + 79.0L));
        const long double near2 = (d - 2.0L) * (d - 2.0L);
        r = ToDouble(137.0L / (near2 * near2 + 28.8L) + r);
    }
    return r;
}

namespace {

double Time100(double level)
{
    // Level 100 means 10 m/s, so the time is 100 / 10 + 0.15 = 10.15 s.
    return ToDouble(Div(100.0L, Sqrt(level)) + ReactionTime);
}

double Level100(double seconds)
{
    const long double v = Div(100.0L, seconds - ReactionTime);
    return ToDouble(v * v);
}

double TimeWith(double d, double c, double k, double level)
{
    const long double speed = Sqrt(static_cast<long double>(c) * level - k);
    return ToDouble(Div(d, speed) * 100.0L + ReactionTime);
}

double LevelWith(double d, double c, double k, double seconds)
{
    const long double v = Div(d * 100.0L, seconds - ReactionTime);
    return ToDouble(Div(v * v + k, c));
}

const std::array<SpeedCoefficients, 10>& RaceCoefficients()
{
    // A local static is initialised once even when several threads arrive together. Entries 0 and
    // 1 stay zero, so event 1 must be handled before the table is read.
    static const std::array<SpeedCoefficients, 10> table = [] {
        std::array<SpeedCoefficients, 10> t{};
        for (int e = 2; e <= 9; ++e)
            t[e] = SpeedCoefficientsOf(RunDistances[e]);
        return t;
    }();
    return table;
}

}  // namespace

SpeedCoefficients SpeedCoefficientsOf(double d)
{
    return {SpeedSlope(d), SpeedOffset(d)};
}

double TimeForLevel(double d, const SpeedCoefficients& ck, double level)
{
    if (d == 1)
        return Time100(level);
    return TimeWith(d, ck.slope, ck.offset, level);
}

double TimeForLevel(double d, double level)
{
    // The 100 m needs no coefficients.
    return d == 1 ? Time100(level) : TimeForLevel(d, SpeedCoefficientsOf(d), level);
}

double LevelForTime(double d, double seconds)
{
    if (d == 1)
        return Level100(seconds);
    const double k = SpeedOffset(d);
    return LevelWith(d, SpeedSlope(d), k, seconds);
}

double RaceTime(int event, double level)
{
    if (event == 1)
        return Time100(level);
    // Neither index is checked: callers must keep event within 1..9.
    return TimeForLevel(RunDistances[event], RaceCoefficients()[event], level);
}

double RaceLevel(int event, double seconds)
{
    if (event == 1)
        return Level100(seconds);
    const SpeedCoefficients& ck = RaceCoefficients()[event];
    return LevelWith(RunDistances[event], ck.slope, ck.offset, seconds);
}

}  // namespace strivola::model

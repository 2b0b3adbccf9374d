/*
 * Computes women's results from levels and levels from results, and maps men's levels to women's.
 * Events 1 to 9 use the running model, 10 and 11 a hurdles formula, and 12 to 16 a straight line
 * over an anchor result, the high jump or the discus. The discus is itself derived from the high
 * jump, so all field events rest on one curve. A change to a forward formula needs the same change
 * in its inverse.
 */
#include "model/women.h"

#include <stdexcept>

#include "model/events.h"
#include "model/fp.h"
#include "model/running.h"

namespace strivola::model {

using fp::Div;
using fp::Sqrt;
using fp::ToDouble;

namespace {

struct Line {
    long double factor;
    long double addend;
};

// Rows 12..16: long jump and high jump over the high jump; shot, discus and
// javelin over the discus.
constexpr Line kFieldLines[] = {
    {3.95L, -0.84L}, {1.0L, 0.0L}, {0.3078L, 0.0L}, {1.0L, 0.0L}, {0.977L, 0.0L},
};

// Meaningful only for the field events, 12 to 16; the callers have dealt with the races by then.
constexpr bool OnHighJump(int event)
{
    return event <= 13;
}

// The two hurdle races: length / (slope * sqrt(W) - offset) + reaction.
struct Hurdles {
    long double length;
    long double slope;
    long double offset;
};

constexpr Hurdles kHurdles100{100.0L, 1.236L, 3.37L};
constexpr Hurdles kHurdles400{400.0L, 0.995L, 1.89L};

void CheckEvent(int event)
{
    if (event < 1 || event > kWomenEvents)
        throw std::out_of_range("women's event number out of range");
}

}  // namespace

double MenToWomenLevel(double menLevel)
{
    // Men's level 100: 10 - 4.67 = 5.33, then sqrt(28.41 + 36.17) * 1.8949 - 6.046 = 9.18, squared
    // about 84.3.
    long double a = Sqrt(menLevel) - 4.67L;
    a = Sqrt(a * a + 36.17L) * 1.8949L - 6.046L;
    return ToDouble(a * a);
}

double WomenToMenLevel(double womenLevel)
{
    // Taking the positive root, this undoes MenToWomenLevel for men's levels from 4.67 squared,
    // about 21.8, upwards.
    long double a = (Sqrt(womenLevel) + 6.046L) / 1.8949L;
    a = Sqrt(a * a - 36.17L) + 4.67L;
    return ToDouble(a * a);
}

double WomenHighJump(double level)
{
    // Level 81 gives (9 + 6.046) squared / 100 - 0.365, about 1.90 m.
    const long double a = Sqrt(level) + 6.046L;
    return ToDouble(a * a / 100.0L - 0.365L);
}

double WomenHighJumpLevel(double height)
{
    const long double a = Sqrt((height + 0.365L) * 100.0L) - 6.046L;
    return ToDouble(a * a);
}

double WomenDiscus(double level)
{
    const long double a = WomenHighJump(level) - 0.573L;
    return ToDouble(a * a * 29.78L + 10.5L);
}

double WomenDiscusLevel(double distance)
{
    const double h = ToDouble(Sqrt((distance - 10.5L) / 29.78L) + 0.573L);
    return WomenHighJumpLevel(h);
}

double WomenResult(int event, double level)
{
    CheckEvent(event);
    if (event <= 9)
        return RaceTime(event, level);
    if (event <= 11) {
        const Hurdles& h = event == 10 ? kHurdles100 : kHurdles400;
        // Level 81 in event 10: 100 / (9 * 1.236 - 3.37) + 0.15, about 13.05 s.
        return ToDouble(Div(h.length, Sqrt(level) * h.slope - h.offset) + ReactionTime);
    }
    const Line& line = kFieldLines[event - 12];
    const double anchor = OnHighJump(event) ? WomenHighJump(level) : WomenDiscus(level);
    if (line.factor == 1.0L && line.addend == 0.0L)
        return anchor;
    return ToDouble(line.factor * anchor + line.addend);
}

double WomenLevelOf(int event, double result)
{
    CheckEvent(event);
    if (event <= 9)
        return RaceLevel(event, result);
    if (event <= 11) {
        const Hurdles& h = event == 10 ? kHurdles100 : kHurdles400;
        const long double a = (Div(h.length, result - ReactionTime) + h.offset) / h.slope;
        return ToDouble(a * a);
    }
    const Line& line = kFieldLines[event - 12];
    // The line is undone first, then the anchor's curve: a long jump of 6.66 m gives (6.66 + 0.84)
    // / 3.95, a high jump of about 1.90 m.
    const double anchor = ToDouble((result - line.addend) / line.factor);
    return OnHighJump(event) ? WomenHighJumpLevel(anchor) : WomenDiscusLevel(anchor);
}

}  // namespace strivola::model

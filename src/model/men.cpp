/*
 * Converts between a men's level and a result, choosing the formula by event number. Flat races go
 * to RaceTime and RaceLevel, hurdles and steeplechase use a speed formula, and field events put a
 * straight line over the high jump or the discus. The discus is itself computed from the high
 * jump, so a throw passes through both curves. Each formula has an inverse that must be changed
 * with it.
 */
#include "model/men.h"

#include <stdexcept>

#include "model/events.h"
#include "model/fp.h"
#include "model/running.h"

namespace strivola::model {

using fp::Div;
using fp::Sqrt;
using fp::ToDouble;

namespace {

// A jump or throw as a straight line over its anchor curve.
struct Line {
    long double factor;
    long double addend;
};

// Rows 13..20: long jump, high jump, pole vault, triple jump over the high
// jump; shot, discus, hammer, javelin over the discus.
constexpr Line kFieldLines[] = {
    {3.636L, -0.082L}, {1.0L, 0.0L}, {3.269L, -1.904L}, {6.881L, 1.36L},
    {0.3L, 0.8L},      {1.0L, 0.0L}, {1.074L, 5.55L},   {1.323L, 1.624L},
};

constexpr bool OnHighJump(int event)
{
    return event <= 16;
}

long double HurdleLevel(long double length, double result)
{
    long double p = Sqrt(Div(length, result - ReactionTime)) + 1.4435L;
    p = p / 1.366L;
    p = p * p;
    return p * p;
}

long double HurdleTime(long double length, double level)
{
    // The fourth root of the level gives the root of the average speed. Level 81 over 110 m: 3 *
    // 1.366 - 1.4435 = 2.6545, squared 7.046 m/s, so 15.61 s plus ReactionTime.
    const long double q = Sqrt(Sqrt(level)) * 1.366L - 1.4435L;
    return Div(length, q * q) + ReactionTime;
}

// Must run before kFieldLines is indexed with event - 13, which has no check of its own.
void CheckEvent(int event)
{
    if (event < 1 || event > kMenEvents)
        throw std::out_of_range("men's event number out of range");
}

}  // namespace

double MenHighJump(double level)
{
    // Level 100 gives 10 + 7.697 = 17.697, and 17.697 squared / 86.3 - 1.326 is about 2.30 m. A
    // negative level raises InvalidOperation.
    const long double a = Sqrt(level) + 7.697L;
    return ToDouble(a * a / 86.3L - 1.326L);
}

double MenHighJumpLevel(double height)
{
    const long double a = Sqrt((height + 1.326L) * 86.3L) - 7.697L;
    return ToDouble(a * a);
}

double MenDiscus(double level)
{
    const double h = MenHighJump(level);
    const long double a = static_cast<long double>(h) * h - 1.076L;
    return ToDouble(Sqrt(a * a + 2.311L) * 15.027L);
}

double MenDiscusLevel(double distance)
{
    const long double a = distance / 15.027L;
    // Undoes MenDiscus with the non-negative root, so it matches only heights whose square is at
    // least 1.076. Distances under about 22.84 m make the inner root negative and raise
    // InvalidOperation.
    const double h = ToDouble(Sqrt(Sqrt(a * a - 2.311L) + 1.076L));
    return MenHighJumpLevel(h);
}

double MenResult(int event, double level)
{
    CheckEvent(event);
    if (event <= 9)
        return RaceTime(event, level);
    switch (event) {
        case 10:
            return ToDouble(HurdleTime(110.0L, level));
        case 11:
            return ToDouble(HurdleTime(400.0L, level));
        case 12:
            // The root is the average speed; levels below about 27.3 make its argument negative
            // and raise InvalidOperation.
            return ToDouble(Div(3000.0L, Sqrt(0.5059L * level - 13.813L)) + ReactionTime);
        default:
            break;
    }
    const Line& line = kFieldLines[event - 13];
    const double anchor = OnHighJump(event) ? MenHighJump(level) : MenDiscus(level);
    if (line.factor == 1.0L && line.addend == 0.0L)
        return anchor;
    return ToDouble(line.factor * anchor + line.addend);
}

double MenLevelOf(int event, double result)
{
    CheckEvent(event);
    if (event <= 9)
        return RaceLevel(event, result);
    switch (event) {
        case 10:
            return ToDouble(HurdleLevel(110.0L, result));
        case 11:
            return ToDouble(HurdleLevel(400.0L, result));
        case 12: {
            const long double p = Div(3000.0L, result - ReactionTime);
            return ToDouble((p * p + 13.813L) / 0.5059L);
        }
        default:
            break;
    }
    const Line& line = kFieldLines[event - 13];
    // Solves the line for the anchor, then the anchor's own inverse gives the level.
    const double anchor = ToDouble((result - line.addend) / line.factor);
    return OnHighJump(event) ? MenHighJumpLevel(anchor) : MenDiscusLevel(anchor);
}

}  // namespace strivola::model

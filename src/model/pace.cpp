/*
 * Turns a time over a distance into a pace, a speed and a summary line. SpeedHundredths does the
 * one rounding of the speed, so the number from SpeedKmh and the digits from SpeedText agree.
 * PaceSummary asks HasPace before it formats; the other functions divide without checking.
 */
#include "model/pace.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "model/events.h"
#include "model/fp.h"
#include "model/notation.h"

namespace strivola::model {
namespace {

// Index = event number; the flat races, then hurdles and steeplechase.
constexpr std::array<double, kMenLastTimeRow + 1> kMenMetres = {
    0, 100, 200, 400, 800, 1500, 3000, 5000, 10000, 42195, 110, 400, 3000};
constexpr std::array<double, kWomenLastTimeRow + 1> kWomenMetres = {
    0, 100, 200, 400, 800, 1500, 3000, 5000, 10000, 42195, 100, 400};

// Hundredths of a km/h, rounded as the text shows them.
std::int64_t SpeedHundredths(double seconds, double metres)
{
    // 36 m / 10 s is 3.6 km/h exactly, which keeps whole distances exact.
    const long double kmh = fp::Div(36.0L * metres, 10.0L * seconds);
    // 10000 m in 1631.7 s is 360000 / 16317 = 22.0629 km/h, which gives 2206.
    return std::llround(kmh * 100);
}

}  // namespace

double MenEventMetres(int event)
{
    // The range test guards the array index, so an event outside the table gives 0.
    return event >= 1 && event <= kMenLastTimeRow ? kMenMetres[event] : 0;
}

double WomenEventMetres(int event)
{
    return event >= 1 && event <= kWomenLastTimeRow ? kWomenMetres[event] : 0;
}

bool HasPace(double seconds)
{
    return std::isfinite(seconds) && seconds > 0;
}

std::string PaceText(double seconds, double metres, double perMetres)
{
    // Multiplied in extended precision and rounded to double once: 1631.7 s over 10000 m per 1000
    // m is 163.17 s, written "2.43,17".
    return FormatTimeRes(
        fp::ToDouble(fp::Div(static_cast<long double>(seconds) * perMetres, metres)));
}

double SpeedKmh(double seconds, double metres)
{
    return static_cast<double>(SpeedHundredths(seconds, metres)) / 100;
}

std::string SpeedText(double seconds, double metres, std::string_view decimalSeparator)
{
    const std::int64_t h = SpeedHundredths(seconds, metres);
    std::string text = std::to_string(h / 100);
    text += decimalSeparator;
    // Both decimals are written separately to keep a zero: 2206 gives "22", then '0' and '6'.
    text += static_cast<char>('0' + h % 100 / 10);
    text += static_cast<char>('0' + h % 10);
    return text;
}

std::string PaceSummary(double seconds, double metres, std::string_view decimalSeparator)
{
    if (!HasPace(seconds))
        return {};
    return Arg(Tr("Pace", "Темп %1"), PaceText(seconds, metres, kMetresPerKilometre)) + " " +
           std::string(PaceUnit(kPacePerKm)) + " · " + PaceText(seconds, metres, kMetresPerMile) +
           " " + std::string(PaceUnit(kPacePerMile)) + " · " +
           SpeedText(seconds, metres, decimalSeparator) + " " + std::string(PaceUnit(kSpeed));
}

}  // namespace strivola::model

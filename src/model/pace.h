#pragma once

#include <string>
#include <string_view>

#include "model/texts.h"

// Pace and speed of a time over a distance: the pace per kilometre and per
// mile in the time notation ("2.43,17"), the speed in km/h to two decimals.
namespace strivola::model {

inline constexpr double kMetresPerKilometre = 1000;
inline constexpr double kMetresPerMile = 1609.344;

// The units of a pace and of a speed, as the program writes them.
inline constexpr std::string_view kPacePerKm = STRIVOLA_TEXT("Pace", "/км");
inline constexpr std::string_view kPacePerMile = STRIVOLA_TEXT("Pace", "/миля");
inline constexpr std::string_view kSpeed = STRIVOLA_TEXT("Pace", "км/ч");

// One of those units in the user's language.
inline std::string_view PaceUnit(std::string_view unit)
{
    return Tr("Pace", unit);
}

// The distance of a timed classic event in metres; 0 for a mark.
double MenEventMetres(int event);
double WomenEventMetres(int event);

// Whether a time has a pace at all: only a positive, finite one has.
bool HasPace(double seconds);

// The time per perMetres at the mean speed of `seconds` over `metres`,
// written as a time. Needs HasPace(seconds) and positive distances.
std::string PaceText(double seconds, double metres, double perMetres);

// The speed in km/h rounded to two decimals, halves away from zero: the
// number the text shows. Needs HasPace(seconds).
double SpeedKmh(double seconds, double metres);
// That speed written with the decimal separator: "22,06".
std::string SpeedText(double seconds, double metres, std::string_view decimalSeparator);

// "Темп 2.43,17 /км · 4.22,60 /миля · 22,06 км/ч"; empty without a pace.
std::string PaceSummary(double seconds, double metres, std::string_view decimalSeparator);

}  // namespace strivola::model

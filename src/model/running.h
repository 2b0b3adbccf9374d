#pragma once

#include <array>

// The performance level and the running model. A level is the squared mean
// 100 m speed once the reaction allowance is taken off the time; distances
// here are in hundreds of metres (1 = 100 m, 421.95 = the marathon).
namespace strivola::model {

inline constexpr long double ReactionTime = 0.15L;

// Index 1..9 is the event number of the flat races in both sexes' tables.
inline constexpr std::array<double, 10> RunDistances = {0, 1, 2, 4, 8, 15, 30, 50, 100, 421.95};

double SpeedSlope(double d);
double SpeedOffset(double d);
double TimeForLevel(double d, double level);
double LevelForTime(double d, double seconds);

// A distance's two coefficients, for timing one distance at many levels:
// TimeForLevel(d, SpeedCoefficientsOf(d), level) is TimeForLevel(d, level).
struct SpeedCoefficients {
    double slope = 0;
    double offset = 0;
};
SpeedCoefficients SpeedCoefficientsOf(double d);
double TimeForLevel(double d, const SpeedCoefficients& ck, double level);

// The flat races of the event tables (event 1..9). They give exactly what
// TimeForLevel and LevelForTime give for RunDistances[event]; the two
// coefficients of these nine fixed distances are worked out once, which
// takes the exponentials out of every recalculation.
double RaceTime(int event, double level);
double RaceLevel(int event, double seconds);

}  // namespace strivola::model

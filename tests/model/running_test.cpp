/*
 * Checks the model that links a running time to a level, in both directions, with distances given
 * in units of 100 m, so 421.95 is the marathon. A slope and an offset computed from the distance
 * feed both TimeForLevel and LevelForTime. The tests compare these with printed values, probe
 * where the formulas switch or refuse, and require the shortcuts, by race number or with
 * coefficients worked out beforehand, to return the same doubles as the general functions.
 */
#include "model/running.h"

#include <cmath>
#include <gtest/gtest.h>

#include "fp_error_kind.h"
#include "model/fp.h"
#include "model/notation.h"

namespace {

using namespace strivola::model;
using strivola::testing::KindOf;

// The level of 10,00 s over 100 m, shared by several tests. It is computed during static
// initialization, before any test body runs.
const double kLevel10 = LevelForTime(1, 10.0);

TEST(Level, OfMen100mTimes)
{
    // The tolerances here are half a unit of the last digit written in the expected value.
    EXPECT_NEAR(kLevel10, 103.0688758, 5e-8);
    EXPECT_NEAR(LevelForTime(1, 9.58), 112.4544419, 5e-8);
    EXPECT_NEAR(LevelForTime(1, 11.00), 84.94552868, 5e-9);
}

struct DistanceTime {
    double d;
    const char* text;
};

void PrintTo(const DistanceTime& c, std::ostream* os)
{
    *os << "d " << c.d << " -> " << c.text;
}

class TimesAtLevelOf10 : public ::testing::TestWithParam<DistanceTime> {};

TEST_P(TimesAtLevelOf10, WriteTheTableTextAndInvertBack)
{
    const double t = TimeForLevel(GetParam().d, kLevel10);
    EXPECT_EQ(FormatTimeRes(t), GetParam().text);
    // Near 103 neighbouring doubles are about 1.4e-14 apart, so the way back may miss by only some
    // seven of them.
    EXPECT_NEAR(LevelForTime(GetParam().d, t), kLevel10, 1e-13);
}

INSTANTIATE_TEST_SUITE_P(
    ClassicAndUserDistances, TimesAtLevelOf10,
    ::testing::Values(DistanceTime{1, "10,00"}, DistanceTime{2, "19,92"}, DistanceTime{4, "44,36"},
                      DistanceTime{8, "1.42,47"}, DistanceTime{15, "3.30,65"},
                      DistanceTime{30, "7.30,07"}, DistanceTime{50, "13.00,64"},
                      DistanceTime{100, "27.11,68"}, DistanceTime{421.95, "2:09.04"},
                      DistanceTime{3, "31,03"}, DistanceTime{5, "58,43"},
                      DistanceTime{10, "2.13,05"}, DistanceTime{200, "57.03,36"},
                      DistanceTime{1000, "5:59.52"}));

// Slope c, offset k and their quotient k / c, the lowest level of the distance: for 421.95 that is
// 14.614845 / 0.429852 = 33.9997.
struct Coefficients {
    double d;
    double c;
    double k;
    double lowest;
};

void PrintTo(const Coefficients& c, std::ostream* os)
{
    *os << "d " << c.d;
}

class ClassicCoefficients : public ::testing::TestWithParam<Coefficients> {};

// Rows whose c and k come from the functions themselves pass the first two checks trivially; for
// them only the quotient is tested against an independent number.
TEST_P(ClassicCoefficients, MatchThePrintedTable)
{
    const auto& p = GetParam();
    EXPECT_NEAR(SpeedSlope(p.d), p.c, 5e-7);
    EXPECT_NEAR(SpeedOffset(p.d), p.k, 5e-7);
    EXPECT_NEAR(SpeedOffset(p.d) / SpeedSlope(p.d), p.lowest, 5e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClassicCoefficients,
    ::testing::Values(Coefficients{2, 1.143506, 15.506774, 13.5607},
                      Coefficients{4, 0.920906, 13.059286, 14.1809},
                      Coefficients{8, 0.681751, 9.135912, 13.4007},
                      Coefficients{15, 0.598797, 10.937666, 18.2661},
                      Coefficients{30, 0.537810, 10.970328, 20.3982},
                      Coefficients{50, 0.504628, 10.972021, 21.7428},
                      Coefficients{100, 0.471230, 11.001938, 23.3473},
                      Coefficients{421.95, 0.429852, 14.614845, 33.9997},
                      // User distances: the lowest level rises from d = 5.77 on.
                      Coefficients{10, SpeedSlope(10), SpeedOffset(10), 15.5176},
                      Coefficients{200, SpeedSlope(200), SpeedOffset(200), 26.8102},
                      Coefficients{500, SpeedSlope(500), SpeedOffset(500), 37.3253},
                      Coefficients{1000, SpeedSlope(1000), SpeedOffset(1000), 51.5201}));

TEST(RunningModel, TheExactDoubleOneUsesTheDefinition)
{
    // The general formula at d = 1 would give another time (c 0.665118, k 15.454588).
    EXPECT_NEAR(SpeedSlope(1), 0.665118, 5e-7);
    // The coefficients at 1 still follow the general formula; TimeForLevel is what sets the exact
    // 1.0 apart. The very next double above already takes the general way, so d must reach it
    // unrounded.
    EXPECT_NEAR(SpeedOffset(1), 15.454588, 5e-7);
    EXPECT_EQ(TimeForLevel(1, kLevel10), 10.0);
    EXPECT_NE(TimeForLevel(std::nextafter(1.0, 2.0), kLevel10), 10.0);
}

TEST(RunningModel, StepsOfSpeedOffsetSwitchAtTheirBounds)
{
    // 2 km is not above 2 km: step 2 is skipped, step 3 taken.
    const long double at20 = 10.97 - 155.0L / (std::pow(13.0L, 4) + 79);
    // The inner cast repeats a rounding to double between the steps, while the rest stays in long
    // double.
    EXPECT_DOUBLE_EQ(SpeedOffset(20), static_cast<double>(137.0L / (std::pow(18.0L, 4) + 28.8L) +
                                                          static_cast<double>(at20)));
    // d = 40 takes step 2 alone, so it is above 10.97 only by the logistic term.
    const long double a = std::exp(-(4.0L - 53) / 15.48L) + 1;
    const long double b = std::exp(-(4.0L - 15.9L) / 2) + 1;
    EXPECT_DOUBLE_EQ(SpeedOffset(40), static_cast<double>((1 / (a * b) + 1) * 10.97));
    // SpeedSlope(16) is the first step alone.
    EXPECT_DOUBLE_EQ(SpeedSlope(16), static_cast<double>(0.8063L / 4 + 0.3906L));
}

TEST(RunningModel, DomainEdges)
{
    EXPECT_NO_THROW(TimeForLevel(421.95, 34));
    // The lowest level here is 33.9997, so 34 still has a time and 33.99 has none. The kind of
    // error matters too: level 0 at distance 1 is a division by zero, a negative level an invalid
    // operation.
    EXPECT_EQ(KindOf([] { TimeForLevel(421.95, 33.99); }), FpErrorKind::InvalidOperation);
    EXPECT_EQ(KindOf([] { TimeForLevel(1, 0); }), FpErrorKind::DivisionByZero);
    EXPECT_EQ(KindOf([] { TimeForLevel(1, -1); }), FpErrorKind::InvalidOperation);
    EXPECT_EQ(KindOf([] { TimeForLevel(-5, 100); }), FpErrorKind::InvalidOperation);
    EXPECT_EQ(LevelForTime(1, 0.15), 3.2388565560589028e38);
}

TEST(RunningModel, LevelForTimeNeverBelowTheLowestLevel)
{
    for (double d : {2.0, 4.0, 8.0, 15.0, 30.0, 50.0, 100.0, 421.95, 1000.0}) {
        const double lowest = SpeedOffset(d) / SpeedSlope(d);
        for (double t : {0.0, 0.15, 1.0, 1e3, 1e6, 1e9, 1e15}) {
            // Longer times push the level down towards the quotient without crossing it. The
            // factor forgives only the rounding of that division.
            EXPECT_GE(LevelForTime(d, t), lowest * (1 - 1e-15)) << "d " << d << " t " << t;
        }
    }
}

}  // namespace

namespace {

TEST(RunningModel, TheTablesRacesGiveTheModelsTimesBitForBit)
{
    for (int e = 1; e <= 9; ++e) {
        const double d = RunDistances[e];
        // Starting at 34 keeps the levels above the lowest one of the marathon, so each race has a
        // time throughout the loop.
        for (double level = 34; level < 200; level *= 1.003) {
            ASSERT_EQ(RaceTime(e, level), TimeForLevel(d, level)) << e << " " << level;
            const double t = RaceTime(e, level);
            ASSERT_EQ(RaceLevel(e, t), LevelForTime(d, t)) << e << " " << t;
        }
        EXPECT_THROW(RaceTime(e, -1), ModelError);
    }
}

// A distance timed with its coefficients worked out beforehand: the same
// double as timing it from scratch, and the same refusal where the model
// has no time (the lowest levels of the longest distances, level 0).
TEST(RunningModel, CoefficientsWorkedOutOnceGiveTheSameTimes)
{
    // Counts the refusals, because without any the catch branch would go untested and the test
    // would still pass; the final check demands at least one.
    int refused = 0;
    for (double d : {1.0, 2.0, 10.0, 15.9, 16.0, 39.99, 40.0, 421.95, 1000.0}) {
        const SpeedCoefficients ck = SpeedCoefficientsOf(d);
        for (double level : {0.0, 1.0, 20.0, 34.0, 60.0, 103.0, 150.0, 199.0}) {
            try {
                const double t = TimeForLevel(d, level);
                ASSERT_EQ(TimeForLevel(d, ck, level), t) << d << " " << level;
            } catch (const ModelError& e) {
                ++refused;
                EXPECT_EQ(KindOf([&] { TimeForLevel(d, ck, level); }), e.Kind())
                    << d << " " << level;
            }
        }
    }
    EXPECT_GT(refused, 0);
}

}  // namespace

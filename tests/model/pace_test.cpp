/*
 * Checks the pace per kilometre and per mile, the speed in km/h and the summary line built from a
 * time and a distance, and the distances in metres that events supply. One table of races drives
 * the single functions, and the summary test then expects their texts joined in one line. Times
 * without a meaningful pace have to give an empty summary.
 */
#include "model/pace.h"

#include <gtest/gtest.h>

#include "model/events.h"

namespace {

using namespace strivola::model;

struct Known {
    double seconds;
    double metres;
    const char* perKm;
    const char* perMile;
    double kmh;
    const char* speed;
};

TEST(Pace, KnownRaces)
{
    for (const Known& k : {
             Known{240, 1500, "2.40,00", "4.17,50", 22.5, "22,50"},     // 4.00,00 over 1500 m
             Known{10, 100, "1.40,00", "2.40,93", 36, "36,00"},         // 10,00 over 100 m
             Known{7744, 42195, "3.03,53", "4.55,36", 19.62, "19,62"},  // 2:09.04 marathon
             Known{163.17, 1000, "2.43,17", "4.22,60", 22.06, "22,06"},
             Known{3600, 10000, "6.00,00", "9.39,36", 10, "10,00"},
             Known{36000, 1000, "10:00.00", "16:05.36", 0.1, "0,10"},  // whole seconds past an hour
             Known{1, 1000, "1,000", "1,609", 3600, "3600,00"},        // thousandths below 10 s
             Known{0.0001, 100, "0,001", "0,002", 3600000, "3600000,00"},
             Known{9.995, 100, "1.39,95", "2.40,85", 36.02, "36,02"},  // 36.018 rounds up
         }) {
        // The time is scaled to the unit and written as a time: 240 s over 1500 m is 240 * 1000 /
        // 1500 = 160 s, "2.40,00".
        EXPECT_EQ(PaceText(k.seconds, k.metres, kMetresPerKilometre), k.perKm) << k.seconds;
        EXPECT_EQ(PaceText(k.seconds, k.metres, kMetresPerMile), k.perMile) << k.seconds;
        // Exact equality holds because the speed is returned already rounded to two decimals. Its
        // text keeps two decimals below 3 as well, "0,10", unlike a mark.
        EXPECT_EQ(SpeedKmh(k.seconds, k.metres), k.kmh) << k.seconds;
        EXPECT_EQ(SpeedText(k.seconds, k.metres, ","), k.speed) << k.seconds;
    }
    EXPECT_EQ(SpeedText(240, 1500, "."), "22.50");
}

TEST(Pace, Summary)
{
    EXPECT_EQ(PaceSummary(163.17, 1000, ","), "Темп 2.43,17 /км · 4.22,60 /миля · 22,06 км/ч");
    EXPECT_EQ(PaceSummary(240, 1500, "."), "Темп 2.40,00 /км · 4.17,50 /миля · 22.50 км/ч");
    for (double none : {0.0, -9.5, 1.0 / 0.0})
        EXPECT_EQ(PaceSummary(none, 1000, ","), "") << none;
    EXPECT_FALSE(HasPace(0));
    EXPECT_TRUE(HasPace(0.0001));
}

TEST(Pace, EventDistances)
{
    const double men[] = {100, 200, 400, 800, 1500, 3000, 5000, 10000, 42195, 110, 400, 3000};
    // Events count from 1, hence e - 1. The condition also guards the array, which has entries for
    // the timed rows only.
    for (int e = 1; e <= kMenEvents; ++e)
        EXPECT_EQ(MenEventMetres(e), e <= kMenLastTimeRow ? men[e - 1] : 0) << e;
    const double women[] = {100, 200, 400, 800, 1500, 3000, 5000, 10000, 42195, 100, 400};
    for (int e = 1; e <= kWomenEvents; ++e)
        EXPECT_EQ(WomenEventMetres(e), e <= kWomenLastTimeRow ? women[e - 1] : 0) << e;
    EXPECT_EQ(MenEventMetres(0), 0);
    EXPECT_EQ(WomenEventMetres(17), 0);
}

}  // namespace

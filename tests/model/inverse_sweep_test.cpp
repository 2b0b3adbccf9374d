#include <cmath>
#include <gtest/gtest.h>

#include "model/events.h"
#include "model/fp.h"
#include "model/men.h"
#include "model/running.h"
#include "model/women.h"

// Over a dense sweep of levels each result exists where its domain says,
// and the inverse gives the level back.
namespace {

using namespace strivola::model;

bool Near(double a, double b)
{
    return std::abs(a - b) <= 1e-12 * std::abs(b);
}

TEST(InverseSweep, MenEveryEventAboveTheMarathonFloor)
{
    for (double level = 34.0; level < 200; level *= 1.0007) {
        for (int e = 1; e <= kMenEvents; ++e) {
            const double v = MenResult(e, level);
            ASSERT_TRUE(std::isfinite(v));
            // The throws undo only above the discus minimum's level.
            if (e >= 17 && level < 43.3519)
                continue;
            ASSERT_TRUE(Near(MenLevelOf(e, v), level)) << "event " << e << " level " << level;
        }
    }
}

TEST(InverseSweep, MenFieldEventsDownToZero)
{
    for (double level = 0.001; level < 34; level *= 1.003) {
        for (int e = 13; e <= 16; ++e)
            ASSERT_TRUE(Near(MenLevelOf(e, MenResult(e, level)), level)) << e << " " << level;
        // Below the discus minimum the throw is that of the level above it.
        if (level < 43.3519) {
            const double mirror = MenLevelOf(18, MenResult(18, level));
            ASSERT_GE(mirror, 43.3519 * (1 - 1e-9));
            ASSERT_TRUE(Near(MenResult(18, mirror), MenResult(18, level)));
        }
    }
}

TEST(InverseSweep, WomenEveryEventAboveTheMarathonFloor)
{
    for (double level = 34.0; level < 200; level *= 1.0007) {
        for (int e = 1; e <= kWomenEvents; ++e) {
            const double v = WomenResult(e, level);
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_TRUE(Near(WomenLevelOf(e, v), level)) << "event " << e << " level " << level;
        }
    }
}

TEST(InverseSweep, RunningModelBelowTheMarathonFloor)
{
    // Each distance from 200 m to 100 km inverts down to just above its own floor.
    for (double d = 2; d <= 1000; d *= 1.05) {
        const double floor = SpeedOffset(d) / SpeedSlope(d);
        for (double level = floor * 1.001; level < 200; level *= 1.01) {
            const double t = TimeForLevel(d, level);
            ASSERT_TRUE(Near(LevelForTime(d, t), level)) << d << " " << level;
        }
        EXPECT_THROW(TimeForLevel(d, floor * 0.999), ModelError) << d;
    }
}

TEST(InverseSweep, LevelConversionBothWays)
{
    // Right at the turning point 21.8089 the square root of a near-zero
    // difference costs digits; a hair above it the inverse is exact again.
    EXPECT_NEAR(WomenToMenLevel(MenToWomenLevel(21.81)), 21.81, 1e-9);
    for (double m = 21.815; m < 300; m *= 1.001)
        ASSERT_TRUE(Near(WomenToMenLevel(MenToWomenLevel(m)), m)) << m;
    for (double w = 28.63; w < 300; w *= 1.001)
        ASSERT_TRUE(Near(MenToWomenLevel(WomenToMenLevel(w)), w)) << w;
    for (double m = 0; m < 21.8; m += 0.1)
        ASSERT_GE(WomenToMenLevel(MenToWomenLevel(m)), 21.8089 * (1 - 1e-6)) << m;
}

TEST(InverseSweep, DomainEdgesRaiseTheRightErrors)
{
    for (double level = 0.01; level < 33.99; level *= 1.01) {
        EXPECT_THROW(MenResult(9, level), ModelError) << level;
        EXPECT_THROW(WomenResult(9, level), ModelError) << level;
    }
    for (double level = 27.31; level < 100; level *= 1.01)
        EXPECT_NO_THROW(MenResult(12, level)) << level;
    for (double level = 0.1; level < 27.30; level *= 1.01)
        EXPECT_THROW(MenResult(12, level), ModelError) << level;
}

}  // namespace

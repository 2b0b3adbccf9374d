#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "model/events.h"
#include "model/fp.h"
#include "model/men.h"
#include "model/running.h"
#include "model/women.h"

// Over a dense sweep of levels, each event's result exists exactly where its
// domain says: above the lowest level of a race, away from the poles of the
// hurdles and the steeplechase, everywhere for the jumps and throws.
namespace {

using namespace strivola::model;

bool Exists(const std::function<double()>& f)
{
    try {
        const double v = f();
        EXPECT_TRUE(std::isfinite(v));
        return true;
    } catch (const ModelError&) {
        return false;
    }
}

double RaceFloor(int event)
{
    const double d = RunDistances[event];
    return d == 1 ? 0 : SpeedOffset(d) / SpeedSlope(d);
}

// How close to a bound the sweep may come before its side is taken as settled.
bool NearBound(double level, double bound)
{
    return std::abs(level - bound) <= 1e-9 * std::max(1.0, bound);
}

TEST(DomainSweep, MenResultsExistExactlyInTheirDomains)
{
    const long double hurdlePole = std::pow(1.4435L / 1.366L, 4);
    const double steeplePole = static_cast<double>(13.813L / 0.5059L);
    for (double level = 0; level < 250; level += 0.0173) {
        for (int e = 1; e <= kMenEvents; ++e) {
            bool inside = true;
            double bound = -1;
            if (e <= 9) {
                bound = RaceFloor(e);
                inside = e == 1 ? level > 0 : level > bound;
            } else if (e <= 11) {
                bound = static_cast<double>(hurdlePole);
                inside = level != bound;
            } else if (e == 12) {
                bound = steeplePole;
                inside = level > bound;
            }
            if (bound >= 0 && NearBound(level, bound))
                continue;
            EXPECT_EQ(Exists([&] { return MenResult(e, level); }), inside)
                << "men's event " << e << " at level " << level;
        }
    }
}

TEST(DomainSweep, WomenResultsExistExactlyInTheirDomains)
{
    for (double level = 0; level < 250; level += 0.0173) {
        for (int e = 1; e <= kWomenEvents; ++e) {
            bool inside = true;
            double bound = -1;
            if (e <= 9) {
                bound = RaceFloor(e);
                inside = e == 1 ? level > 0 : level > bound;
            } else if (e == 10) {
                bound = static_cast<double>((3.37L / 1.236L) * (3.37L / 1.236L));
            } else if (e == 11) {
                bound = static_cast<double>((1.89L / 0.995L) * (1.89L / 0.995L));
            }
            if (bound >= 0 && NearBound(level, bound))
                continue;
            EXPECT_EQ(Exists([&] { return WomenResult(e, level); }), inside)
                << "women's event " << e << " at level " << level;
        }
    }
}

TEST(DomainSweep, LevelsOfResultsExistExactlyInTheirDomains)
{
    // Men: hurdles need a time above the reaction; throws a discus-equivalent
    // of at least 22.8440 m; the long, high, pole and triple jumps their own floors.
    struct Floor {
        int event;
        double lowest;
    };
    const Floor men[] = {{10, 0.15},    {11, 0.15},   {13, -4.9033}, {14, -1.326},  {15, -6.2387},
                         {16, -7.7642}, {17, 7.6532}, {18, 22.8440}, {19, 30.0845}, {20, 31.8466}};
    for (const Floor& f : men) {
        for (double v = f.lowest - 1; v < f.lowest + 1; v += 0.00037) {
            if (std::abs(v - f.lowest) < 1e-4)
                continue;
            EXPECT_EQ(Exists([&] { return MenLevelOf(f.event, v); }), v > f.lowest)
                << "men's event " << f.event << " result " << v;
        }
    }
    const Floor women[] = {{12, -2.28175}, {13, -0.365}, {14, 3.2319}, {15, 10.5}, {16, 10.2585}};
    for (const Floor& f : women) {
        for (double v = f.lowest - 1; v < f.lowest + 1; v += 0.00037) {
            if (std::abs(v - f.lowest) < 1e-4)
                continue;
            EXPECT_EQ(Exists([&] { return WomenLevelOf(f.event, v); }), v > f.lowest)
                << "women's event " << f.event << " result " << v;
        }
    }
    // Every time gives a level in the races, the steeplechase and the women's hurdles.
    for (double t = -100; t < 20000; t = t < 0 ? t + 0.731 : t * 1.01 + 0.01) {
        for (int e : {1, 2, 5, 9, 12})
            EXPECT_TRUE(Exists([&] { return MenLevelOf(e, t); })) << e << " " << t;
        for (int e : {1, 3, 9, 10, 11})
            EXPECT_TRUE(Exists([&] { return WomenLevelOf(e, t); })) << e << " " << t;
    }
}

TEST(DomainSweep, ConversionExistsExactlyInItsDomain)
{
    for (double w = 0; w < 100; w += 0.0037) {
        if (NearBound(w, 28.6248))
            continue;
        EXPECT_EQ(Exists([&] { return WomenToMenLevel(w); }), w > 28.6248) << w;
    }
    for (double m = 0; m < 300; m += 0.37)
        EXPECT_TRUE(Exists([&] { return MenToWomenLevel(m); })) << m;
}

}  // namespace

/*
 * Checks the women's events, the conversion between the women's and men's level scales, and the
 * edges where either refuses. Worked columns from a TSV file are replayed from the typed result
 * through the level to the text of each event. Further tests compare unrounded values, the inverse
 * functions and the kinds of error raised just outside a valid range.
 */
#include "model/women.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include "fp_error_kind.h"
#include "model/events.h"
#include "model/fp.h"
#include "model/men.h"
#include "model/notation.h"
#include "support/tsv.h"

namespace {

using namespace strivola::model;
using strivola::testing::KindOf;

std::string Format(int event, double v)
{
    return IsWomenTimeEvent(event) ? FormatTimeRes(v) : FormatMarkRes(v, ",");
}

// EXPECT is used because ASSERT cannot return from a function with a value; after a refusal the
// caller goes on with 0.
double Parse(bool time, const std::string& text)
{
    double v = 0;
    const bool ok = time ? ParseTimeRes(text, v) : ParseMarkRes(text, v, ",");
    EXPECT_TRUE(ok) << text;
    return v;
}

TEST(WomenColumns, MatchTheWorkedColumns)
{
    const auto rows = strivola::testing::ReadTsv("women_columns.tsv");
    // Row 0 holds the heads, rows 1 and 2 the women's and men's levels, and one row for each event
    // follows, which is why an event is found at event + 2.
    ASSERT_EQ(rows.size(), 19u);
    for (std::size_t col = 2; col < rows[0].size(); ++col) {
        const std::string& head = rows[0][col];
        // A head starts with m for a men's event, then comes the event number, then a bar and the
        // typed result. atoi stops at the bar by itself.
        const bool fromMen = head[0] == 'm';
        const int source = std::atoi(head.c_str() + 1);
        const std::string typed = head.substr(head.find('|') + 1);
        double women = 0;
        double men = 0;
        if (fromMen) {
            men = MenLevelOf(source, Parse(IsMenTimeEvent(source), typed));
            women = MenToWomenLevel(men);
        } else {
            women = WomenLevelOf(source, Parse(IsWomenTimeEvent(source), typed));
            men = WomenToMenLevel(women);
        }
        EXPECT_NEAR(women, std::atof(rows[1][col].c_str()), 5e-7) << head;
        EXPECT_NEAR(men, std::atof(rows[2][col].c_str()), 5e-7) << head;
        for (int event = 1; event <= kWomenEvents; ++event) {
            const auto& row = rows[event + 2];
            // Comparing the name first stops the test if the rows and the event numbers have
            // drifted apart.
            ASSERT_EQ(row[1], WomenEventNames[event]);
            EXPECT_EQ(Format(event, WomenResult(event, women)), row[col])
                << head << ", event " << event << " " << row[1];
        }
    }
}

TEST(WomenColumns, ConvertedTenSecondLevelValuesAndInverse)
{
    const double level = MenToWomenLevel(MenLevelOf(1, 10.0));
    EXPECT_NEAR(level, 87.88142919, 5e-9);
    const double expected[] = {10.81722473, 21.84480923, 48.70311996, 112.4177627,
                               232.4765119, 498.1266168, 865.6293048, 1813.529646,
                               8767.745119, 12.32004898, 53.93052199, 7.111038526,
                               2.012921146, 22.23702490, 72.24504516, 70.58340912};
    for (int event = 1; event <= kWomenEvents; ++event) {
        const double v = WomenResult(event, level);
        // The tolerance is relative because the values run from 2 to over 8000. Half a unit of the
        // tenth digit is at most 5e-10 of a value, so 6e-10 just covers the rounding of the list.
        EXPECT_NEAR(v, expected[event - 1], expected[event - 1] * 6e-10) << event;
        EXPECT_NEAR(WomenLevelOf(event, v), level, 1e-13) << event;
    }
}

TEST(LevelConversion, BetweenTheScales)
{
    const double women11 = WomenLevelOf(1, 11.00);
    EXPECT_NEAR(women11, 84.94552868, 5e-9);
    const double men = WomenToMenLevel(women11);
    EXPECT_NEAR(men, 100.5566811, 5e-8);
    EXPECT_EQ(FormatTimeRes(MenResult(1, men)), "10,12");
    EXPECT_EQ(FormatTimeRes(WomenResult(1, MenToWomenLevel(MenLevelOf(1, 10.0)))), "10,82");
    EXPECT_NEAR(MenToWomenLevel(0), 70.2664, 5e-5);
    // The two conversions do not undo each other at low levels: 20 comes back as 23.6961.
    EXPECT_NEAR(WomenToMenLevel(MenToWomenLevel(20)), 23.6961, 5e-5);
    EXPECT_EQ(KindOf([] { WomenToMenLevel(28.62); }), FpErrorKind::InvalidOperation);
    EXPECT_NO_THROW(WomenToMenLevel(28.6249));
    EXPECT_EQ(KindOf([] { MenToWomenLevel(-1); }), FpErrorKind::InvalidOperation);
}

TEST(WomenEvents, DomainEdgesOfTheFailureList)
{
    EXPECT_NEAR(WomenHighJumpLevel(0), 0.0000200, 5e-8);
    // A height of 0 still has a tiny positive level, but one far too low for event 2 to have a
    // time.
    EXPECT_EQ(KindOf([] { WomenResult(2, WomenHighJumpLevel(0)); }), FpErrorKind::InvalidOperation);
    // This and the pairs below bracket each limit to within 0.01, so a small shift of a formula
    // shows.
    EXPECT_EQ(KindOf([] { WomenLevelOf(14, 3.23); }), FpErrorKind::InvalidOperation);
    EXPECT_NO_THROW(WomenLevelOf(14, 3.24));
    EXPECT_NO_THROW(WomenLevelOf(10, 0));
    // A low level in event 10 yields a negative time instead of an error, so callers cannot count
    // on a throw here.
    EXPECT_LT(WomenResult(10, 7), 0);
    EXPECT_EQ(KindOf([] { WomenLevelOf(15, 0); }), FpErrorKind::InvalidOperation);
    EXPECT_EQ(KindOf([] { WomenLevelOf(16, 10.25); }), FpErrorKind::InvalidOperation);
    EXPECT_NO_THROW(WomenLevelOf(16, 10.26));
    EXPECT_EQ(KindOf([] { WomenLevelOf(12, -2.29); }), FpErrorKind::InvalidOperation);
    EXPECT_NO_THROW(WomenLevelOf(12, -2.28));
    EXPECT_EQ(KindOf([] { WomenResult(9, 33.99); }), FpErrorKind::InvalidOperation);
    EXPECT_NO_THROW(WomenResult(9, 34));
    // The discus minimum 10.5 m at 13.2426; below it the inverse gives the upper branch.
    EXPECT_NEAR(WomenResult(15, 13.2426), 10.5, 1e-6);
    EXPECT_GT(WomenDiscusLevel(WomenDiscus(5)), 13.2426);
}

TEST(LevelConversion, BridgeOfTheTwoColumns)
{
    // Men's levels between 33.9997 and 41.4113 fill the men's column but not
    // the women's marathon.
    EXPECT_NO_THROW(MenResult(9, 40));
    EXPECT_EQ(KindOf([] { WomenResult(9, MenToWomenLevel(40)); }), FpErrorKind::InvalidOperation);
    EXPECT_NO_THROW(WomenResult(9, MenToWomenLevel(41.42)));
    EXPECT_EQ(FormatTimeRes(MenResult(1, 41.4113)), "15,69");
}

}  // namespace

/*
 * Checks the men's events in both directions: a typed result is parsed and turned into a level by
 * MenLevelOf, and MenResult turns that level into a result for each event. Whole columns are
 * compared as text with a table file, and one level is checked to about ten digits and back. The
 * remaining tests probe values just inside and outside each event's domain, where a ModelError of
 * a given kind is expected.
 */
#include "model/men.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

#include "fp_error_kind.h"
#include "model/events.h"
#include "model/fp.h"
#include "model/notation.h"
#include "support/tsv.h"

namespace {

using namespace strivola::model;
using strivola::testing::KindOf;

std::string Format(int event, double v)
{
    return IsMenTimeEvent(event) ? FormatTimeRes(v) : FormatMarkRes(v, ",");
}

// A text that does not parse fails the test but does not stop it; the caller still gets a number.
double Parse(int event, const std::string& text)
{
    double v = 0;
    const bool ok = IsMenTimeEvent(event) ? ParseTimeRes(text, v) : ParseMarkRes(text, v, ",");
    EXPECT_TRUE(ok) << text;
    return v;
}

// Each column starts from one typed result and fills every other row.
TEST(MenColumns, MatchTheWorkedColumns)
{
    const auto rows = strivola::testing::ReadTsv("men_columns.tsv");
    // A heading row, a row of levels and one row for each of the 20 events, which is why event n
    // is at rows[n + 1].
    ASSERT_EQ(rows.size(), 22u);
    for (std::size_t col = 2; col < rows[0].size(); ++col) {
        const std::string& head = rows[0][col];
        // A heading holds the event's number, a '|' and the typed result. std::atoi stops at the
        // '|', so "1|10,00" would give event 1 and the text "10,00".
        const int source = std::atoi(head.c_str());
        const std::string typed = head.substr(head.find('|') + 1);
        const double level = MenLevelOf(source, Parse(source, typed));
        EXPECT_NEAR(level, std::atof(rows[1][col].c_str()), 5e-7) << head;
        for (int event = 1; event <= kMenEvents; ++event) {
            const auto& row = rows[event + 1];
            ASSERT_EQ(row[1], MenEventNames[event]);
            EXPECT_EQ(Format(event, MenResult(event, level)), row[col])
                << head << ", event " << event << " " << row[1];
        }
    }
}

TEST(MenColumns, TenSecondLevelValuesAndInverse)
{
    const double level = MenLevelOf(1, 10.0);
    // In event order from event 1, hence the index event - 1 below.
    const double expected[] = {10,          19.91876098, 44.36106023, 102.4693753, 210.6471412,
                               450.0657076, 780.6436607, 1631.681789, 7744.039132, 13.14941423,
                               47.42059721, 484.7176611, 8.519821655, 2.365737529, 5.829595982,
                               17.63863994, 22.30125314, 71.67084379, 82.52448623, 96.44452633};
    for (int event = 1; event <= kMenEvents; ++event) {
        const double v = MenResult(event, level);
        // A relative tolerance, because the values run from about 2.4 to 7744; it allows for
        // rounding in the tenth significant digit.
        EXPECT_NEAR(v, expected[event - 1], std::abs(expected[event - 1]) * 6e-10) << event;
        EXPECT_NEAR(MenLevelOf(event, v), level, 1e-13) << event;
    }
}

TEST(MenEvents, DomainEdgesOfTheFailureList)
{
    // The lowest result this event can undo is about 7.6532, so 7.65 fails and 7.66 passes.
    EXPECT_EQ(KindOf([] { MenLevelOf(17, 7.65); }), FpErrorKind::InvalidOperation);
    EXPECT_NEAR(MenLevelOf(17, 7.66), 44.636, 5e-4);
    EXPECT_EQ(KindOf([] { MenLevelOf(10, 0); }), FpErrorKind::InvalidOperation);
    EXPECT_NO_THROW(MenLevelOf(12, 0));
    EXPECT_NEAR(MenResult(18, 43.3519), 22.8440, 5e-5);
    // The discus curve has its minimum near level 43.3519, so two levels share each throw above
    // it. The inverse returns the upper one: level 40 comes back as 46.512.
    EXPECT_NEAR(MenDiscusLevel(MenDiscus(40)), 46.512, 5e-4);
    // The steeplechase needs a level above 13.813 / 0.5059, about 27.304.
    EXPECT_EQ(KindOf([] { MenResult(12, 27.3); }), FpErrorKind::InvalidOperation);
    EXPECT_NO_THROW(MenResult(9, 34));
    EXPECT_EQ(KindOf([] { MenResult(9, 33.99); }), FpErrorKind::InvalidOperation);
    EXPECT_NEAR(MenLevelOf(14, 0), 9.00224, 5e-6);
    EXPECT_EQ(KindOf([] { MenLevelOf(18, 0); }), FpErrorKind::InvalidOperation);
    EXPECT_EQ(KindOf([] { MenLevelOf(13, -4.91); }), FpErrorKind::InvalidOperation);
    EXPECT_NO_THROW(MenLevelOf(13, -4.9));
    EXPECT_NEAR(MenLevelOf(14, 2.00), 85.471354, 5e-7);
    EXPECT_LT(MenLevelOf(14, 0.5), 33.9997);
    // A 0.5 m high jump has a valid level, but one below the marathon's floor, so a column started
    // from it has no marathon time.
    EXPECT_EQ(KindOf([] { MenResult(9, MenLevelOf(14, 0.5)); }), FpErrorKind::InvalidOperation);
}

TEST(MenEvents, HurdlesDivideByZeroAtTheirPole)
{
    // q = 0 exactly where the fourth root of L times 1.366 equals 1.4435.
    const long double r = 1.4435L / 1.366L;
    // About 1.247. Rounding to double can move it off the exact pole, so the loop also tries the
    // neighbouring double on each side.
    const double pole = static_cast<double>(r * r * r * r);
    for (double l = std::nextafter(pole, 0.0); l <= std::nextafter(pole, 2.0);
         l = std::nextafter(l, 2.0)) {
        // Either outcome is accepted, since a rounded level may leave a tiny divisor instead of
        // zero; only an infinite time or another kind of error fails.
        try {
            const double t = MenResult(10, l);
            EXPECT_TRUE(std::isfinite(t));
        } catch (const ModelError& e) {
            EXPECT_EQ(e.Kind(), FpErrorKind::DivisionByZero);
        }
    }
}

TEST(MenEvents, HighJumpOfTwoMetresTakesThreeDecimals)
{
    const double level = MenLevelOf(1, 10.0);
    // Marks below 3 m get three decimals, so 2.3657 becomes "2,366", while 8.5198 becomes "8,52".
    EXPECT_EQ(FormatMarkRes(MenResult(14, level), ","), "2,366");
    EXPECT_EQ(FormatMarkRes(MenResult(13, level), ","), "8,52");
}

}  // namespace

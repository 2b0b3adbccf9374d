/*
 * Checks the records forecast for a year, from the high jump curve through the men's and women's
 * levels to the result of each event. Whole columns are compared with a table file, chosen years
 * with worked values, and the full range of years for errors alone. Results are mostly compared as
 * formatted text, so rounding and notation are tested along with the numbers. The last tests cover
 * the sequence of years that a first year, a last year and a step produce.
 */
#include "model/forecast.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

#include "model/events.h"
#include "model/men.h"
#include "model/notation.h"
#include "support/tsv.h"

namespace {

using namespace strivola::model;

std::string Men(int r, double v)
{
    // Only marks take the decimal separator as an argument; times are written without one.
    return IsMenTimeEvent(r) ? FormatTimeRes(v) : FormatMarkRes(v, ",");
}

std::string Women(int r, double v)
{
    return IsWomenTimeEvent(r) ? FormatTimeRes(v) : FormatMarkRes(v, ",");
}

TEST(Forecast, WholeColumnsOf2006And2014)
{
    const auto rows = strivola::testing::ReadTsv("forecast_2006_2014.tsv");
    // One heading row and 36 event rows; the count also guards the reads of rows[0] below.
    ASSERT_EQ(rows.size(), 37u);
    // The first three columns hold the sex, the event's number and its name; every later heading
    // is a year.
    for (std::size_t col = 3; col < rows[0].size(); ++col) {
        const int year = std::atoi(rows[0][col].c_str());
        const ForecastColumn c = ForecastRecords(static_cast<std::uint16_t>(year));
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const int r = std::atoi(rows[i][1].c_str());
            const bool men = rows[i][0] == "men";
            // Stops at once if the file and the program number the events differently, since every
            // later comparison would be between different events.
            ASSERT_EQ(rows[i][2], men ? MenEventNames[r] : WomenEventNames[r]);
            EXPECT_EQ(men ? Men(r, c.men[r]) : Women(r, c.women[r]), rows[i][col])
                << year << " " << rows[i][0] << " " << rows[i][2];
        }
    }
}

// The numbers are compared within a tolerance, the strings as exact formatted text.
struct YearValues {
    std::uint16_t year;
    double height;
    double men;
    double women;
    const char* men100;
    const char* menHigh;
    const char* menMarathon;
    const char* women100;
    const char* womenHigh;
};

void PrintTo(const YearValues& c, std::ostream* os)
{
    *os << c.year;
}

class ForecastYears : public ::testing::TestWithParam<YearValues> {};

TEST_P(ForecastYears, MatchTheWorkedValues)
{
    const auto& p = GetParam();
    const ForecastColumn c = ForecastRecords(p.year);
    // The tolerances are half a unit of the last digit in the table: six decimals for the height,
    // four for the levels.
    EXPECT_NEAR(c.highJump, p.height, 5e-7);
    EXPECT_NEAR(c.menLevel, p.men, 5e-5);
    EXPECT_NEAR(c.womenLevel, p.women, 5e-5);
    EXPECT_EQ(Men(1, c.men[1]), p.men100);
    EXPECT_EQ(Men(14, c.men[14]), p.menHigh);
    EXPECT_EQ(Men(9, c.men[9]), p.menMarathon);
    EXPECT_EQ(Women(1, c.women[1]), p.women100);
    // The same event can have different numbers: the high jump is 14 for men and 13 for women.
    EXPECT_EQ(Women(13, c.women[13]), p.womenHigh);
    // Row 14 is the curve itself, not the curve through the level and back.
    EXPECT_EQ(c.men[14], c.highJump);
    for (int r = 1; r <= kMenEvents; ++r)
        EXPECT_GT(c.men[r], 0) << r;
    for (int r = 1; r <= kWomenEvents; ++r)
        EXPECT_GT(c.women[r], 0) << r;
}

// The years run from 1800, the first one MakeYearSequence accepts, to 65535, the largest a
// std::uint16_t holds, where the height has reached 2.6.
INSTANTIATE_TEST_SUITE_P(Table, ForecastYears,
                         ::testing::Values(YearValues{1800, 1.712236, 72.1749, 55.6577, "11,92",
                                                      "1,712", "2:53.36", "13,55", "1,459"},
                                           YearValues{1945, 2.150000, 92.6001, 75.9922, "10,54",
                                                      "2,150", "2:20.07", "11,62", "1,815"},
                                           YearValues{2006, 2.472595, 108.3424, 94.2067, "9,757",
                                                      "2,473", "2:04.24", "10,45", "2,116"},
                                           YearValues{2014, 2.496327, 109.5212, 95.6499, "9,705",
                                                      "2,496", "2:03.26", "10,37", "2,140"},
                                           YearValues{2100, 2.590863, 114.2432, 101.5350, "9,506",
                                                      "2,591", "1:59.45", "10,07", "2,234"},
                                           YearValues{65535, 2.600000, 114.7019, 102.1153, "9,487",
                                                      "2,600", "1:59.24", "10,05", "2,244"}));

TEST(Forecast, CurveReachesItsBounds)
{
    EXPECT_EQ(ForecastHighJump(1945), 2.15);
    EXPECT_EQ(ForecastHighJump(65535), 2.6);
    // Steps of 97 end at 65529, so the last year needs its own check above.
    for (int year = 1800; year <= 65535; year += 97) {
        const double h = ForecastHighJump(static_cast<std::uint16_t>(year));
        EXPECT_GE(h, 1.7);
        EXPECT_LE(h, 2.6);
    }
}

TEST(Forecast, EveryYearComputes)
{
    // The counter is an int because a std::uint16_t would wrap from 65535 to 0 and the loop would
    // never end.
    for (int year = 1800; year <= 65535; ++year)
        ASSERT_NO_THROW(ForecastRecords(static_cast<std::uint16_t>(year))) << year;
}

// Collects a sequence into a vector; a refused one gives an empty vector.
std::vector<int> Years(std::uint16_t first, std::uint16_t last, std::uint8_t step)
{
    std::vector<int> years;
    if (const auto seq = MakeYearSequence({first, last, step})) {
        for (std::int32_t k = 0; k < seq->count; ++k)
            years.push_back(seq->YearAt(k));
    }
    return years;
}

TEST(YearSequence, WalksFromFirstToLast)
{
    EXPECT_EQ(Years(2000, 2010, 5), (std::vector<int>{2000, 2005, 2010}));
    // The last year is a limit, not always a member: after 2005 the next step would be 2010, past
    // 2009.
    EXPECT_EQ(Years(2000, 2009, 5), (std::vector<int>{2000, 2005}));
    EXPECT_EQ(Years(2026, 2035, 1).size(), 10u);
    EXPECT_EQ(Years(2006, 2014, 8), (std::vector<int>{2006, 2014}));
    EXPECT_EQ(Years(1800, 1800, 1), (std::vector<int>{1800}));
}

TEST(YearSequence, EdgesThatMustEnd)
{
    EXPECT_FALSE(MakeYearSequence({1799, 2000, 1}).has_value());
    EXPECT_EQ(Years(2010, 2000, 1), (std::vector<int>{2010}));   // last before first
    EXPECT_EQ(Years(2000, 2010, 20), (std::vector<int>{2000}));  // step past the span
    EXPECT_EQ(Years(2000, 2010, 0), (std::vector<int>{2000}));   // no step: one column
    // 65535 - 1800 + 1 = 63736 years, the longest sequence there is.
    const auto widest = MakeYearSequence({1800, 65535, 1});
    ASSERT_TRUE(widest);
    EXPECT_EQ(widest->count, 63736);
    EXPECT_EQ(widest->YearAt(widest->count - 1), 65535);
    // 65500 + 255 = 65755 is past the end, and in 16 bits it would wrap to 219, so only the first
    // year remains.
    const auto top = MakeYearSequence({65500, 65535, 255});
    EXPECT_EQ(top->count, 1);
    // Three whole steps of 10 fit into the span of 35, giving 65530; a fourth would pass 65535.
    const auto byTen = MakeYearSequence({65500, 65535, 10});
    EXPECT_EQ(byTen->YearAt(byTen->count - 1), 65530);
}

}  // namespace

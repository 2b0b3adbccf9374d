// The local date: the user's calendar day, not Greenwich's. CTest runs these five hours
// west of Greenwich (TZ=XYZ5), so that a date read in UTC is a day off near midnight.
#include "platform/local_date.h"

#include <ctime>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using strivola::platform::LocalDateAt;

struct DateCase {
    std::time_t at;
    int year;
    int month;
    int day;
};

class LocalDates : public testing::TestWithParam<DateCase> {};

TEST_P(LocalDates, AreTheCalendarDayWhereTheUserIs)
{
    const DateCase c = GetParam();
    const auto date = LocalDateAt(c.at);
    EXPECT_EQ(std::tie(date.year, date.month, date.day), std::tie(c.year, c.month, c.day))
        << "at " << c.at;
}

INSTANTIATE_TEST_SUITE_P(
    FiveHoursWest, LocalDates,
    testing::Values(DateCase{0, 1969, 12, 31},              // Greenwich's new year 1970
                    DateCase{18000, 1970, 1, 1},            // the local one
                    DateCase{951800399, 2000, 2, 28},       // a second before a leap day
                    DateCase{951800400, 2000, 2, 29},       // the leap day
                    DateCase{1735707599, 2024, 12, 31},     // the last second of a year
                    DateCase{1735707600, 2025, 1, 1},       // the first of the next
                    DateCase{2147483648LL, 2038, 1, 18}));  // past a 32-bit time

TEST(LocalDate, TodayIsADateOfThisEra)
{
    const auto today = strivola::platform::Today();
    EXPECT_GE(today.year, 2024);
    EXPECT_GE(today.month, 1);
    EXPECT_LE(today.month, 12);
    EXPECT_GE(today.day, 1);
    EXPECT_LE(today.day, 31);
}

}  // namespace

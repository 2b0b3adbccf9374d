#include "model/event_notation.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "model/notation.h"

namespace {

using strivola::model::Sex;
namespace model = strivola::model;

// Where each sex's rows turn from times to marks, and what either reads.
struct Case {
    Sex sex;
    int event;
    const char* typed;
    bool ok;
    const char* written;  // the canonical text of what was read
};

// By its fields: the default printer would read the padding bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << (c.sex == Sex::Men ? "men " : "women ") << c.event << " \"" << c.typed << '"';
}

class EventNotation : public ::testing::TestWithParam<Case> {};

TEST_P(EventNotation, ReadsAndWritesInTheEventsNotation)
{
    const Case c = GetParam();
    double value = -1;
    ASSERT_EQ(model::ParseEvent(c.sex, c.event, c.typed, value, ","), c.ok) << c.typed;
    if (!c.ok) {
        EXPECT_EQ(value, 0);
        return;
    }
    EXPECT_EQ(model::FormatEvent(c.sex, c.event, value, ","), c.written);
    std::string over = "a much longer text that was there before";
    model::AssignEvent(over, c.sex, c.event, value, ",");
    EXPECT_EQ(over, c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, EventNotation,
    ::testing::Values(Case{Sex::Men, 12, "8.05,5", true, "8.05,50"},  // steeplechase: a time
                      Case{Sex::Men, 13, "8,5", true, "8,50"},        // long jump: a mark
                      Case{Sex::Men, 13, "8.05,5", false, ""},        // no minutes in a mark
                      Case{Sex::Men, 14, "2,4", true, "2,400"},       // below 3 m: three decimals
                      Case{Sex::Women, 11, "52,1", true, "52,10"},    // 400 m hurdles: a time
                      Case{Sex::Women, 12, "7,1", true, "7,10"},      // long jump: a mark
                      Case{Sex::Women, 12, "1.00,0", false, ""},
                      Case{Sex::Men, 9, "2:03.59", true, "2:03.59"}));  // marathon

TEST(EventNotation, AForecastYearIsWrittenRowByRow)
{
    const model::ForecastColumn column = model::ForecastRecords(2026);
    const model::ForecastRows rows = model::FormatForecast(column, ",");
    for (int r = 1; r <= model::kMenEvents; ++r) {
        EXPECT_EQ(rows.men[r].Value, column.men[r]);
        EXPECT_EQ(rows.men[r].Text, model::FormatEvent(Sex::Men, r, column.men[r], ","));
    }
    for (int r = 1; r <= model::kWomenEvents; ++r)
        EXPECT_EQ(rows.women[r].Text, model::FormatEvent(Sex::Women, r, column.women[r], ","));
    EXPECT_EQ(rows.men[1].Text, model::FormatTimeRes(column.men[1]));
    EXPECT_EQ(rows.men[20].Text, model::FormatMarkRes(column.men[20], ","));
}

}  // namespace

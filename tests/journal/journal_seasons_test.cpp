// An athlete's seasons: the best of each event in each year, how its level
// moved from one season of the event to the next, and the events in the
// profile's order.
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "journal/seasons.h"

namespace {

using strivola::journal::EventSeasons;
using strivola::journal::Result;
using strivola::journal::SeasonBests;
using strivola::journal::SeasonsOf;
using strivola::sheet::Grid;
using strivola::sheet::JournalDate;
using strivola::sheet::JournalEvent;

const JournalEvent k100{Grid::Men, 1, 0};
const JournalEvent kLong{Grid::Men, 13, 0};
const JournalEvent k1500{Grid::Dist, 0, 1500};

Result R(std::int64_t id, JournalEvent event, JournalDate date, double level)
{
    Result r;
    r.id = id;
    r.event = event;
    r.date = date;
    r.level = level;
    r.text = std::to_string(id);  // which result was chosen
    return r;
}

// What one event's seasons must be: year, the chosen result, the change.
struct Season {
    int year;
    std::string text;
    std::optional<double> change;
};
struct Expected {
    JournalEvent event;
    std::vector<Season> seasons;
};
struct Case {
    const char* name;
    std::vector<Result> results;
    std::vector<Expected> events;
    std::vector<int> years;
};

class SeasonBestsTest : public ::testing::TestWithParam<Case> {};

TEST_P(SeasonBestsTest, ChoosesEachSeasonsBestAndItsChange)
{
    const Case& c = GetParam();
    const std::vector<EventSeasons> got = SeasonBests(c.results);
    ASSERT_EQ(got.size(), c.events.size());
    for (std::size_t e = 0; e < got.size(); ++e) {
        SCOPED_TRACE("event " + std::to_string(e));
        EXPECT_EQ(got[e].event, c.events[e].event);
        ASSERT_EQ(got[e].seasons.size(), c.events[e].seasons.size());
        for (std::size_t s = 0; s < got[e].seasons.size(); ++s) {
            const auto& g = got[e].seasons[s];
            const Season& x = c.events[e].seasons[s];
            SCOPED_TRACE("season " + std::to_string(x.year));
            EXPECT_EQ(g.season, x.year);
            EXPECT_EQ(g.text, x.text);
            EXPECT_EQ(g.date.year, x.year);
            EXPECT_EQ(g.event, c.events[e].event);
            ASSERT_EQ(g.change.has_value(), x.change.has_value());
            if (x.change) {
                EXPECT_NEAR(*g.change, *x.change, 1e-9);
            }
        }
    }
    EXPECT_EQ(SeasonsOf(got), c.years);
}

INSTANTIATE_TEST_SUITE_P(
    Seasons, SeasonBestsTest,
    ::testing::Values(Case{"Nothing", {}, {}, {}},
                      // The highest level of the year, wherever in the year and in the
                      // list it comes; a year without the event is skipped, and the next
                      // season's change is counted from the one before it.
                      Case{"OneEventOverYearsWithAGap",
                           {R(1, k100, {2024, 8, 1}, 95), R(2, k100, {2021, 5, 1}, 90),
                            R(3, k100, {2021, 12, 31}, 92), R(4, k100, {2024, 1, 1}, 97),
                            R(5, k100, {2022, 6, 1}, 91.5)},
                           {{k100, {{2021, "3", {}}, {2022, "5", -0.5}, {2024, "4", 5.5}}}},
                           {2021, 2022, 2024}},
                      // On an equal level the earlier date, then the result entered first.
                      Case{"TiesGoToTheEarlierThenTheFirstEntered",
                           {R(7, k100, {2023, 9, 1}, 90), R(8, k100, {2023, 3, 1}, 90),
                            R(6, k100, {2023, 9, 1}, 80), R(10, kLong, {2023, 4, 4}, 70),
                            R(9, kLong, {2023, 4, 4}, 70)},
                           {{k100, {{2023, "8", {}}}}, {kLong, {{2023, "9", {}}}}},
                           {2023}},
                      // Events by their best level in any season, highest first; equal
                      // ones by event; the same distance is one event however typed.
                      Case{"EventsInTheProfilesOrder",
                           {R(1, kLong, {2020, 1, 1}, 85), R(2, k1500, {2020, 1, 1}, 85),
                            R(3, k100, {2019, 1, 1}, 85), R(4, kLong, {2022, 1, 1}, 60),
                            R(5, JournalEvent{Grid::Dist, 0, 1500.0}, {2022, 2, 2}, 86)},
                           {{k1500, {{2020, "2", {}}, {2022, "5", 1}}},
                            {k100, {{2019, "3", {}}}},
                            {kLong, {{2020, "1", {}}, {2022, "4", -25}}}},
                           {2019, 2020, 2022}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

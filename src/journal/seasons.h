#pragma once

#include <optional>
#include <string>
#include <vector>

#include "journal/journal.h"

// An athlete's seasons: the best of each event in each calendar year and
// how its level went from one season of the event to the next. Computed
// from the results alone, so the window, a printed profile and the command
// line all see the same.
namespace strivola::journal {

// The best result of one event in one season, on the athlete's own scale.
struct SeasonBest {
    int season = 0;  // the year
    JournalEvent event;
    std::string text;
    double value = 0;
    JournalDate date;
    double level = 0;
    // The level's change since the event's season before (the last earlier
    // year it was done in); none in its first season.
    std::optional<double> change;
};

// One event's seasons, the earliest first: a line of the trend.
struct EventSeasons {
    JournalEvent event;
    std::vector<SeasonBest> seasons;
};

// From an athlete's results in any order: in each season the highest
// level, the earliest on a tie (as the profile chooses its best). Events
// as the profile orders them: by their best level, highest first, then by
// event.
std::vector<EventSeasons> SeasonBests(const std::vector<Result>& results);

// Every season any event was done in, the earliest first.
std::vector<int> SeasonsOf(const std::vector<EventSeasons>& events);

}  // namespace strivola::journal

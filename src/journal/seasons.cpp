#include "journal/seasons.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "sheet/journal_row.h"

namespace strivola::journal {

namespace {

// Whether a is the better of two results of one event: the higher level,
// then the earlier date, then the one entered first.
bool Better(const Result& a, const Result& b)
{
    if (a.level != b.level)
        return a.level > b.level;
    return std::tie(a.date, a.id) < std::tie(b.date, b.id);
}

}  // namespace

std::vector<EventSeasons> SeasonBests(const std::vector<Result>& results)
{
    // Keyed by the event's id: the same event however its distance was typed.
    std::map<std::string, std::map<int, const Result*>> best;
    for (const Result& r : results) {
        const Result*& held = best[sheet::EventId(r.event)][r.date.year];
        if (!held || Better(r, *held))
            held = &r;
    }
    std::vector<EventSeasons> out;
    std::vector<double> top;
    for (const auto& [id, seasons] : best) {
        EventSeasons e;
        e.event = seasons.begin()->second->event;
        std::optional<double> before;
        double highest = seasons.begin()->second->level;
        for (const auto& [year, r] : seasons) {
            SeasonBest s{year, r->event, r->text, r->value, r->date, r->level, std::nullopt};
            if (before)
                s.change = r->level - *before;
            before = r->level;
            highest = std::max(highest, r->level);
            e.seasons.push_back(std::move(s));
        }
        out.push_back(std::move(e));
        top.push_back(highest);
    }
    std::vector<std::size_t> order(out.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The map ordered them by id already: a stable sort keeps that on a tie.
    std::stable_sort(order.begin(), order.end(),
                     [&top](std::size_t a, std::size_t b) { return top[a] > top[b]; });
    std::vector<EventSeasons> sorted;
    sorted.reserve(out.size());
    for (const std::size_t i : order)
        sorted.push_back(std::move(out[i]));
    return sorted;
}

std::vector<int> SeasonsOf(const std::vector<EventSeasons>& events)
{
    std::set<int> years;
    for (const EventSeasons& e : events)
        for (const SeasonBest& s : e.seasons)
            years.insert(s.season);
    return {years.begin(), years.end()};
}

}  // namespace strivola::journal

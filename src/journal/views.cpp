#include <algorithm>

#include "journal/impl.h"
#include "journal/journal.h"
#include "journal/rows.h"

// The journal's two summaries: one athlete's best result per event, and the
// best result of each athlete of a period on the men's scale.
namespace strivola::journal {

namespace {

// The best of each athlete is the first of its results in the index by
// level that falls in the period. SQLite finds it by a subquery per athlete;
// a server's planner would rather hash every result for the same
// subquery, and is told to look per athlete by LATERAL, which SQLite lacks.
// The server compares the names byte by byte only when told, as SQLite does.
constexpr const char* kRankSqlite =
    "SELECT a.id, a.name, a.sex, a.grp, r.level_men, r.event, r.result, r.value, r.held_on,"
    " a.birth_year FROM ("
    " SELECT a.id, a.name, a.sex, a.grp, a.birth_year, (SELECT b.id FROM result b"
    " WHERE b.athlete_id = a.id AND b.held_on >= ? AND b.held_on <= ?"
    " ORDER BY b.level_men DESC, b.held_on, b.id LIMIT 1) AS best"
    " FROM athlete a WHERE (? = 0 OR a.sex = ?) AND (? = 0 OR a.grp = ?)) a"
    " JOIN result r ON r.id = a.best"
    " ORDER BY r.level_men DESC, a.name, a.id";
constexpr const char* kRankPostgres =
    "SELECT a.id, a.name, a.sex, a.grp, r.level_men, r.event, r.result, r.value, r.held_on,"
    " a.birth_year FROM athlete a CROSS JOIN LATERAL ("
    " SELECT b.level_men, b.event, b.result, b.value, b.held_on FROM result b"
    " WHERE b.athlete_id = a.id AND b.held_on >= ? AND b.held_on <= ?"
    " ORDER BY b.level_men DESC, b.held_on, b.id LIMIT 1) r"
    " WHERE (? = 0 OR a.sex = ?) AND (? = 0 OR a.grp = ?)"
    " ORDER BY r.level_men DESC, a.name COLLATE \"C\", a.id";

}  // namespace

std::vector<Best> Journal::Profile(std::int64_t athlete) const
{
    // The best of each event: the highest level, the earliest on a tie.
    QSqlQuery& q = impl_->Reading().Run(
        "SELECT event, result, value, held_on, level FROM ("
        " SELECT r.*, ROW_NUMBER() OVER (PARTITION BY r.event"
        " ORDER BY r.level DESC, r.held_on, r.id) AS k"
        " FROM result r WHERE r.athlete_id = ?) b WHERE k = 1",
        {qlonglong(athlete)});
    std::vector<Best> out;
    while (impl_->store->Next(q)) {
        Best b;
        b.event = StoredEvent(Utf8(q.value(0)));
        b.text = Utf8(q.value(1));
        b.value = q.value(2).toDouble();
        b.date = StoredDate(Utf8(q.value(3)));
        b.level = q.value(4).toDouble();
        out.push_back(std::move(b));
    }
    q.finish();
    std::sort(out.begin(), out.end(), [](const Best& x, const Best& y) {
        if (x.level != y.level)
            return x.level > y.level;
        return sheet::EventId(x.event) < sheet::EventId(y.event);
    });
    if (!out.empty()) {
        const double top = out.front().level;
        for (Best& b : out)
            b.percent = b.level / top * 100;
    }
    return out;
}

bool Journal::ForEachRanked(const RankQuery& query,
                            const std::function<bool(const RankRow&)>& each) const
{
    const std::string from = query.from ? sheet::DateText(*query.from) : "0000-00-00";
    const std::string to = query.to ? sheet::DateText(*query.to) : "9999-99-99";
    const std::string sex = query.sex ? std::string(sheet::SexId(*query.sex)) : std::string();
    const std::string group = query.group.value_or(std::string());
    Store& s = impl_->Reading();
    // Each athlete's best of the period on the men's scale, the earliest on
    // a tie, found by the index of each athlete's results by level (one seek
    // per athlete rather than a sort of every result); the rows come in
    // their places' order, equal levels by the names' bytes, so that they
    // are written as they come and every store orders them alike.
    QSqlQuery& q = s.Run(s.Sql().kind == Dialect::Kind::Postgres ? kRankPostgres : kRankSqlite,
                         {Text(from), Text(to), int(query.sex.has_value()), Text(sex),
                          int(query.group.has_value()), Text(group)},
                         Store::Work::Bulk);
    RankRow r, last;
    std::int64_t count = 0;
    while (s.Next(q)) {
        r.athlete = q.value(0).toLongLong();
        r.name = Utf8(q.value(1));
        r.sex = StoredSex(Utf8(q.value(2)));
        r.group = Utf8(q.value(3));
        r.levelMen = q.value(4).toDouble();
        r.event = StoredEvent(Utf8(q.value(5)));
        r.text = Utf8(q.value(6));
        r.value = q.value(7).toDouble();
        r.date = StoredDate(Utf8(q.value(8)));
        r.birthYear.reset();
        if (!q.value(9).isNull())
            r.birthYear = q.value(9).toInt();
        ++count;
        r.place = count > 1 && r.levelMen == last.levelMen ? last.place : count;
        if (!each(r)) {
            q.finish();
            return false;
        }
        last.place = r.place;
        last.levelMen = r.levelMen;
    }
    q.finish();
    return true;
}

std::vector<RankRow> Journal::Rank(const RankQuery& query) const
{
    std::vector<RankRow> out;
    ForEachRanked(query, [&](const RankRow& r) {
        out.push_back(r);
        return true;
    });
    return out;
}

}  // namespace strivola::journal

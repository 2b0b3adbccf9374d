#include <algorithm>

#include "journal/impl.h"
#include "journal/journal.h"
#include "journal/rows.h"

// The journal's two summaries: one athlete's best result per event, and the
// best result of each athlete of a period on the men's scale.
namespace strivola::journal {

std::vector<Best> Journal::Profile(std::int64_t athlete) const
{
    // The best of each event: the highest level, the earliest on a tie.
    QSqlQuery& q = impl_->store->Run(
        "SELECT event, result, value, held_on, level FROM ("
        " SELECT r.*, ROW_NUMBER() OVER (PARTITION BY r.event"
        " ORDER BY r.level DESC, r.held_on, r.id) AS k"
        " FROM result r WHERE r.athlete_id = ?) b WHERE k = 1",
        {qlonglong(athlete)});
    std::vector<Best> out;
    while (q.next()) {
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

std::vector<RankRow> Journal::Rank(const RankQuery& query) const
{
    const std::string from = query.from ? sheet::DateText(*query.from) : "0000-00-00";
    const std::string to = query.to ? sheet::DateText(*query.to) : "9999-99-99";
    const std::string sex = query.sex ? std::string(sheet::SexId(*query.sex)) : std::string();
    const std::string group = query.group.value_or(std::string());
    // Each athlete's best of the period on the men's scale, the earliest on
    // a tie; the places and the order of equal levels are set below, by the
    // names' bytes, so that every store orders them alike.
    QSqlQuery& q = impl_->store->Run(
        "SELECT b.athlete_id, a.name, a.sex, a.grp, b.level_men, b.event, b.result, b.value,"
        " b.held_on, a.birth_year FROM ("
        " SELECT r.athlete_id, r.level_men, r.event, r.result, r.value, r.held_on,"
        " ROW_NUMBER() OVER (PARTITION BY r.athlete_id"
        " ORDER BY r.level_men DESC, r.held_on, r.id) AS k"
        " FROM result r WHERE r.held_on >= ? AND r.held_on <= ?) b"
        " JOIN athlete a ON a.id = b.athlete_id"
        " WHERE b.k = 1 AND (? = 0 OR a.sex = ?) AND (? = 0 OR a.grp = ?)",
        {Text(from), Text(to), int(query.sex.has_value()), Text(sex), int(query.group.has_value()),
         Text(group)});
    std::vector<RankRow> out;
    while (q.next()) {
        RankRow r;
        r.athlete = q.value(0).toLongLong();
        r.name = Utf8(q.value(1));
        r.sex = StoredSex(Utf8(q.value(2)));
        r.group = Utf8(q.value(3));
        r.levelMen = q.value(4).toDouble();
        r.event = StoredEvent(Utf8(q.value(5)));
        r.text = Utf8(q.value(6));
        r.value = q.value(7).toDouble();
        r.date = StoredDate(Utf8(q.value(8)));
        if (!q.value(9).isNull())
            r.birthYear = q.value(9).toInt();
        out.push_back(std::move(r));
    }
    q.finish();
    std::sort(out.begin(), out.end(), [](const RankRow& x, const RankRow& y) {
        if (x.levelMen != y.levelMen)
            return x.levelMen > y.levelMen;
        return std::tie(x.name, x.athlete) < std::tie(y.name, y.athlete);
    });
    for (std::size_t i = 0; i < out.size(); ++i) {
        const bool tie = i > 0 && out[i].levelMen == out[i - 1].levelMen;
        out[i].place = tie ? out[i - 1].place : static_cast<std::int64_t>(i) + 1;
    }
    return out;
}

}  // namespace strivola::journal

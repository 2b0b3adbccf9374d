/*
 * Checks the journal through its public calls, and runs each test once for every store that
 * Stores() lists, so what is expected here has to hold on all of them. The fixture opens a journal
 * before the test body; Add and Put then fill it, and later calls use the ids in the records they
 * hand back. Input that is not accepted shows up in two ways: an outcome without a result, or an
 * exception. Several tests enter athletes and results out of order, so a sorted list cannot come
 * from the order of entry.
 */
#include <gtest/gtest.h>

#include "journal/journal.h"
#include "journal_support.h"
#include "sheet/messages.h"

namespace {

using namespace strivola::journal;
using strivola::journal::testing::Dump;
using strivola::journal::testing::ImportText;
using strivola::model::Sex;
using strivola::sheet::Grid;

// The journal's calls, the same on every store.
class JournalApi : public ::testing::TestWithParam<strivola::journal::testing::StoreKind> {
protected:
    // Must stay above j: members are built in order of declaration and j is opened from place. It
    // also outlives j, which is destroyed first.
    strivola::journal::testing::Place place{GetParam()};
    Journal j = place.Open();

    void SetUp() override { STRIVOLA_NEED_PLACE(place); }

    // The id goes in as 0; the Athlete that comes back carries the one to use in later calls.
    // There is no birth year.
    Athlete Add(const std::string& name, Sex sex, const std::string& group = "")
    {
        return j.AddAthlete({0, name, sex, std::nullopt, group, ""});
    }
    // A refusal fails the test with the journal's own message but does not stop it: the caller
    // goes on with an empty Result, so later checks may fail as a consequence.
    Result Put(const Athlete& a, JournalDate d, JournalEvent e, const std::string& typed)
    {
        const ResultOutcome o = j.AddResult(a.id, {d, e, typed, ""});
        EXPECT_TRUE(o.result) << o.message;
        return o.result.value_or(Result{});
    }
};

TEST_P(JournalApi, AthletesAreListedByNameAndFiltered)
{
    Add("Борисов", Sex::Men, "А");
    Add("анна", Sex::Women, "Б");
    Add("Аннушкин", Sex::Men, "А");
    std::vector<std::string> names;
    for (const Athlete& a : j.Athletes())
        names.push_back(a.name);
    // Names compare by their UTF-8 bytes: capital А (D0 90) and Б (D0 91) come before small а (D0
    // B0), so «анна» is last.
    EXPECT_EQ(names, (std::vector<std::string>{"Аннушкин", "Борисов", "анна"}));
    // A part of the name in any case, Cyrillic too.
    EXPECT_EQ(j.Athletes({"АНН", ""}).size(), 2u);
    // The two filters add up: «АНН» matches two athletes, and only «Аннушкин» of them is in group
    // А.
    EXPECT_EQ(j.Athletes({"АНН", "А"}).size(), 1u);
    EXPECT_EQ(j.Groups(), (std::vector<std::string>{"А", "Б"}));
    EXPECT_THROW(Add("  ", Sex::Men), std::invalid_argument);
}

TEST_P(JournalApi, RenameAndTheSexThatResultsHold)
{
    Athlete a = Add("Иванов", Sex::Men);
    a.name = "Иванов-Петров";
    a.birthYear = 2001;
    j.UpdateAthlete(a);
    EXPECT_EQ(j.FindAthlete(a.id)->name, "Иванов-Петров");
    EXPECT_EQ(j.FindAthlete(a.id)->birthYear, 2001);
    Put(a, {2024, 1, 1}, {Grid::Men, 1, 0}, "10,50");
    // The stored 10,50 is on the men's grid, so the sex can no longer change. The local copy now
    // differs from the stored athlete, which the last line reads afresh.
    a.sex = Sex::Women;
    EXPECT_THROW(j.UpdateAthlete(a), std::invalid_argument);
    EXPECT_EQ(j.FindAthlete(a.id)->sex, Sex::Men);
}

TEST_P(JournalApi, ADeletedAthleteComesBackWithTheSameIds)
{
    const Athlete a = Add("Иванов", Sex::Men, "А");
    const Athlete b = Add("Сидоров", Sex::Men);
    Put(a, {2024, 1, 2}, {Grid::Men, 1, 0}, "10,50");
    Put(a, {2024, 1, 1}, {Grid::Dist, 0, 3000}, "8.00,00");
    Put(b, {2024, 1, 1}, {Grid::Men, 1, 0}, "11,00");
    const std::string before = Dump(j);
    // The returned value holds the athlete together with the results, which is all that Restore is
    // given to undo the deletion.
    const DeletedAthlete gone = j.DeleteAthlete(a.id);
    EXPECT_EQ(gone.athlete.name, "Иванов");
    EXPECT_EQ(gone.results.size(), 2u);
    EXPECT_FALSE(j.FindAthlete(a.id));
    EXPECT_EQ(j.Rank().size(), 1u);
    j.Restore(gone);
    EXPECT_EQ(Dump(j), before);
    // Restore has to put the results back under their old ids; inserting them as new ones would
    // break whoever still holds an id.
    EXPECT_EQ(j.Results(a.id).front().id, gone.results.front().id);
    EXPECT_THROW(j.DeleteAthlete(999), Error);
}

// A mistyped or out-of-range result comes back as an outcome with a refusal kind and a message,
// and nothing is stored. A women's event for a man throws instead.
TEST_P(JournalApi, ResultsAreRefusedWithTheMainWindowsMessages)
{
    const Athlete a = Add("Иванов", Sex::Men);
    const ResultOutcome bad = j.AddResult(a.id, {{2024, 1, 1}, {Grid::Men, 1, 0}, "10,5x", ""});
    EXPECT_FALSE(bad.result);
    EXPECT_EQ(bad.refusal, strivola::sheet::Refusal::Format);
    EXPECT_EQ(bad.message, strivola::sheet::kBadFormatText);
    const ResultOutcome far = j.AddResult(a.id, {{2024, 1, 1}, {Grid::Men, 1, 0}, "30,00", ""});
    EXPECT_FALSE(far.result);
    EXPECT_EQ(far.refusal, strivola::sheet::Refusal::Range);
    EXPECT_TRUE(far.message.starts_with("Результат вне области расчёта")) << far.message;
    EXPECT_TRUE(j.Results(a.id).empty());
    // The same result on the same day twice is one result.
    Put(a, {2024, 1, 1}, {Grid::Men, 1, 0}, "10,5");
    // «10,5» and «10,50» are two spellings of one result, so repeats are not told by the text as
    // typed.
    const ResultOutcome twice = j.AddResult(a.id, {{2024, 1, 1}, {Grid::Men, 1, 0}, "10,50", ""});
    EXPECT_FALSE(twice.result);
    EXPECT_EQ(j.Results(a.id).size(), 1u);
    EXPECT_THROW(j.AddResult(a.id, {{2024, 1, 1}, {Grid::Women, 1, 0}, "11,00", ""}),
                 std::invalid_argument);
}

TEST_P(JournalApi, EditAndDeleteAResult)
{
    const Athlete a = Add("Иванов", Sex::Men);
    const Result r = Put(a, {2024, 1, 1}, {Grid::Men, 1, 0}, "10,50");
    const Result other = Put(a, {2024, 1, 2}, {Grid::Men, 1, 0}, "10,60");
    // Date, event and text all change at once. The move from 1 to 3 January puts r behind the
    // other result of the 2nd, and the point typed in 8.10 comes back as a comma.
    const ResultOutcome e = j.EditResult(r.id, {{2024, 1, 3}, {Grid::Men, 13, 0}, "8.10", "x"});
    ASSERT_TRUE(e.result) << e.message;
    EXPECT_EQ(e.result->text, "8,10");
    const auto rs = j.Results(a.id);
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_EQ(rs[1].id, r.id);  // by date now
    EXPECT_EQ(rs[1].level, e.result->level);
    // An edit into a copy of another result is refused, and nothing changes.
    const ResultOutcome dup = j.EditResult(r.id, {{2024, 1, 2}, {Grid::Men, 1, 0}, "10,60", ""});
    EXPECT_FALSE(dup.result);
    EXPECT_EQ(j.Results(a.id)[1].text, "8,10");
    const ResultOutcome refused = j.EditResult(r.id, {{2024, 1, 3}, {Grid::Men, 13, 0}, "?", ""});
    EXPECT_EQ(refused.message, strivola::sheet::kBadFormatText);
    // DeleteResult hands back the removed result, and RestoreResult needs just that to undo it.
    const Result gone = j.DeleteResult(other.id);
    EXPECT_EQ(j.Results(a.id).size(), 1u);
    j.RestoreResult(gone);
    EXPECT_EQ(j.Results(a.id).size(), 2u);
    EXPECT_THROW(j.EditResult(12345, {{2024, 1, 3}, {Grid::Men, 1, 0}, "10,00", ""}), Error);
}

TEST_P(JournalApi, ProfileGivesTheBestOfEachEventAgainstTheBestLevel)
{
    const Athlete a = Add("Иванов", Sex::Men);
    Put(a, {2024, 1, 1}, {Grid::Men, 1, 0}, "10,50");
    const Result best100 = Put(a, {2024, 2, 1}, {Grid::Men, 1, 0}, "10,30");
    Put(a, {2024, 3, 1}, {Grid::Men, 1, 0}, "10,30");  // equal: the earlier one counts
    const Result jump = Put(a, {2024, 1, 5}, {Grid::Men, 13, 0}, "7,00");
    const auto p = j.Profile(a.id);
    ASSERT_EQ(p.size(), 2u);
    // The test does not assume which event is worth more: it asks the levels and then expects the
    // profile in that order.
    const bool sprintFirst = best100.level > jump.level;
    const Best& top = p[0];
    const Best& second = p[1];
    EXPECT_EQ(top.percent, 100);
    EXPECT_EQ(top.level, sprintFirst ? best100.level : jump.level);
    const Best& sprint = sprintFirst ? top : second;
    EXPECT_EQ(sprint.date, (JournalDate{2024, 2, 1}));
    EXPECT_EQ(sprint.text, "10,30");
    // The percentage is relative to the athlete's own best level: with levels of 800 and 600, the
    // second would show 75.
    EXPECT_DOUBLE_EQ(second.percent, second.level / top.level * 100);
    EXPECT_LT(second.percent, 100);
}

TEST_P(JournalApi, RankSharesPlacesOnTiesAndOrdersThemByName)
{
    const Athlete c = Add("Ц", Sex::Men, "А");
    const Athlete a = Add("А", Sex::Men, "Б");
    const Athlete w = Add("Ж", Sex::Women, "А");
    const Athlete slow = Add("Б", Sex::Men, "А");
    Put(c, {2024, 5, 1}, {Grid::Men, 1, 0}, "10,50");
    Put(a, {2024, 5, 2}, {Grid::Men, 1, 0}, "10,50");
    Put(slow, {2024, 5, 2}, {Grid::Men, 1, 0}, "11,50");
    Put(slow, {2023, 5, 2}, {Grid::Men, 1, 0}, "10,00");  // before the period below
    const Result wr = Put(w, {2024, 6, 1}, {Grid::Women, 1, 0}, "11,00");
    // The fields are the first day, the last day, the sex and the group; an empty one does not
    // narrow the ranking.
    const RankQuery season{JournalDate{2024, 1, 1}, JournalDate{2024, 12, 31}, {}, {}};
    const auto r = j.Rank(season);
    ASSERT_EQ(r.size(), 4u);
    // A women's 11,00 is worth more than a men's 10,50 on the men's scale.
    EXPECT_EQ(r[0].name, "Ж");
    EXPECT_EQ(r[0].levelMen, wr.levelMen);
    EXPECT_EQ(r[0].place, 1);
    EXPECT_EQ(r[1].name, "А");
    EXPECT_EQ(r[2].name, "Ц");
    // Tied athletes share a place and the next one skips ahead, so the places run 1, 2, 2, 4. «А»
    // precedes «Ц» although it was added later.
    EXPECT_EQ(r[1].place, 2);
    EXPECT_EQ(r[2].place, 2);
    EXPECT_EQ(r[3].name, "Б");
    EXPECT_EQ(r[3].place, 4);
    EXPECT_EQ(r[3].text, "11,50");
    // Whole period: the 2023 result is slow's best.
    EXPECT_EQ(j.Rank().front().name, "Б");
    // Both ends of a period are in it.
    EXPECT_EQ(j.Rank({JournalDate{2024, 5, 2}, JournalDate{2024, 5, 2}, {}, {}}).size(), 2u);
    // Only the result of 1 June falls in this period; the men's results of 1 and 2 May are before
    // it.
    EXPECT_EQ(j.Rank({JournalDate{2024, 5, 3}, JournalDate{2024, 6, 1}, {}, {}}).size(), 1u);
    EXPECT_EQ(j.Rank({{}, {}, Sex::Women, {}}).size(), 1u);
    EXPECT_EQ(j.Rank({{}, {}, Sex::Men, std::string("А")}).size(), 2u);
    EXPECT_TRUE(j.Rank({{}, {}, {}, std::string("нет такой")}).empty());
}

// Equal levels go by the names' bytes on every store, whatever its
// locale (capitals before small letters, Ё before Е), namesakes in the order
// they were entered; an athlete's best equalled later counts from its
// first day. The rows come one at a time in the same order.
TEST_P(JournalApi, RankOrdersEqualLevelsByTheNamesBytesAndTakesTheEarliestBest)
{
    const JournalEvent m100{Grid::Men, 1, 0};
    // Keeps the ids by order of entry, since the two athletes named «Z» (added[2] and added[6])
    // cannot be told apart by name.
    std::vector<Athlete> added;
    for (const char* name : {"b", "Е", "Z", "a", "Ё", "B", "Z"}) {
        added.push_back(Add(name, Sex::Men));
        Put(added.back(), {2024, 5, 1}, m100, "10,50");
    }
    const Athlete t = Add("Т", Sex::Men);
    // The July result is entered before the equal one of June, so the expected June date cannot
    // come from the order of entry.
    Put(t, {2024, 7, 1}, m100, "10,40");
    Put(t, {2024, 6, 1}, m100, "10,40");
    Put(t, {2024, 8, 1}, m100, "10,60");
    const auto r = j.Rank();
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[0].name, "Т");
    EXPECT_EQ(r[0].date, (JournalDate{2024, 6, 1}));
    EXPECT_EQ(r[0].place, 1);
    // In UTF-8 the first bytes are 42 for B, 5A for Z, 61 for a and 62 for b; Ё (D0 81) and Е (D0
    // 95) follow.
    const std::vector<std::pair<std::string, std::int64_t>> tied = {
        {"B", added[5].id}, {"Z", added[2].id}, {"Z", added[6].id}, {"a", added[3].id},
        {"b", added[0].id}, {"Ё", added[4].id}, {"Е", added[1].id}};
    for (std::size_t i = 0; i < tied.size(); ++i) {
        EXPECT_EQ(r[i + 1].name, tied[i].first) << i;
        EXPECT_EQ(r[i + 1].athlete, tied[i].second) << i;
        EXPECT_EQ(r[i + 1].place, 2) << i;
    }
    std::vector<RankRow> seen;
    // Returning false from the callback ends the walk and makes ForEachRanked return false. The
    // third row does that here, so a fourth must not arrive.
    EXPECT_FALSE(j.ForEachRanked({}, [&](const RankRow& row) {
        seen.push_back(row);
        return seen.size() < 3;
    }));
    ASSERT_EQ(seen.size(), 3u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].athlete, r[i].athlete);
        EXPECT_EQ(seen[i].place, r[i].place);
    }
    EXPECT_TRUE(j.ForEachRanked({}, [](const RankRow&) { return true; }));
}

INSTANTIATE_TEST_SUITE_P(Stores, JournalApi,
                         ::testing::ValuesIn(strivola::journal::testing::Stores()),
                         strivola::journal::testing::StoreName);

}  // namespace

// An import that cannot be taken whole stores nothing: the input failing
// part way, texts the journal cannot hold in any of its columns, more
// refused rows than the report lists, and a bad row found before the
// journal is locked.
#include <QString>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "fake_io.h"
#include "journal/journal.h"
#include "journal_cli_run.h"
#include "journal_support.h"
#include "sheet/limits.h"

namespace {

using namespace strivola::journal;
using strivola::cli::testing::FakeSource;
using strivola::journal::testing::CliRun;
using strivola::journal::testing::Dump;
using strivola::journal::testing::Folder;
using strivola::journal::testing::ImportText;
using strivola::journal::testing::Place;
using strivola::journal::testing::RunJournalCli;
using strivola::journal::testing::StoreKind;

constexpr const char* kHead = "athlete,sex,date,event,result\r\n";

std::string TwoDigits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// rows distinct results of one athlete: 100 m times on successive days.
std::string Rows(int rows)
{
    std::string csv = kHead;
    for (int i = 0; i < rows; ++i)
        csv += "Новый,men," + std::to_string(2000 + i / 33600) + "-" +
               TwoDigits(1 + i / 2800 % 12) + "-" + TwoDigits(1 + i / 100 % 28) + ",m1,\"10," +
               TwoDigits(i % 100) + "\"\r\n";
    return csv;
}

struct ReadFailure {
    const char* name;
    int rows;
    // Where the input fails, from its end: 0 fails where it would end.
    std::size_t beforeEnd;
};

void PrintTo(const ReadFailure& c, std::ostream* os)
{
    *os << c.name;
}

class JournalImportReadFailure : public ::testing::TestWithParam<ReadFailure> {
protected:
    Folder folder;
    std::string db = folder.Path("j.sqlite");
    std::string before;

    void SetUp() override
    {
        Journal j = Journal::Open(db);
        ASSERT_TRUE(
            ImportText(j, std::string(kHead) + "Старый,men,2020-01-01,m1,\"10,00\"\r\n").imported);
        before = Dump(j);
    }
    std::string Text() const { return Rows(GetParam().rows); }
    std::size_t FailAt() const { return Text().size() - GetParam().beforeEnd; }
};

// What was read before the failure is not stored: the input is not whole.
TEST_P(JournalImportReadFailure, StoresNothing)
{
    const std::string text = Text();
    Journal j = Journal::Open(db);
    std::size_t at = 0;
    const std::size_t fail = FailAt();
    const ImportReport r = j.Import([&](char* buffer, std::size_t size) -> std::ptrdiff_t {
        if (at >= fail)
            return -1;
        const std::size_t n = std::min({size, fail - at, std::size_t{4096}});
        text.copy(buffer, n, at);
        at += n;
        return static_cast<std::ptrdiff_t>(n);
    });
    EXPECT_FALSE(r.imported);
    EXPECT_FALSE(r.readFailure.empty());
    EXPECT_EQ(r.added, 0);
    EXPECT_EQ(Dump(j), before);
}

TEST_P(JournalImportReadFailure, TheCommandLineSaysSoWithStatusOne)
{
    FakeSource in(Text(), 4096, FailAt());
    const CliRun r = RunJournalCli({"--db", db, "import", "-"}, in);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "strivola-calc: ошибка чтения: Input/output error\n"
              "strivola-calc: ничего не импортировано\n");
    EXPECT_EQ(Dump(Journal::Open(db)), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalImportReadFailure,
    ::testing::Values(ReadFailure{"AfterTheHeader", 0, 0}, ReadFailure{"InARow", 3, 9},
                      ReadFailure{"AfterSomeRows", 3, 0},
                      // Past the rows that are checked and stored a batch at a time.
                      ReadFailure{"AfterManyBatches", 5000, 0},
                      ReadFailure{"InARowAfterManyBatches", 5000, 20}),
    [](const auto& info) { return info.param.name; });

// Every text column refuses what the journal cannot hold, in a row with a
// result and in a row of an athlete alone (whose note, which it does not
// keep, is no exception).
struct BadText {
    const char* name;
    std::string text;
};

void PrintTo(const BadText& c, std::ostream* os)
{
    *os << c.name;
}

class JournalImportText : public ::testing::TestWithParam<std::tuple<const char*, BadText, bool>> {
};

TEST_P(JournalImportText, RefusesTheRowInItsColumn)
{
    const auto& [column, bad, withResult] = GetParam();
    const std::string header = "athlete,sex,date,event,result,group,note,athlete_note\r\n";
    const auto field = [&](std::string_view c, std::string good) {
        return c == column ? "\"" + bad.text + "\"" : good;
    };
    std::string row = field("athlete", "Иванов") + ",men," +
                      (withResult ? "2024-01-01,m1,\"10,50\"," : ",,,") + field("group", "А") +
                      "," + field("note", withResult ? "Москва" : "") + "," +
                      field("athlete_note", "левша") + "\r\n";
    Folder f;
    Journal j = Journal::Open(f.Path("j.sqlite"));
    const std::string before = Dump(j);
    const ImportReport r =
        ImportText(j, header + "Петров,men,2024-01-01,m2,\"21,00\",,,\r\n" + row);
    EXPECT_FALSE(r.imported);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].line, 3);
    EXPECT_EQ(r.problems[0].field, column);
    EXPECT_EQ(r.problems[0].message, strivola::sheet::kJournalTextMessage);
    EXPECT_EQ(Dump(j), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalImportText,
    ::testing::Combine(::testing::Values("athlete", "group", "note", "athlete_note"),
                       ::testing::Values(BadText{"NotUtf8", "a\xff"},
                                         BadText{"Surrogate", "\xed\xa0\x80"},
                                         BadText{"Nul", std::string("a\0b", 3)}),
                       ::testing::Bool()),
    [](const auto& info) {
        std::string name = std::get<0>(info.param);
        name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
        return name + std::get<1>(info.param).name +
               (std::get<2>(info.param) ? "WithResult" : "Alone");
    });

// The longest text a field may hold is taken whole; a byte more is refused.
TEST(JournalImportText, AnAthletesNoteOfTheLongestTextAndOneByteMore)
{
    Folder f;
    Journal j = Journal::Open(f.Path("j.sqlite"));
    const std::string header = "athlete,sex,date,event,result,athlete_note\r\n";
    const std::string longest(strivola::sheet::kMaxCellText, 'x');
    const ImportReport over = ImportText(j, header + "Иванов,men,,,," + longest + "x\r\n");
    EXPECT_FALSE(over.imported);
    EXPECT_EQ(over.problemCount, 1);
    EXPECT_TRUE(j.Athletes().empty());
    const ImportReport fits = ImportText(j, header + "Иванов,men,,,," + longest + "\r\n");
    ASSERT_TRUE(fits.imported) << (fits.problems.empty() ? "" : fits.problems[0].message);
    ASSERT_EQ(j.Athletes().size(), 1u);
    EXPECT_EQ(j.Athletes()[0].note, longest);
}

// The window's way in checks an athlete's own note as the import does.
TEST(JournalImportText, AnAthletesNoteIsCheckedWhenAddedOrChanged)
{
    Folder f;
    Journal j = Journal::Open(f.Path("j.sqlite"));
    for (const std::string& bad : {std::string("a\xff"), std::string("a\0b", 3),
                                   std::string(strivola::sheet::kMaxCellText + 1, 'x')}) {
        EXPECT_THROW(j.AddAthlete({0, "Иванов", Sex::Men, {}, "", bad}), std::invalid_argument);
        EXPECT_TRUE(j.Athletes().empty());
        Athlete a = j.AddAthlete({0, "Петров", Sex::Men, {}, "", "левша"});
        a.note = bad;
        EXPECT_THROW(j.UpdateAthlete(a), std::invalid_argument);
        EXPECT_EQ(j.FindAthlete(a.id)->note, "левша");
        j.DeleteAthlete(a.id);
    }
}

// The report lists the first kMaxReportedProblems refused rows and counts
// them all; the command line says how many it did not list.
class JournalImportProblems : public ::testing::TestWithParam<int> {};

TEST_P(JournalImportProblems, ListsTheFirstThousandAndCountsThemAll)
{
    const int bad = GetParam();
    std::string csv = kHead;
    for (int i = 0; i < bad; ++i)
        csv += "А" + std::to_string(i) + ",men,2024-01-01,m1,x\r\n";
    csv += "Б,men,2024-01-01,m1,\"10,50\"\r\n";
    Folder f;
    const std::string db = f.Path("j.sqlite");
    {
        Journal j = Journal::Open(db);
        const ImportReport r = ImportText(j, csv);
        EXPECT_FALSE(r.imported);
        const int listed = std::min(bad, static_cast<int>(kMaxReportedProblems));
        ASSERT_EQ(r.problems.size(), static_cast<std::size_t>(listed));
        EXPECT_EQ(r.problemCount, bad);
        EXPECT_EQ(r.problems.front().line, 2);
        EXPECT_EQ(r.problems.back().line, listed + 1);
        EXPECT_TRUE(j.Athletes().empty());
    }
    const CliRun r = RunJournalCli({"--db", db, "import", "-"}, csv);
    EXPECT_EQ(r.status, 3);
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; at < r.err.size(); at = end + 1) {
        end = r.err.find('\n', at);
        lines.push_back(r.err.substr(at, end - at));
    }
    const int listed = std::min(bad, static_cast<int>(kMaxReportedProblems));
    const bool more = bad > listed;
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(listed + (more ? 2 : 1)));
    EXPECT_EQ(
        lines[static_cast<std::size_t>(listed) - 1].rfind(
            "strivola-calc: стандартный ввод, строка " + std::to_string(listed + 1) + ", ", 0),
        0u)
        << lines[static_cast<std::size_t>(listed) - 1];
    if (more) {
        EXPECT_EQ(lines[static_cast<std::size_t>(listed)],
                  "strivola-calc: и ещё строк с ошибками: " + std::to_string(bad - listed));
    }
    EXPECT_EQ(lines.back(), "strivola-calc: ничего не импортировано");
}

INSTANTIATE_TEST_SUITE_P(OnBothSidesOfTheLimit, JournalImportProblems,
                         ::testing::Values(static_cast<int>(kMaxReportedProblems) - 1,
                                           static_cast<int>(kMaxReportedProblems),
                                           static_cast<int>(kMaxReportedProblems) + 1,
                                           static_cast<int>(kMaxReportedProblems) * 3));

// A message that quotes the file (an unknown column) is valid UTF-8 on
// standard error whatever bytes the file holds there.
TEST(JournalImportProblems, AMessageQuotingTheFileIsUtf8)
{
    Folder f;
    const CliRun r = RunJournalCli({"--db", f.Path("j.sqlite"), "import", "-"},
                                   "athlete,s\x8a\xff"
                                   "ex,date,event,result\r\n");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(QString::fromUtf8(r.err).toStdString(), r.err);
    EXPECT_NE(r.err.find("s\uFFFD\uFFFDex"), std::string::npos) << r.err;
}

// A source of text read in pieces that calls back at each of its ends;
// rewound, it starts again.
struct PassedSource {
    std::string text;
    std::function<void(int pass)> atEnd;
    std::size_t at = 0;
    int pass = 0;

    std::ptrdiff_t operator()(char* buffer, std::size_t size)
    {
        if (at == text.size()) {
            atEnd(++pass);
            return 0;
        }
        const std::size_t n = std::min({size, text.size() - at, std::size_t{4096}});
        text.copy(buffer, n, at);
        at += n;
        return static_cast<std::ptrdiff_t>(n);
    }
};

// The rows are checked before the journal is locked: another program
// changes the journal while they are, and a file whose last row is bad is
// refused for it while another import holds the lock.
class JournalImportOutsideTheLock : public ::testing::TestWithParam<StoreKind> {
protected:
    static OpenOptions Quick()
    {
        OpenOptions o;
        o.busyMilliseconds = 100;
        return o;
    }
};

TEST_P(JournalImportOutsideTheLock, AnotherWriterGetsThroughWhileTheRowsAreChecked)
{
    Place place(GetParam());
    STRIVOLA_NEED_PLACE(place);
    {
        Journal made = place.Open(Quick());
        ASSERT_TRUE(ImportText(made, Rows(1)).imported);
    }
    Journal j = place.Open(Quick());
    Journal other = place.Open(Quick());
    ImportReport between;
    PassedSource source{Rows(3000), [&](int pass) {
                            if (pass == 1)
                                between = ImportText(other, std::string(kHead) +
                                                                "Другая,women,2020-01-01,"
                                                                "w1,\"12,00\"\r\n");
                        }};
    ImportReport r;
    try {
        r = j.Import([&](char* buffer, std::size_t size) { return source(buffer, size); });
    } catch (const Error& e) {
        FAIL() << e.what();
    }
    EXPECT_TRUE(between.imported);
    EXPECT_EQ(between.added, 1);
    EXPECT_TRUE(r.imported);
    EXPECT_EQ(r.added, 2999);
    EXPECT_EQ(r.skipped, 1);
    EXPECT_EQ(j.Athletes().size(), 2u);
}

TEST_P(JournalImportOutsideTheLock, ABadLastRowIsRefusedWhileAnotherHoldsTheLock)
{
    Place place(GetParam());
    STRIVOLA_NEED_PLACE(place);
    {
        Journal made = place.Open(Quick());
        ASSERT_TRUE(ImportText(made, Rows(1)).imported);
    }
    Journal holder = place.Open(Quick());
    Journal j = place.Open(Quick());
    const std::string before = Dump(j);
    const std::string bad = Rows(3000) + "Новый,men,2020-01-01,m1,быстро\r\n";
    ImportReport refused;
    bool held = false;
    PassedSource source{Rows(2), [&](int pass) {
                            if (pass != 2)
                                return;
                            // The holder stores its rows now, under the lock.
                            try {
                                ImportText(j, Rows(5));
                                ADD_FAILURE() << "stored while another import held the lock";
                            } catch (const Error& e) {
                                held = e.What() == Error::Kind::Busy;
                            }
                            refused = ImportText(j, bad);
                        }};
    const ImportReport r =
        holder.Import([&](char* buffer, std::size_t size) { return source(buffer, size); },
                      [&] {
                          source.at = 0;
                          return true;
                      });
    EXPECT_TRUE(held);
    EXPECT_TRUE(r.imported);
    EXPECT_FALSE(refused.imported);
    ASSERT_EQ(refused.problems.size(), 1u);
    EXPECT_EQ(refused.problemCount, 1);
    EXPECT_EQ(refused.problems[0].line, 3002);
    EXPECT_EQ(refused.problems[0].field, "result");
    EXPECT_EQ(Dump(j), Dump(holder));
    EXPECT_NE(Dump(j), before);
}

// A row that fits several namesakes, stored or added by the rows before it,
// is found only against the journal; before the file's first bad row it is
// listed too, first, as when it stopped the storing.
TEST_P(JournalImportOutsideTheLock, ANamesakeBeforeTheFirstBadRowIsListedFirst)
{
    Place place(GetParam());
    STRIVOLA_NEED_PLACE(place);
    Journal j = place.Open(Quick());
    const std::string head = "athlete,sex,date,event,result,birth_year\r\n";
    ASSERT_TRUE(ImportText(j, head + "Сидоров,men,2020-01-01,m1,\"10,00\",1990\r\n"
                                     "Сидоров,men,2020-01-01,m1,\"10,00\",1991\r\n")
                    .imported);
    const std::string before = Dump(j);
    const std::string csv = head +
                            "Петров,men,2020-01-01,m1,\"10,00\",1990\r\n"
                            "Петров,men,2020-01-01,m1,\"10,00\",1991\r\n"
                            "Петров,men,2020-01-02,m1,\"10,10\",\r\n"
                            "Сидоров,men,2020-01-02,m1,\"10,10\",\r\n"
                            "Петров,men,2020-01-03,m1,быстро,\r\n"
                            "Сидоров,men,2020-01-03,m1,\"10,20\",\r\n"
                            "Петров,men,2020-01-04,m1,медленно,\r\n";
    const ImportReport r = ImportText(j, csv);
    EXPECT_FALSE(r.imported);
    ASSERT_EQ(r.problems.size(), 3u);
    EXPECT_EQ(r.problemCount, 3);
    const std::vector<std::pair<std::int64_t, std::string>> want{
        {4, "birth_year"}, {6, "result"}, {8, "result"}};
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(r.problems[i].line, want[i].first) << i;
        EXPECT_EQ(r.problems[i].field, want[i].second) << i;
    }
    EXPECT_EQ(Dump(j), before);
    // Without the file's own namesakes the first is the journal's.
    const ImportReport stored = ImportText(j, head +
                                                  "Сидоров,men,2020-01-02,m1,\"10,10\",\r\n"
                                                  "Сидоров,men,2020-01-03,m1,быстро,\r\n");
    ASSERT_EQ(stored.problems.size(), 2u);
    EXPECT_EQ(stored.problems[0].line, 2);
    EXPECT_EQ(stored.problems[0].field, "birth_year");
    EXPECT_EQ(stored.problems[1].line, 3);
}

INSTANTIATE_TEST_SUITE_P(OnEveryStore, JournalImportOutsideTheLock,
                         ::testing::ValuesIn(strivola::journal::testing::Stores()),
                         strivola::journal::testing::StoreName);

}  // namespace

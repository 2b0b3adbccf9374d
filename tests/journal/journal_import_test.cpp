#include <gtest/gtest.h>
#include <ostream>

#include "cli/calculator.h"
#include "journal/journal.h"
#include "journal_support.h"
#include "sheet/messages.h"

namespace {

using namespace strivola::journal;
using strivola::journal::testing::Dump;
using strivola::journal::testing::Folder;
using strivola::journal::testing::ImportText;
using strivola::sheet::Refusal;

constexpr const char* kGood =
    "event,result,athlete,sex,date,group,birth_year,note\r\n"
    "m1,\"10,50\",Иванов Иван,men,2024-05-01,А,1999,финал\r\n"
    "Длина,7.80,Иванов Иван,м,02.05.2024,А,1999,\r\n"
    "w1,\"11,50\",Петрова Анна,women,2024-05-01,Б,,\r\n"
    "1500,\"4.20,00\",Петрова Анна,ж,2024-06-01,Б,,\"Кубок, этап 2\"\r\n";

TEST(JournalImport, TakesTheColumnsInAnyOrderAndMatchesAthletes)
{
    Folder f;
    Journal j = Journal::Open(f.Path("j.sqlite"));
    const ImportReport r = ImportText(j, kGood);
    ASSERT_TRUE(r.imported) << (r.problems.empty() ? "" : r.problems[0].message);
    EXPECT_EQ(r.added, 4);
    EXPECT_EQ(r.skipped, 0);
    EXPECT_EQ(r.athletesAdded, 2);
    const auto ivan = j.AthletesNamed("Иванов Иван");
    ASSERT_EQ(ivan.size(), 1u);
    EXPECT_EQ(ivan[0].birthYear, 1999);
    EXPECT_EQ(ivan[0].group, "А");
    const auto results = j.Results(ivan[0].id);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].text, "10,50");
    EXPECT_EQ(results[0].note, "финал");
    EXPECT_EQ(results[1].text, "7,80");
    const auto anna = j.AthletesNamed("Петрова Анна");
    ASSERT_EQ(anna.size(), 1u);
    EXPECT_EQ(j.Results(anna[0].id)[1].note, "Кубок, этап 2");
}

TEST(JournalImport, TheSameFileTwiceChangesNothing)
{
    Folder f;
    Journal j = Journal::Open(f.Path("j.sqlite"));
    ASSERT_TRUE(ImportText(j, kGood).imported);
    const std::string before = Dump(j);
    const ImportReport again = ImportText(j, kGood);
    ASSERT_TRUE(again.imported);
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.skipped, 4);
    EXPECT_EQ(again.athletesAdded, 0);
    EXPECT_EQ(Dump(j), before);
}

struct BadRow {
    const char* name;
    std::string row;  // after the header of kHeader
    const char* field;
    Refusal status;
    std::string message;  // empty: any
};

void PrintTo(const BadRow& c, std::ostream* os)
{
    *os << c.name;
}

constexpr const char* kHeader = "athlete,sex,date,event,result,birth_year\r\n";

class JournalImportBadRow : public ::testing::TestWithParam<BadRow> {};

// One bad row anywhere stores nothing, and is named with its line and field.
TEST_P(JournalImportBadRow, StoresNothingAndNamesTheRow)
{
    const BadRow& b = GetParam();
    Folder f;
    Journal j = Journal::Open(f.Path("j.sqlite"));
    ASSERT_TRUE(
        ImportText(j, std::string(kHeader) + "Старый,men,2020-01-01,m1,\"10,00\",\r\n").imported);
    const std::string before = Dump(j);
    const std::string csv = std::string(kHeader) + "Новый,men,2024-01-01,m2,\"21,00\",\r\n" +
                            b.row + "\r\nЕщё,women,2024-01-01,w2,\"24,00\",\r\n";
    const ImportReport r = ImportText(j, csv);
    EXPECT_FALSE(r.imported);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].line, 3);
    EXPECT_EQ(r.problems[0].field, b.field);
    EXPECT_EQ(r.problems[0].status, b.status);
    if (!b.message.empty()) {
        EXPECT_EQ(r.problems[0].message, b.message);
    }
    EXPECT_EQ(Dump(j), before);
    EXPECT_EQ(r.added, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalImportBadRow,
    ::testing::Values(
        BadRow{"NotANumber", "А,men,2024-01-01,m1,abc,", "result", Refusal::Format,
               std::string(strivola::sheet::kBadFormatText)},
        BadRow{"OutOfModel", "А,men,2024-01-01,m1,\"16,00\",", "result", Refusal::Range, ""},
        BadRow{"Sex", "А,male,2024-01-01,m1,\"10,00\",", "sex", Refusal::Format, ""},
        BadRow{"Date", "А,men,2024-02-30,m1,\"10,00\",", "date", Refusal::Format, ""},
        BadRow{"EventOfTheOtherSex", "А,women,2024-01-01,m1,\"10,00\",", "event", Refusal::Format,
               ""},
        BadRow{"ShortDistance", "А,men,2024-01-01,150,\"10,00\",", "event", Refusal::Format, ""},
        BadRow{"BirthYear", "А,men,2024-01-01,m1,\"10,00\",1700", "birth_year", Refusal::Format,
               ""},
        BadRow{"BlankName", " ,men,2024-01-01,m1,\"10,00\",", "athlete", Refusal::Format, ""},
        BadRow{"NotUtf8", "\xff,men,2024-01-01,m1,\"10,00\",", "athlete", Refusal::Format, ""},
        BadRow{"FieldCount", "А,men,2024-01-01,m1", "", Refusal::Format, ""}),
    [](const auto& info) { return info.param.name; });

TEST(JournalImport, ListsEveryBadRowInFileOrder)
{
    Folder f;
    Journal j = Journal::Open(f.Path("j.sqlite"));
    std::string csv = kHeader;
    for (int i = 0; i < 5; ++i)
        csv += "А,men,2024-01-01,m1,\"10,00\",\r\nБ,men,2024-01-01,m1,x,\r\n";
    const ImportReport r = ImportText(j, csv);
    EXPECT_FALSE(r.imported);
    ASSERT_EQ(r.problemCount, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(r.problems[i].line, 3 + 2 * i);
}

TEST(JournalImport, HeaderFaults)
{
    Folder f;
    Journal j = Journal::Open(f.Path("j.sqlite"));
    for (const char* csv :
         {"athlete,sex,date,event\r\n", "athlete,sex,date,event,result,colour\r\n",
          "athlete,sex,sex,date,event,result\r\n", ""}) {
        const ImportReport r = ImportText(j, csv);
        EXPECT_FALSE(r.imported) << csv;
        ASSERT_EQ(r.problems.size(), 1u) << csv;
        EXPECT_EQ(r.problems[0].line, 1);
    }
    // A byte order mark before the header is no part of its first name.
    EXPECT_TRUE(ImportText(j,
                           "\xEF\xBB\xBF"
                           "athlete,sex,date,event,result\r\n")
                    .imported);
}

TEST(JournalImport, ACsvFaultStopsTheReadingAndStoresNothing)
{
    Folder f;
    Journal j = Journal::Open(f.Path("j.sqlite"));
    const ImportReport r =
        ImportText(j, std::string(kHeader) + "А,men,2024-01-01,m1,\"10,00\",\r\nБ,\"men");
    EXPECT_FALSE(r.imported);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].line, 3);
    EXPECT_TRUE(j.Athletes().empty());
}

TEST(JournalImport, BirthYearsSeparateNamesakes)
{
    Folder f;
    Journal j = Journal::Open(f.Path("j.sqlite"));
    ASSERT_TRUE(ImportText(j, std::string(kHeader) + "Иван,men,2024-01-01,m1,\"10,00\",1990\r\n"
                                                     "Иван,men,2024-01-01,m1,\"10,00\",1995\r\n"
                                                     "Иван,women,2024-01-01,w1,\"11,00\",\r\n")
                    .imported);
    EXPECT_EQ(j.AthletesNamed("Иван").size(), 3u);
    // A row without a year fits both men: refused.
    const ImportReport r =
        ImportText(j, std::string(kHeader) + "Иван,men,2024-02-01,m1,\"10,10\",\r\n");
    EXPECT_FALSE(r.imported);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].field, "birth_year");
    // With a year it goes to that one; the woman is matched by sex alone.
    const ImportReport ok = ImportText(j, std::string(kHeader) +
                                              "Иван,men,2024-02-01,m1,\"10,10\",1995\r\n"
                                              "Иван,women,2024-02-01,w1,\"11,10\",1980\r\n");
    ASSERT_TRUE(ok.imported);
    EXPECT_EQ(ok.athletesAdded, 0);
    EXPECT_EQ(j.AthletesNamed("Иван", strivola::model::Sex::Women).size(), 1u);
}

TEST(JournalImport, ExportThenImportIntoAnEmptyJournalGivesTheSameJournal)
{
    Folder f;
    Journal j = Journal::Open(f.Path("a.sqlite"));
    ASSERT_TRUE(ImportText(j, kGood).imported);
    Athlete hostile{0,
                    "O'Brien \"'; DROP TABLE result; --",
                    strivola::model::Sex::Women,
                    1980,
                    "группа, с запятой",
                    "строка\r\nвторая \\ \t"};
    hostile = j.AddAthlete(hostile);
    ASSERT_TRUE(
        j.AddResult(hostile.id,
                    {{2023, 7, 7}, {strivola::sheet::Grid::Women, 12, 0}, "6,50", "\"кавычки\""})
            .result);
    for (const std::string sep : {",", "."}) {
        std::string csv;
        ASSERT_TRUE(j.ExportCsv(
            [&](std::string_view s) {
                csv += s;
                return true;
            },
            sep));
        Journal k = Journal::Open(f.Path("b" + sep + ".sqlite"));
        const ImportReport r = ImportText(k, csv);
        ASSERT_TRUE(r.imported) << (r.problems.empty() ? "" : r.problems[0].message);
        EXPECT_EQ(Dump(k), Dump(j)) << "separator " << sep;
    }
}

// Every stored level is the one strivola-calc gives for that result.
TEST(JournalImport, StoredLevelsAreTheCalculators)
{
    Folder f;
    Journal j = Journal::Open(f.Path("j.sqlite"));
    ASSERT_TRUE(ImportText(j, kGood).imported);
    int checked = 0;
    j.ForEachExported([&](const ExportedResult& e) {
        strivola::cli::Question q;
        q.grid = e.result.event.grid;
        q.row = e.result.event.number;
        if (q.grid == strivola::sheet::Grid::Dist) {
            q.row = 1;
            q.metres = {e.result.event.metres};
            q.metreTexts = {"x"};
            q.menChecked = e.athlete.sex == strivola::model::Sex::Men;
        }
        const auto o = strivola::cli::Calculator(q).Evaluate(e.result.text);
        ASSERT_TRUE(o.answer);
        EXPECT_EQ(e.result.levelMen, o.answer->menLevel);
        EXPECT_EQ(e.result.level, e.athlete.sex == strivola::model::Sex::Men
                                      ? o.answer->menLevel
                                      : o.answer->womenLevel);
        ++checked;
    });
    EXPECT_EQ(checked, 4);
}

}  // namespace

/*
 * Runs CSV texts through the journal's import and checks both the report it returns and what the
 * journal holds afterwards. A test opens a journal in a Folder of its own, calls ImportText, and
 * then reads back through AthletesNamed, Results or Dump. Equal dumps before and after stand for
 * "nothing was changed", so the suites for bad rows and for athlete-only rows seed the journal
 * first. Further tests take the way back through ExportCsv, and the last one evaluates the stored
 * results again with the calculator.
 */
#include <gtest/gtest.h>
#include <optional>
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
using strivola::model::Sex;
using strivola::sheet::Refusal;

// Two athletes with two results each, written in mixed forms: sex as a word or a letter, ISO and
// day-first dates, decimal comma and dot, events by id, by name and by bare metres. Several tests
// count on its 4 results and 2 athletes, so a row added here changes their numbers too.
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
    // The problems are checked for emptiness before the first is printed, because an import that
    // failed without listing one would otherwise index an empty list.
    ASSERT_TRUE(r.imported) << (r.problems.empty() ? "" : r.problems[0].message);
    EXPECT_EQ(r.added, 4);
    EXPECT_EQ(r.skipped, 0);
    EXPECT_EQ(r.athletesAdded, 2);
    const auto ivan = j.AthletesNamed("Иванов Иван");
    ASSERT_EQ(ivan.size(), 1u);
    EXPECT_EQ(ivan[0].birthYear, 1999);
    EXPECT_EQ(ivan[0].group, "А");
    // Index 0 is the result of 1 May and index 1 that of 2 May. The second was written as 7.80 and
    // comes back as 7,80, since the journal keeps the text in its own form and not as typed.
    const auto results = j.Results(ivan[0].id);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].text, "10,50");
    EXPECT_EQ(results[0].note, "финал");
    EXPECT_EQ(results[1].text, "7,80");
    const auto anna = j.AthletesNamed("Петрова Анна");
    ASSERT_EQ(anna.size(), 1u);
    // The comma inside the quoted note belongs to the field. Had the reader split there, the row
    // would have one field too many.
    EXPECT_EQ(j.Results(anna[0].id)[1].note, "Кубок, этап 2");
}

TEST(JournalImport, TheSameFileTwiceChangesNothing)
{
    Folder f;
    Journal j = Journal::Open(f.Path("j.sqlite"));
    ASSERT_TRUE(ImportText(j, kGood).imported);
    // Taken after the first import, so the comparison at the end covers the four stored results
    // and not an empty journal.
    const std::string before = Dump(j);
    const ImportReport again = ImportText(j, kGood);
    ASSERT_TRUE(again.imported);
    EXPECT_EQ(again.added, 0);
    // All four rows are found in the journal already and count as skipped. A repeated result is no
    // problem, so the import as a whole still succeeds.
    EXPECT_EQ(again.skipped, 4);
    EXPECT_EQ(again.athletesAdded, 0);
    EXPECT_EQ(Dump(j), before);
}

// A row that must be refused, with the report expected for it. The test puts the row between two
// good ones.
struct BadRow {
    const char* name;
    // Given without its line end, which the test appends.
    std::string row;  // after the header of kHeader
    // The column the problem must name. It is empty when the number of fields is wrong, as no
    // single column is then at fault.
    const char* field;
    Refusal status;
    std::string message;  // empty: any
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadRow. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadRow& c, std::ostream* os)
{
    *os << c.name;
}

// Six columns, so a well-formed row has five commas. The rows below that end in a comma leave the
// birth year empty.
constexpr const char* kHeader = "athlete,sex,date,event,result,birth_year\r\n";

class JournalImportBadRow : public ::testing::TestWithParam<BadRow> {};

// One bad row anywhere stores nothing, and is named with its line and field.
TEST_P(JournalImportBadRow, StoresNothingAndNamesTheRow)
{
    const BadRow& b = GetParam();
    Folder f;
    Journal j = Journal::Open(f.Path("j.sqlite"));
    // Gives the journal something to lose: with an empty one, an import that wiped the old
    // contents would pass unnoticed.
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
    // Only the cases that expect the common bad-format text state a message. The others are held
    // to line, field and status.
    if (!b.message.empty()) {
        EXPECT_EQ(r.problems[0].message, b.message);
    }
    EXPECT_EQ(Dump(j), before);
    // The two good rows around the bad one must not be counted, as they were not stored either.
    EXPECT_EQ(r.added, 0);
}

// Format is for what cannot be read, Range for a result that reads well but lies outside the
// model, as 16,00 does in m1. With several fields empty, the first of date, event and result is
// the one named: an empty date and event give "date", an empty event and result give "event". The
// case names become parts of test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, JournalImportBadRow,
    ::testing::Values(
        BadRow{"NotANumber", "А,men,2024-01-01,m1,abc,", "result", Refusal::Format,
               std::string(strivola::sheet::kBadFormatText)},
        // An empty result is no result, not a nought (0,000 in the 100 m).
        BadRow{"EmptyResult", "А,men,2024-01-01,m1,,", "result", Refusal::Format,
               std::string(strivola::sheet::kBadFormatText)},
        BadRow{"BlankMark", "А,men,2024-01-01,m13,\"  \",", "result", Refusal::Format,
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
        BadRow{"FieldCount", "А,men,2024-01-01,m1", "", Refusal::Format, ""},
        // Only a row with all three of date, event and result empty is an
        // athlete alone; with one or two of them empty it lacks a field.
        BadRow{"EmptyDate", "А,men,,m1,\"10,00\",", "date", Refusal::Format, ""},
        BadRow{"EmptyDateAndEvent", "А,men,,,\"10,00\",", "date", Refusal::Format, ""},
        BadRow{"EmptyEventAndResult", "А,men,2024-01-01,,,", "event", Refusal::Format, ""},
        // The athlete of an athlete-only row is checked as any other.
        BadRow{"BlankNameWithoutResult", " ,men,,,,", "athlete", Refusal::Format, ""},
        BadRow{"SexWithoutResult", "А,male,,,,", "sex", Refusal::Format, ""},
        BadRow{"BirthYearWithoutResult", "А,men,,,,1700", "birth_year", Refusal::Format, ""}),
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
    // An ASSERT, because the loop below indexes the problems up to 4.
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
    // A byte order mark before the header is no part of its first name,
    // also before a quoted one, as spreadsheets save "CSV UTF-8".
    for (const char* csv : {"\xEF\xBB\xBF"
                            "athlete,sex,date,event,result\r\n",
                            "\xEF\xBB\xBF\"athlete\",\"sex\",\"date\",\"event\",\"result\"\r\n"
                            "\"Иванов\",\"men\",\"2024-05-01\",\"m1\",\"10,50\"\r\n"}) {
        // The first text is a header without rows, which is a valid import of nothing. The second
        // also brings a row, which is looked up after the loop.
        const ImportReport r = ImportText(j, csv);
        EXPECT_TRUE(r.imported) << (r.problems.empty() ? "" : r.problems[0].message);
    }
    // Found only if the quoted name after the byte order mark was recognised as the athlete
    // column.
    EXPECT_EQ(j.AthletesNamed("Иванов").size(), 1u);
}

// An unknown column is quoted in the message as strivola-calc --batch
// echoes a line: a NUL or another control character escaped, ill-formed
// UTF-8 replaced, so that the message is clean text.
TEST(JournalImport, AnUnknownColumnIsEchoedEscaped)
{
    Folder f;
    Journal j = Journal::Open(f.Path("j.sqlite"));
    // The length is passed because the literal holds a NUL, at which a plain conversion to
    // std::string would stop. It counts the 41 bytes up to and including the line end, so a change
    // to the text needs a new number.
    const std::string csv =
        std::string("athlete,sex,date,event,result,co\0l\x01\xFF\xC3\\u\r\n", 41);
    const ImportReport r = ImportText(j, csv);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].message,
              "неизвестный столбец «co\\u0000l\\u0001\xEF\xBF\xBD\xEF\xBF\xBD\\\\u»");
}

// Event names as people and spreadsheets type them, in either language
// whatever the reader's, any letter case, with or without the space before
// the metres; a distance with the locale's comma. Each row stores the same
// event as its id would.
TEST(JournalImport, EventNamesAsPeopleTypeThem)
{
    Folder f;
    Journal j = Journal::Open(f.Path("j.sqlite"));
    // The men's rows have rising dates, so the order of the results read back below is that of the
    // rows here.
    const ImportReport r = ImportText(j,
                                      "athlete,sex,date,event,result\r\n"
                                      "А,men,2024-01-01,длина,\"7,80\"\r\n"
                                      "А,men,2024-01-02,long jump,\"7,81\"\r\n"
                                      "А,men,2024-01-03,LONG JUMP,\"7,82\"\r\n"
                                      "А,men,2024-01-04,100 m,\"10,50\"\r\n"
                                      "А,men,2024-01-05,100м,\"10,51\"\r\n"
                                      "А,men,2024-01-06,\"21097,5\",\"1:05.00\"\r\n"
                                      "А,men,2024-01-07,10000 m,\"28.00,00\"\r\n"
                                      "Б,women,2024-01-01,Long Jump,\"6,50\"\r\n");
    ASSERT_TRUE(r.imported) << (r.problems.empty() ? "" : r.problems[0].message);
    const auto a = j.AthletesNamed("А");
    ASSERT_EQ(a.size(), 1u);
    std::vector<std::string> ids;
    for (const Result& x : j.Results(a[0].id))
        ids.push_back(strivola::sheet::EventId(x.event));
    // A name with its metres leads to the table row of that event: 100 m is m1 and 10000 m is m8.
    // 21097,5 names no such row and becomes a distance, whose id is written with a dot whatever
    // the separator typed.
    EXPECT_EQ(ids, (std::vector<std::string>{"m13", "m13", "m13", "m1", "m1", "d21097.5", "m8"}));
    // The same name as in the men's rows, resolved by the sex of its own row: m13 for men, w12 for
    // women.
    EXPECT_EQ(strivola::sheet::EventId(j.Results(j.AthletesNamed("Б")[0].id)[0].event), "w12");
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
    // Not even the athlete of the valid row may remain, since athletes and results are stored
    // together or not at all.
    EXPECT_TRUE(j.Athletes().empty());
}

TEST(JournalImport, BirthYearsSeparateNamesakes)
{
    Folder f;
    Journal j = Journal::Open(f.Path("j.sqlite"));
    // Three athletes from one name: two men told apart by year, and a woman by sex. The men share
    // date, event and result, yet neither row is taken for a repeat of the other, because the
    // athlete counts in that comparison.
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
    // The problem names the column that would settle the choice, although the field itself is
    // merely empty.
    EXPECT_EQ(r.problems[0].field, "birth_year");
    // With a year it goes to that one; the woman is matched by sex alone.
    const ImportReport ok = ImportText(j, std::string(kHeader) +
                                              "Иван,men,2024-02-01,m1,\"10,10\",1995\r\n"
                                              "Иван,women,2024-02-01,w1,\"11,10\",1980\r\n");
    ASSERT_TRUE(ok.imported);
    // The woman is stored without a year, and the row gives 1980. As the only one of her name and
    // sex with no year to contradict it, she is matched and no second athlete is made.
    EXPECT_EQ(ok.athletesAdded, 0);
    EXPECT_EQ(j.AthletesNamed("Иван", strivola::model::Sex::Women).size(), 1u);
}

TEST(JournalImport, ExportThenImportIntoAnEmptyJournalGivesTheSameJournal)
{
    Folder f;
    Journal j = Journal::Open(f.Path("a.sqlite"));
    ASSERT_TRUE(ImportText(j, kGood).imported);
    // The texts hold quotes, a piece of SQL, a comma, a line break, a backslash and a tab. They
    // come through unchanged only if they are kept apart from the SQL statements and quoted
    // properly in the CSV.
    Athlete hostile{0,
                    "O'Brien \"'; DROP TABLE result; --",
                    strivola::model::Sex::Women,
                    1980,
                    "группа, с запятой",
                    "строка\r\nвторая \\ \t"};
    // The id passed in is 0. The athlete returned carries the stored one, which AddResult needs.
    hostile = j.AddAthlete(hostile);
    ASSERT_TRUE(
        j.AddResult(hostile.id,
                    {{2023, 7, 7}, {strivola::sheet::Grid::Women, 12, 0}, "6,50", "\"кавычки\""})
            .result);
    // With a decimal comma the results contain the field separator and need quoting, so both forms
    // of the export are tried.
    for (const std::string sep : {",", "."}) {
        std::string csv;
        // The sink appends rather than assigns, so the text is whole however many pieces it
        // arrives in.
        ASSERT_TRUE(j.ExportCsv(
            [&](std::string_view s) {
                csv += s;
                return true;
            },
            sep));
        // The separator is part of the file name, so each pass imports into a new journal. In a
        // shared one the second pass would find its rows stored already and prove nothing.
        Journal k = Journal::Open(f.Path("b" + sep + ".sqlite"));
        const ImportReport r = ImportText(k, csv);
        ASSERT_TRUE(r.imported) << (r.problems.empty() ? "" : r.problems[0].message);
        EXPECT_EQ(Dump(k), Dump(j)) << "separator " << sep;
    }
}

// Rows with date, event and result empty: the athlete alone, made when
// missing (matched as a result's athlete is) and otherwise left as it is.
struct AthleteRow {
    const char* name;
    // Complete lines with their line ends, unlike the row of BadRow, because a case may need more
    // than one.
    std::string rows;  // after the header of kAthleteHeader
    // A row without a result counts as skipped even when it makes an athlete, so such a row gives
    // 1, 0, 1.
    std::int64_t athletesAdded, added, skipped;
    // The athlete the rows make, found by name, sex and birth year; none:
    // the journal is as it was.
    std::optional<Athlete> made;
};

void PrintTo(const AthleteRow& c, std::ostream* os)
{
    *os << c.name;
}

// Nine columns. The group and athlete_note belong to the athlete, the note to the result.
constexpr const char* kAthleteHeader =
    "athlete,sex,date,event,result,birth_year,group,athlete_note,note\r\n";

class JournalImportAthleteRow : public ::testing::TestWithParam<AthleteRow> {};

TEST_P(JournalImportAthleteRow, MakesAMissingAthleteAndChangesNoOther)
{
    const AthleteRow& c = GetParam();
    Folder f;
    Journal j = Journal::Open(f.Path("j.sqlite"));
    ASSERT_TRUE(ImportText(j, std::string(kAthleteHeader) +
                                  "Старый,men,2020-01-01,m1,\"10,00\",1990,А,старая,\r\n")
                    .imported);
    // Two men alike in name, sex and missing year. They are added directly, since an import would
    // match the second to the first and make only one.
    j.AddAthlete({0, "Двойной", Sex::Men, {}, "", "первый"});
    j.AddAthlete({0, "Двойной", Sex::Men, {}, "", "второй"});
    const std::string before = Dump(j);
    const std::size_t athletes = j.Athletes().size();
    const ImportReport r = ImportText(j, std::string(kAthleteHeader) + c.rows);
    ASSERT_TRUE(r.imported) << (r.problems.empty() ? "" : r.problems[0].message);
    EXPECT_EQ(r.athletesAdded, c.athletesAdded);
    EXPECT_EQ(r.added, c.added);
    EXPECT_EQ(r.skipped, c.skipped);
    // Compares the journal itself with the count in the report, so an athlete made but not
    // reported is noticed.
    EXPECT_EQ(j.Athletes().size(), athletes + static_cast<std::size_t>(c.athletesAdded));
    if (!c.made) {
        EXPECT_EQ(Dump(j), before);
        return;
    }
    std::vector<Athlete> found;
    // The lookup goes by name and sex only, so the year is compared here. A man born in 1991 is
    // otherwise mixed up with the seeded namesake of 1990. Two missing years count as equal.
    for (const Athlete& a : j.AthletesNamed(c.made->name, c.made->sex)) {
        if (a.birthYear == c.made->birthYear)
            found.push_back(a);
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].group, c.made->group);
    EXPECT_EQ(found[0].note, c.made->note);
    // The results added must all belong to the athlete made: none for a row without a result, one
    // in BeforeHerResult.
    EXPECT_EQ(static_cast<std::int64_t>(j.Results(found[0].id).size()), c.added);
    // The athletes there before are untouched.
    const auto old = j.AthletesNamed("Старый", Sex::Men);
    // When the case adds a younger man of this name there are two entries, and the checks below
    // expect the seeded one first.
    ASSERT_FALSE(old.empty());
    EXPECT_EQ(old[0].group, "А");
    EXPECT_EQ(old[0].note, "старая");
}

// The id is left at 0, because the test compares only the other fields.
Athlete Made(const char* name, Sex sex, std::optional<int> year, const char* group,
             const char* note)
{
    return {0, name, sex, year, group, note};
}

// The numbers are athletes added, results added and rows skipped. TwiceInTheFile gives 1, 0, 2:
// its second row matches the athlete just made, and its empty group and note erase nothing.
// Several namesakes are no fault here, since nothing has to be assigned to one of them, whereas a
// result without a year is refused in that position.
INSTANTIATE_TEST_SUITE_P(
    Cases, JournalImportAthleteRow,
    ::testing::Values(
        AthleteRow{"NewWithEveryField", "Новая,women,,,,2005,Б,новая,\r\n", 1, 0, 1,
                   Made("Новая", Sex::Women, 2005, "Б", "новая")},
        AthleteRow{"NewWithNameAndSexOnly", "Голый,ж,,,,,,,\r\n", 1, 0, 1,
                   Made("Голый", Sex::Women, {}, "", "")},
        // A result's note has no result to go to: the athlete is made alone.
        AthleteRow{"AResultsNoteAlone", "Новая,women,,,,2005,Б,новая,финал\r\n", 1, 0, 1,
                   Made("Новая", Sex::Women, 2005, "Б", "новая")},
        AthleteRow{"TwiceInTheFile", "Новая,women,,,,2005,Б,новая,\r\nНовая,women,,,,2005,,,\r\n",
                   1, 0, 2, Made("Новая", Sex::Women, 2005, "Б", "новая")},
        AthleteRow{
            "BeforeHerResult",
            "Новая,women,,,,2005,Б,новая,\r\nНовая,women,2024-01-01,w1,\"12,00\",2005,,,\r\n", 1, 1,
            1, Made("Новая", Sex::Women, 2005, "Б", "новая")},
        AthleteRow{"ExistingKeepsItsGroupAndNote", "Старый,men,,,,1990,Другая,другая,\r\n", 0, 0, 1,
                   std::nullopt},
        AthleteRow{"ExistingMatchedWithoutAYear", "Старый,м,,,,,,,\r\n", 0, 0, 1, std::nullopt},
        AthleteRow{"SeveralNamesakesAreThere", "Двойной,men,,,,,,,\r\n", 0, 0, 1, std::nullopt},
        AthleteRow{"AnotherYearIsAnotherAthlete", "Старый,men,,,,1991,,,\r\n", 1, 0, 1,
                   Made("Старый", Sex::Men, 1991, "", "")},
        AthleteRow{"TheOtherSexIsAnotherAthlete", "Старый,women,,,,,,,\r\n", 1, 0, 1,
                   Made("Старый", Sex::Women, {}, "", "")}),
    [](const auto& info) { return info.param.name; });

// An athlete with no results is written as a row with date, event, result
// and note empty, after the athletes before it by name.
TEST(JournalImport, AnAthleteWithoutResultsIsExportedAsARowOfItsOwn)
{
    Folder f;
    Journal j = Journal::Open(f.Path("j.sqlite"));
    const Athlete a = j.AddAthlete({0, "Антонов", Sex::Men, {}, "", ""});
    ASSERT_TRUE(
        j.AddResult(a.id, {{2024, 5, 1}, {strivola::sheet::Grid::Men, 1, 0}, "10,50", ""}).result);
    // The group holds a comma and so has to be quoted in the export. The note belongs to the
    // athlete and goes to the last column, not to the note of a result.
    j.AddAthlete({0, "Борисова", Sex::Women, 2009, "Младшие, 2", "пришла в мае"});
    j.AddAthlete({0, "Васильев", Sex::Men, {}, "", ""});
    std::string csv;
    ASSERT_TRUE(j.ExportCsv(
        [&](std::string_view s) {
            csv += s;
            return true;
        },
        ","));
    // Four empty fields stand between the group and the athlete's note: date, event, result and
    // note. The result 10,50 is quoted because its decimal comma is also the field separator.
    EXPECT_EQ(csv,
              "athlete,sex,birth_year,group,date,event,result,note,athlete_note\r\n"
              "Антонов,men,,,2024-05-01,m1,\"10,50\",,\r\n"
              "Борисова,women,2009,\"Младшие, 2\",,,,,пришла в мае\r\n"
              "Васильев,men,,,,,,,\r\n");
}

// Every stored level is the one strivola-calc gives for that result.
// Past the athletes an import holds in memory, names are looked up in the
// journal: an import of more athletes than that, and one into a journal
// that holds more, match names, namesakes and birth years as a small one.
TEST(JournalImport, MoreAthletesThanAreHeldAreMatchedAsAFewAre)
{
    Folder f;
    Journal j = Journal::Open(f.Path("j.sqlite"));
    // Has to stay above the number of athletes an import holds in memory. Below it the lookups in
    // the journal would not be reached, and the test would still pass.
    constexpr int kMany = 70000;
    std::string csv = "athlete,sex,birth_year,date,event,result\r\n";
    for (int i = 0; i < kMany; ++i)
        csv += "А" + std::to_string(i) + ",men,,2024-05-01,m1,\"10,50\"\r\n";
    // Again once every name has been seen, and namesakes by birth year.
    csv +=
        "А3,men,,2024-05-02,m1,\"10,50\"\r\n"
        "Двое,men,1990,2024-05-01,m1,\"10,50\"\r\n"
        "Двое,men,1991,2024-05-01,m1,\"10,50\"\r\n";
    const ImportReport first = ImportText(j, csv);
    ASSERT_TRUE(first.imported);
    // The second row of А3 adds a result but no athlete, and the two namesakes add both. That
    // makes 70002 athletes and 70003 results.
    EXPECT_EQ(first.athletesAdded, kMany + 2);
    EXPECT_EQ(first.added, kMany + 3);
    const ImportReport second = ImportText(j,
                                           "athlete,sex,birth_year,date,event,result\r\n"
                                           "А5,men,,2024-05-03,m1,\"10,50\"\r\n"
                                           "А5,men,1980,2024-05-04,m1,\"10,50\"\r\n"
                                           "Двое,men,1991,2024-05-03,m1,\"10,50\"\r\n"
                                           "Новый,men,,2024-05-01,m1,\"10,50\"\r\n"
                                           "Новый,men,,2024-05-02,m1,\"10,50\"\r\n"
                                           "А7,women,,2024-05-01,w1,\"12,50\"\r\n");
    ASSERT_TRUE(second.imported);
    // Only Новый and the woman А7 are new. The row of А5 with the year 1980 goes to the man stored
    // without one, who ends with three results.
    EXPECT_EQ(second.athletesAdded, 2);
    EXPECT_EQ(second.added, 6);
    // Equal ids at both ends of the list mean that the name was not stored twice.
    EXPECT_EQ(j.AthletesNamed("А3").front().id, j.AthletesNamed("А3").back().id);
    EXPECT_EQ(j.Results(j.AthletesNamed("А3").front().id).size(), 2u);
    EXPECT_EQ(j.Results(j.AthletesNamed("А5").front().id).size(), 3u);
    EXPECT_EQ(j.Results(j.AthletesNamed("Новый").front().id).size(), 2u);
    const ImportReport both = ImportText(j,
                                         "athlete,sex,date,event,result\r\n"
                                         "Двое,men,2024-06-01,m1,\"10,50\"\r\n");
    EXPECT_FALSE(both.imported);
    ASSERT_EQ(both.problems.size(), 1u);
    EXPECT_EQ(both.problems[0].field, "birth_year");
    // The 70002 athletes of the first import and the two of the second. The refused row has added
    // none.
    EXPECT_EQ(j.AthleteCount({}), kMany + 4);
    // A name looked up brings its stored group and note: a row that repeats
    // them keeps nothing back, one that gives others is counted.
    j.AddAthlete({0, "С группой", Sex::Men, {}, "Спринт", "после травмы"});
    const ImportReport details =
        ImportText(j,
                   "athlete,sex,group,athlete_note,date,event,result\r\n"
                   "С группой,men,Спринт,после травмы,2024-07-01,m1,\"10,50\"\r\n"
                   "С группой,men,Спринт,,2024-07-02,m1,\"10,50\"\r\n"
                   "С группой,men,,после травмы,2024-07-03,m1,\"10,50\"\r\n"
                   "С группой,men,Выносливость,после травмы,2024-07-04,m1,\"10,50\"\r\n"
                   "С группой,men,Спринт,здоров,2024-07-05,m1,\"10,50\"\r\n");
    ASSERT_TRUE(details.imported);
    EXPECT_EQ(details.added, 5);
    // Only the last two rows count, one with another group and one with another note. An empty
    // field states nothing and so differs from nothing.
    EXPECT_EQ(details.keptDetails, 2);
}

TEST(JournalImport, StoredLevelsAreTheCalculators)
{
    Folder f;
    Journal j = Journal::Open(f.Path("j.sqlite"));
    ASSERT_TRUE(ImportText(j, kGood).imported);
    // Counts the finished comparisons. A failed ASSERT leaves only the callback, and a callback
    // that is not called checks nothing, so the total shows that all four results were compared.
    int checked = 0;
    j.ForEachExported([&](const ExportedResult& e) {
        ASSERT_NE(e.result, nullptr);
        const strivola::journal::Result& r = *e.result;
        strivola::cli::Question q;
        q.grid = r.event.grid;
        q.row = r.event.number;
        // A distance is given by its metres and has no row number of its own, so the calculator is
        // asked for row 1 of a list with one distance. That grid serves both sexes, hence the
        // athlete's sex goes in separately. The checks below do not depend on the text of the
        // metres.
        if (q.grid == strivola::sheet::Grid::Dist) {
            q.row = 1;
            q.metres = {r.event.metres};
            q.metreTexts = {"x"};
            q.menChecked = e.athlete.sex == strivola::model::Sex::Men;
        }
        const auto o = strivola::cli::Calculator(q).Evaluate(r.text);
        ASSERT_TRUE(o.answer);
        EXPECT_EQ(r.levelMen, o.answer->menLevel);
        // The men's level is stored for women as well, while level follows the scale of the
        // athlete's own sex. For a man the two are equal.
        EXPECT_EQ(r.level, e.athlete.sex == strivola::model::Sex::Men ? o.answer->menLevel
                                                                      : o.answer->womenLevel);
        ++checked;
    });
    EXPECT_EQ(checked, 4);
}

}  // namespace

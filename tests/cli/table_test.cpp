/*
 * Checks the table of equivalents from the typed range to the printed rows. sheet::ReadRange turns
 * the from, to and step texts into a count of rows and their exact texts, or into a refusal that
 * cli::ReportOf words and gives an exit status; cli::Run goes the whole way from options to
 * output. Rows are compared with what cli::Calculator answers to the same results typed singly, so
 * a difference between the two fails. The last tests take the layout helpers alone: aligned text,
 * and CSV and TSV records.
 */
#include "cli/table.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/calculator.h"
#include "cli/cells.h"
#include "cli/output.h"
#include "cli/run.h"
#include "model/notation.h"
#include "sheet/equivalence_table.h"
#include "sheet/recalc.h"
#include "support/question.h"

namespace {

using namespace strivola;
using cli::Question;
using TableRows = sheet::ResultRange;
using sheet::Grid;
using strivola::testing::Ask;

// A range to tabulate and what must come of it; the length of singles is also the expected count
// of rows.
struct Range {
    Question q;
    sheet::RangeTexts range;
    // Each row as a user would type it alone.
    std::vector<std::string> singles;
    // What cli::Run returns for the whole table: 0 throughout, except for 15,60 to 15,80, which
    // gives 4 and still prints its three rows.
    int status;
};

// A range starts at --from and reaches --to only when a whole number of steps lands on it. Women's
// 2.00,00 down to 1.58,40 by 0,50 gives 120, 119,5, 119 and 118,5 s; the next, 118 s, would pass
// 118,4. The step has no sign in either direction, and equal bounds give one row.
std::vector<Range> Ranges()
{
    return {
        {Ask(Grid::Men, 1),
         {"10,00", "10,50", "0,10"},
         {"10,00", "10,1", "10,2", "10,3", "10,4", "10,5"},
         0},
        // Counting down; the last row is not --to when --to is off the grid.
        {Ask(Grid::Women, 4),
         {"2.00,00", "1.58,40", "0,50"},
         {"2.00,00", "1.59,50", "1.59,00", "1.58,50"},
         0},
        {Ask(Grid::Men, 13), {"8,00", "8,20", "0,05"}, {"8,00", "8,05", "8,1", "8,15", "8,2"}, 0},
        {Ask(Grid::Women, 13), {"2,000", "1,990", "0,005"}, {"2,000", "1,995", "1,99"}, 0},
        {Ask(Grid::Dist, 2, {1000, 1500}),
         {"3.59,90", "4.00,00", "0,05"},
         {"3.59,90", "3.59,95", "4.00,00"},
         0},
        // Over an hour; steps of five seconds.
        {Ask(Grid::Men, 9), {"2:09.00", "2:09.10", "5,00"}, {"2:09.00", "2:09.05", "2:09.10"}, 0},
        {Ask(Grid::Men, 1), {"15,60", "15,80", "0,10"}, {"15,60", "15,70", "15,80"}, 4},
        {Ask(Grid::Men, 1), {"10,00", "10,00", "1,00"}, {"10,00"}, 0},
    };
}

// Splits a table's JSON into the texts of its objects, without the commas that join them, so that
// a row can be compared with AnswerJson character by character. Counts on there being no empty
// line, as back() needs a character.
std::vector<std::string> JsonRows(const std::string& out)
{
    // One object per line between "[" and "]".
    std::vector<std::string> rows;
    // Cuts "[" in front and "]" with its line end behind: one character and two, hence size - 3.
    std::istringstream lines(out.substr(1, out.size() - 3));
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line.back() == ',' ? line.substr(0, line.size() - 1) : line);
    return rows;
}

// Runs each range as JSON and asks a Calculator for the same results one by one. A row with an
// answer must equal the single answer in full; a row without one must carry the range error, the
// single answer's message, its own number and its input.
TEST(Table, EveryRowIsTheSingleAnswerOfItsResult)
{
    for (const Range& r : Ranges()) {
        cli::Options o;
        o.mode = cli::Mode::Table;
        o.format = cli::Format::Json;
        o.question = r.q;
        o.range = r.range;
        o.columns = sheet::AllTableColumns();
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(cli::Run(o, in, out, err), r.status) << r.range.from << err.str();
        const std::vector<std::string> rows = JsonRows(out.str());
        // Ends the test when the lengths differ, because the loop below uses one index for both
        // rows and singles.
        ASSERT_EQ(rows.size(), r.singles.size()) << r.range.from;
        const cli::Calculator calc(r.q);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const cli::Outcome single = calc.Evaluate(r.singles[i]);
            if (single.answer) {
                EXPECT_EQ(rows[i], cli::AnswerJson(r.q, *single.answer)) << r.singles[i];
            } else {
                EXPECT_NE(rows[i].find("\"error\":\"range\""), std::string::npos) << rows[i];
                EXPECT_NE(rows[i].find(single.message), std::string::npos) << rows[i];
                // Rows are numbered from 1, so i = 0 is looked for as "row":1.
                EXPECT_NE(rows[i].find("\"row\":" + std::to_string(i + 1)), std::string::npos);
                EXPECT_NE(rows[i].find("\"input\":\"" + r.singles[i] + "\""), std::string::npos);
            }
        }
    }
}

TEST(Table, RowsAreWholeMultiplesOfTheStep)
{
    // 0,1 s a thousand times: an accumulated sum would drift off the grid.
    const auto read = sheet::ReadRange(Ask(Grid::Men, 1), {"10,00", "1.50,00", "0,10"});
    ASSERT_TRUE(std::holds_alternative<TableRows>(read));
    const TableRows rows = std::get<TableRows>(read);
    // From 10 s to 110 s by 0,1 s is 1000 steps, and with both ends 1001 rows.
    EXPECT_EQ(rows.count, 1001);
    EXPECT_EQ(rows.Text(0, ","), "10,0000");
    // Row 500 is 10 + 500 * 0,1 = 60 s, where the text has to turn over into minutes.
    EXPECT_EQ(rows.Text(500, ","), "1.00,0000");
    EXPECT_EQ(rows.Text(1000, ","), "1.50,0000");
    double v = 0;
    ASSERT_TRUE(model::ParseTimeRes(rows.Text(1000, ","), v));
    // Compared exactly: the last row must read as the very double 110, with nothing left over from
    // a thousand steps.
    EXPECT_EQ(v, 110.0);

    struct Case {
        bool time;
        // A time's unit is 1/10000 s and a mark's 1/1000000 m, so 36'123'456 is 3612,3456 s,
        // written 1:00.12,3456.
        std::int64_t units;  // of the notation
        const char* text;
    };
    for (const Case& c :
         {Case{true, 0, "0,0000"}, Case{true, 5, "0,0005"}, Case{true, 36'000'000, "1:00.00,0000"},
          Case{true, 36'123'456, "1:00.12,3456"},
          Case{true, -95'000, "-10,5000"},  // reads back as -9.5 s
          Case{false, 8'520'000, "8·520000"}, Case{false, -500'000, "-0·500000"}}) {
        const TableRows one{c.time, c.units, 1, 1};
        // The separator goes into marks only; times keep their comma although "·" is passed.
        // Negative values differ too: a time is its whole seconds rounded down plus a positive
        // fraction, so -9,5 s is -10 + 0,5, while a mark puts the minus before its size, as in
        // -0·500000.
        EXPECT_EQ(one.Text(0, "·"), c.text);
        double back = 0;
        ASSERT_TRUE(c.time ? model::ParseTimeRes(c.text, back)
                           : model::ParseMarkRes(c.text, back, "·"))
            << c.text;
        EXPECT_EQ(back, static_cast<double>(c.units) / (c.time ? 1e4 : 1e6)) << c.text;
    }
}

// Status 3 is for a field that does not read as a number of the notation, and its message names
// the option; status 2 is for fields that read but make no table, such as a zero step or too many
// rows.
TEST(Table, RefusedRanges)
{
    struct Case {
        Question q;
        sheet::RangeTexts range;
        int status;
        const char* reason;
    };
    // The row limit is passed by a single row: 0 to 10 s by 0,0001 s is 100000 steps, so 100001
    // rows. The mark 1e10 does read as a number and is refused for its size, hence status 2 and
    // not 3.
    for (const Case& c : {
             Case{Ask(Grid::Men, 1), {"abc", "11,00", "0,10"}, 3, "--from: Неправильный формат"},
             // An empty bound is not a result of 0, whatever the notation reads it as.
             Case{Ask(Grid::Men, 1), {"", "0,20", "0,10"}, 3, "--from: Неправильный формат"},
             Case{Ask(Grid::Men, 13), {"8,00", " ", "0,05"}, 3, "--to: Неправильный формат"},
             Case{Ask(Grid::Men, 1), {"10,00", "11,00", ""}, 3, "--step: Неправильный формат"},
             Case{Ask(Grid::Men, 1), {"10,00", "75", "0,10"}, 3, "--to: Неправильный формат"},
             Case{Ask(Grid::Men, 13), {"8,00", "8,50", "0.05"}, 3, "--step: Неправильный формат"},
             Case{Ask(Grid::Men, 1), {"10,00", "11,00", "0"}, 2, "больше нуля"},
             Case{Ask(Grid::Men, 1), {"10,00", "11,00", "-1,00"}, 2, "без минуса"},
             Case{Ask(Grid::Men, 1),
                  {"10,00", "11,00", "-0,10"},
                  2,
                  "--step: Шаг пишется без минуса"},
             Case{Ask(Grid::Men, 1),
                  {"10,00", "11,00", "0,00001"},
                  2,
                  "наименьший шаг 0,0001: «0,00001»"},
             Case{Ask(Grid::Men, 13), {"7,00", "8,00", "0,0000001"}, 2, "наименьший шаг 0,000001"},
             Case{Ask(Grid::Men, 1), {"0", "10,0000", "0,0001"}, 2, "100001 строк"},
             Case{Ask(Grid::Men, 13), {"1e10", "8,00", "1"}, 2, "слишком велик"},
         }) {
        const auto read = sheet::ReadRange(c.q, c.range);
        ASSERT_TRUE(std::holds_alternative<sheet::RangeRefusal>(read)) << c.range.from;
        // The typed texts go in beside the refusal, since a message can quote the field as it was
        // written, such as «0,00001».
        const cli::RangeReport refusal =
            cli::ReportOf(std::get<sheet::RangeRefusal>(read), c.range, c.q);
        EXPECT_EQ(refusal.status, c.status) << c.range.from;
        EXPECT_NE(refusal.message.find(c.reason), std::string::npos) << refusal.message;
    }
    // The step's refusal in the table window's words.
    const sheet::RangeTexts zero{"10,00", "11,00", "0"};
    const auto zeroStep = sheet::ReadRange(Ask(Grid::Men, 1), zero);
    ASSERT_TRUE(std::holds_alternative<sheet::RangeRefusal>(zeroStep));
    EXPECT_EQ(
        cli::ReportOf(std::get<sheet::RangeRefusal>(zeroStep), zero, Ask(Grid::Men, 1)).message,
        "--step: Шаг должен быть больше нуля: «0»");
    // Exactly the largest table is allowed.
    const auto largest = sheet::ReadRange(Ask(Grid::Men, 1), {"0", "9,9999", "0,0001"});
    ASSERT_TRUE(std::holds_alternative<TableRows>(largest));
    // 0 to 9,9999 s by 0,0001 s is 99999 steps, so 100000 rows, one fewer than the range refused
    // above.
    EXPECT_EQ(std::get<TableRows>(largest).count, cli::kMaxTableRows);
}

// Takes the empty bound through the command line: parsing accepts the empty --from, and Run
// refuses it with status 3. The message goes to err and out stays empty, so whoever reads the
// output finds no part of a table.
TEST(Table, AnEmptyBoundIsRefusedNotReadAsZero)
{
    const cli::ParsedArguments p = cli::ParseArguments(
        {"strivola-calc", "table", "--men", "1", "--from", "", "--to", "0,20", "--step", "0,10"},
        2026, ",");
    ASSERT_TRUE(p.ok) << p.error;
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(cli::Run(p.options, in, out, err), 3);
    EXPECT_TRUE(out.str().empty()) << out.str();
    EXPECT_NE(err.str().find("--from: Неправильный формат числа!"), std::string::npos) << err.str();
}

// Each field just below the largest result a table holds is read, and the
// largest itself (a billion seconds or metres) is refused, either sign.
TEST(Table, TheLargestFieldOnBothSides)
{
    // 277777 h 46 min 39,9999 s is 999997200 + 2760 + 39,9999 = 999999999,9999 s, one unit of
    // 0,0001 s short of the billion; 277777:46.40 is the billion itself.
    struct Case {
        Question q;
        sheet::RangeTexts range;
        bool ok;
    };
    const Question mark = Ask(Grid::Men, 13);
    const Question time = Ask(Grid::Men, 1);
    for (const Case& c : {
             Case{mark, {"999999999,999999", "999999999,999999", "1"}, true},
             Case{mark, {"1000000000", "1000000000", "1"}, false},
             Case{mark, {"-999999999,99", "-999999999,99", "1"}, true},
             Case{mark, {"-1000000000", "-1000000000", "1"}, false},
             Case{mark, {"0", "0", "999999999,99"}, true},
             Case{mark, {"0", "0", "1000000000"}, false},
             Case{time, {"277777:46.39,9999", "277777:46.39,9999", "1"}, true},
             Case{time, {"277777:46.40", "277777:46.40", "1"}, false},
             Case{time, {"1", "1", "277777:46.39,9999"}, true},
             Case{time, {"1", "1", "277777:46.40"}, false},
         }) {
        const auto read = sheet::ReadRange(c.q, c.range);
        if (c.ok) {
            ASSERT_TRUE(std::holds_alternative<TableRows>(read)) << c.range.from;
            // Equal bounds make one row whatever the step, so the size of the field decides here
            // and not the count of rows.
            EXPECT_EQ(std::get<TableRows>(read).count, 1) << c.range.from;
        } else {
            ASSERT_TRUE(std::holds_alternative<sheet::RangeRefusal>(read)) << c.range.from;
            const cli::RangeReport report =
                cli::ReportOf(std::get<sheet::RangeRefusal>(read), c.range, c.q);
            EXPECT_EQ(report.status, 2);
            EXPECT_NE(report.message.find("слишком велик"), std::string::npos);
        }
    }
}

// Widths must be counted in characters: Cyrillic letters take two bytes in UTF-8, and counting
// bytes would push the columns apart. The first column is aligned left to the 18 characters of its
// heading, the others right, with two spaces between columns.
TEST(Table, AlignedTextOfCyrillicAndNotes)
{
    cli::TextTable t({"Ввод: 100 м (муж.)", "Ядро (жен.)", "1000 м"});
    cli::TextTable::Row row;
    for (const char* c : {"10,00", "14,37", "2.13,05"})
        row.Cell(c);
    t.Add(row);
    // A note replaces the row's other cells. It starts where the second column does and does not
    // widen it, which stays at the 11 characters of its heading.
    t.AddNote("15,70", "Результат вне области расчёта: Марафон (жен.)");
    std::string out;
    ASSERT_TRUE(t.Write([&](std::string_view piece) {
        out += piece;
        return true;
    }));
    EXPECT_EQ(out,
              "Ввод: 100 м (муж.)  Ядро (жен.)   1000 м\n"
              "10,00                     14,37  2.13,05\n"
              "15,70               Результат вне области расчёта: Марафон (жен.)\n");
    // A sink that returns false makes Write return false, so a failed output reaches the caller.
    EXPECT_FALSE(t.Write([](std::string_view) { return false; }));
}

// CSV quotes a field with a comma, a quote or a line feed and doubles the quotes in it: 8"52
// becomes "8""52". TSV quotes nothing, so a tab or a line feed turns into a space to keep the
// columns and rows whole. Records end in CRLF for CSV and in LF for TSV.
TEST(Table, RecordsQuoteWhatTheyMust)
{
    struct Case {
        std::vector<std::string> fields;
        const char* csv;
        const char* tsv;
    };
    for (const Case& c : {
             Case{{"10,00", "8.52", "abc"}, "\"10,00\",8.52,abc\r\n", "10,00\t8.52\tabc\n"},
             Case{{"8\"52", "", "a\nb"}, "\"8\"\"52\",,\"a\nb\"\r\n", "8\"52\t\ta b\n"},
             Case{{"\"\"", "x\ty"}, "\"\"\"\"\"\",x\ty\r\n", "\"\"\tx y\n"},
             Case{{"Результат вне области расчёта: 200 м (жен.)"},
                  "Результат вне области расчёта: 200 м (жен.)\r\n",
                  "Результат вне области расчёта: 200 м (жен.)\n"},
         }) {
        std::string csv;
        std::string tsv;
        cli::AppendRecord(csv, cli::Delimited::Csv, c.fields);
        cli::AppendRecord(tsv, cli::Delimited::Tsv, c.fields);
        EXPECT_EQ(csv, c.csv);
        EXPECT_EQ(tsv, c.tsv);
    }
}

}  // namespace

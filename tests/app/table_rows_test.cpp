// The table's rows against the single answers of strivola-calc, and the
// table written out as CSV and tab-separated text read back by real parsers.
#include "app/table_rows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/table_export.h"
#include "app/table_plain.h"
#include "app/table_range.h"
#include "cli/calculator.h"
#include "model/events.h"
#include "widgets/file_write.h"

namespace {

using strivola::app::PlainTable;
using strivola::app::RangeTexts;
using strivola::app::TableDistances;
using strivola::app::TableRange;
using strivola::app::TableRows;
using strivola::app::TableSource;
using strivola::sheet::Grid;
namespace model = strivola::model;

// One question about a whole range, with what its rows must come to. The input texts of the first
// and last row pin down both ends, and the count of refused rows keeps a case from passing with
// more or fewer refusals than intended.
struct RangeCase {
    const char* name;
    TableSource source;
    RangeTexts range;
    TableDistances distances;
    int rows;
    std::string first;
    std::string last;
    int refused;  // rows outside the model
};

// The two lists run in parallel: each distance in metres and the text it is shown by. The decimal
// separator is a comma in all the cases.
TableDistances Distances(std::vector<double> metres, std::vector<std::string> texts, bool men)
{
    return {std::move(metres), std::move(texts), men, ","};
}

const TableDistances kOneKilometre = Distances({1000}, {"1000"}, true);

// The export tests pick cases by position (2, 7 and 8), so a new case belongs at the end. The row
// counts follow from the range: the shot from 15,00 to 16,00 by 0,30 gives 15,00, 15,30, 15,60 and
// 15,90, four rows, as the next would pass the end.
const RangeCase kCases[] = {
    {"men100Up",
     {Grid::Men, 1},
     {"10,00", "11,00", "0,10"},
     kOneKilometre,
     11,
     "10,00",
     "11,00",
     0},
    {"women800Down",
     {Grid::Women, 4},
     {"2.10,00", "2.00,00", "1,00"},
     kOneKilometre,
     11,
     "2.10,00",
     "2.00,00",
     0},
    {"longJumpMarks",
     {Grid::Men, 13},
     {"7,00", "8,50", "0,05"},
     kOneKilometre,
     31,
     "7,00",
     "8,50",
     0},
    {"shotToOffTheGrid",
     {Grid::Men, 17},
     {"15,00", "16,00", "0,30"},
     kOneKilometre,
     4,
     "15,00",
     "15,90",
     0},
    {"highJumpThreeDecimals",
     {Grid::Men, 14},
     {"2,000", "2,100", "0,010"},
     kOneKilometre,
     11,
     "2,000",
     "2,100",
     0},
    {"sprintUnderTenSeconds",
     {Grid::Men, 1},
     {"9,500", "9,600", "0,010"},
     kOneKilometre,
     11,
     "9,500",
     "9,600",
     0},
    {"distanceInTheList",
     {Grid::Dist, 1, 1000, "1000"},
     {"2.20,00", "2.30,00", "2,50"},
     Distances({1000, 1500}, {"1000", "1500"}, true),
     5,
     "2.20,00",
     "2.30,00",
     0},
    {"mileAtTheWomensLevel",
     {Grid::Dist, 1, 1609.344, "1609,344"},
     {"4.30,00", "4.10,00", "5,00"},
     Distances({1000, 5000}, {"1000", "5000"}, false),
     5,
     "4.30,00",
     "4.10,00",
     0},
    {"outsideTheModel",
     {Grid::Men, 1},
     {"14,00", "17,00", "0,50"},
     kOneKilometre,
     7,
     "14,00",
     "17,00",
     3},
};

// The single answer of strivola-calc for one result of the case's row.
strivola::cli::Outcome SingleAnswer(const RangeCase& c, const std::string& text)
{
    strivola::cli::Question q;
    q.grid = c.source.grid;
    q.row = c.source.event;
    q.metres = c.distances.metres;
    q.metreTexts = c.distances.texts;
    q.menChecked = c.distances.menChecked;
    q.decimalSeparator = c.distances.decimalSeparator;
    // A distance is asked by its row in the list, counted from 1. 1000 in the list 1000, 1500 is
    // row 1. The mile is not in 1000, 5000, so it is appended and becomes row 3; going to the end,
    // it leaves the positions of the others as they were, and the test can compare them index by
    // index.
    if (c.source.grid == Grid::Dist) {
        const auto found = std::find(q.metres.begin(), q.metres.end(), c.source.metres);
        if (found == q.metres.end()) {
            q.metres.push_back(c.source.metres);
            q.metreTexts.push_back(c.source.metresText);
            q.row = static_cast<int>(q.metres.size());
        } else {
            q.row = static_cast<int>(found - q.metres.begin()) + 1;
        }
    }
    return strivola::cli::Calculator(q).Evaluate(text);
}

TableRows Build(const RangeCase& c)
{
    TableRange range;
    // The check is an EXPECT because gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_EQ(TableRange::Read(c.source, c.range, ",", range), TableRange::Refusal::None);
    return TableRows(c.source, range, c.distances);
}

class TableRowsTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(TableRowsTest, EveryRowIsTheSingleAnswerForItsResult)
{
    const RangeCase& c = GetParam();
    const TableRows rows = Build(c);
    ASSERT_EQ(rows.rowCount(), c.rows);
    // The columns are 20 men's events, 16 women's and the listed distances. An asked distance that
    // is not in the list gets no column: the mile case has 36 + 2 = 38.
    EXPECT_EQ(rows.resultColumns(), 36 + static_cast<int>(c.distances.metres.size()));
    EXPECT_EQ(rows.InputAt(0), c.first);
    EXPECT_EQ(rows.InputAt(c.rows - 1), c.last);
    int refused = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const auto row = rows.At(r);
        // The single answer is worked out from the row's displayed input, so the steps in these
        // cases must be ones that the notation shows exactly. A finer step has its own test below.
        const auto single = SingleAnswer(c, row.input);
        // Where the single answer is refused, the row must carry the same message and no cells at
        // all; it is counted and the comparison of results skipped.
        if (!single.answer) {
            ++refused;
            EXPECT_EQ(row.message, single.message) << row.input;
            EXPECT_TRUE(row.cells.empty());
            continue;
        }
        ASSERT_TRUE(row.message.empty()) << row.input << ": " << row.message;
        ASSERT_EQ(row.cells.size(), static_cast<std::size_t>(rows.resultColumns()));
        // The single answer counts events from 1 and the row's cells from 0, so men's event i is
        // cell i - 1 and women's event i is cell 19 + i. Distances count from 0 on both sides and
        // start at cell 36.
        for (int i = 1; i <= model::kMenEvents; ++i)
            EXPECT_EQ(row.cells[i - 1], single.answer->men[i].Text) << row.input << " men " << i;
        for (int i = 1; i <= model::kWomenEvents; ++i)
            EXPECT_EQ(row.cells[19 + i], single.answer->women[i].Text)
                << row.input << " women " << i;
        for (std::size_t d = 0; d < c.distances.metres.size(); ++d)
            EXPECT_EQ(row.cells[36 + d], single.answer->distances[d].Text)
                << row.input << " dist " << d;
    }
    EXPECT_EQ(refused, c.refused);
}

// gtest allows only letters, digits and underscores in these names, and they must differ from each
// other, which the name field of a case has to respect.
INSTANTIATE_TEST_SUITE_P(Ranges, TableRowsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableRangeTest, HundredThousandRowsAreExactMultiplesOfTheStep)
{
    const TableSource men100{Grid::Men, 1};
    TableRange range;
    ASSERT_EQ(TableRange::Read(men100, {"10,00", "16.49,99", "0,01"}, ",", range),
              TableRange::Refusal::None);
    ASSERT_EQ(range.count(), 100000);
    EXPECT_EQ(range.TextAt(12345), "2.13,45");
    EXPECT_EQ(range.TextAt(99999), "16.49,99");
    // Summing the step row by row drifts from these.
    EXPECT_EQ(range.ValueAt(99999), 1009.99);
    EXPECT_EQ(range.ValueAt(12345), 133.45);

    // The same range downwards: the step stays positive, and the order of from and to decides the
    // direction.
    ASSERT_EQ(TableRange::Read(men100, {"16.49,99", "10,00", "0,01"}, ",", range),
              TableRange::Refusal::None);
    EXPECT_EQ(range.TextAt(0), "16.49,99");
    EXPECT_EQ(range.TextAt(99999), "10,00");
}

TEST(TableRangeTest, AStepFinerThanTheNotationShowsIsKept)
{
    // 10,005 shows as a hundredth, but its equivalents are those of 10,005.
    const RangeCase c{"men100ByHalfHundredths",
                      {Grid::Men, 1},
                      {"10,00", "10,02", "0,005"},
                      kOneKilometre,
                      5,
                      "10,00",
                      "10,02",
                      0};
    const TableRows rows = Build(c);
    ASSERT_EQ(rows.rowCount(), 5);
    // Row 1 is 10 + 0,005 = 10,005.
    const auto row = rows.At(1);
    const auto exact = SingleAnswer(c, "10,005");
    const auto shown = SingleAnswer(c, row.input);
    ASSERT_TRUE(exact.answer && shown.answer);
    // The input column shows what the calculator shows for 10,005, in its rounded form, while the
    // other cells must be the equivalents of the unrounded value.
    EXPECT_EQ(row.input, exact.answer->men[1].Text);
    EXPECT_EQ(row.cells[1], exact.answer->men[2].Text);
    // At least one equivalent has to differ between the exact and the shown result, or the test
    // would pass even if the step were rounded. The men's loop starts at 2, since event 1 is the
    // input itself.
    bool differs = false;
    for (int i = 1; i <= model::kWomenEvents; ++i) {
        EXPECT_EQ(row.cells[19 + i], exact.answer->women[i].Text);
        differs = differs || exact.answer->women[i].Text != shown.answer->women[i].Text;
    }
    for (int i = 2; i <= model::kMenEvents; ++i)
        differs = differs || exact.answer->men[i].Text != shown.answer->men[i].Text;
    EXPECT_TRUE(differs) << "the case does not tell the exact result from the shown one";
}

TEST(TableRangeTest, RefusesBadFieldsAndTooManyRows)
{
    struct Refusal {
        TableSource source;
        RangeTexts texts;
        TableRange::Refusal expected;
    };
    const TableSource men100{Grid::Men, 1};
    const TableSource longJump{Grid::Men, 13};
    // Zero and negative steps, and one as fine as 0,00001, count as a bad format here. The range
    // up to 16.50,00 is one row over the limit of 100000. An end of 1e300 must be refused as text,
    // before a row count is worked out from it.
    const Refusal cases[] = {
        {men100, {"abc", "11,00", "0,10"}, TableRange::Refusal::BadFormat},
        {men100, {"10,00", "", "0,10"}, TableRange::Refusal::BadFormat},
        {men100, {"10,00", "11,00", "  "}, TableRange::Refusal::BadFormat},
        {men100, {"10,00", "11,00", "0,00"}, TableRange::Refusal::BadFormat},
        {men100, {"10,00", "11,00", "-1,00"}, TableRange::Refusal::BadFormat},
        {men100, {"10,00", "11,00", "0,00001"}, TableRange::Refusal::BadFormat},
        {longJump,
         {"7.00", "8,00", "0,05"},
         TableRange::Refusal::BadFormat},  // a mark has no minutes
        {men100, {"10,00", "16.50,00", "0,01"}, TableRange::Refusal::TooManyRows},  // 100,001
        {longJump, {"0,01", "1e300", "0,01"}, TableRange::Refusal::BadFormat},
    };
    for (const Refusal& c : cases) {
        TableRange range;
        EXPECT_EQ(TableRange::Read(c.source, c.texts, ",", range), c.expected)
            << c.texts.from << " " << c.texts.to << " " << c.texts.step;
    }
    // One row: from equals to.
    TableRange one;
    ASSERT_EQ(TableRange::Read(men100, {"10,00", "10,00", "0,10"}, ",", one),
              TableRange::Refusal::None);
    EXPECT_EQ(one.count(), 1);
}

TEST(TableRangeTest, DistancesAreReadAsTheDistanceCommandsReadThem)
{
    // The limits of 200 and 100000 m are themselves accepted, and one metre beyond either is
    // refused. With a comma as separator a point is refused, not taken as another way to write the
    // number.
    EXPECT_EQ(strivola::app::ReadMetres("1609,344", ","), 1609.344);
    EXPECT_EQ(strivola::app::ReadMetres("200", ","), 200);
    EXPECT_EQ(strivola::app::ReadMetres("100000", ","), 100000);
    EXPECT_FALSE(strivola::app::ReadMetres("199", ","));
    EXPECT_FALSE(strivola::app::ReadMetres("100001", ","));
    EXPECT_FALSE(strivola::app::ReadMetres("1609.344", ","));
    EXPECT_FALSE(strivola::app::ReadMetres("", ","));
}

// The rows of a CSV file as Python's csv module reads them.
QJsonArray ParsedByPython(const QString& path)
{
    QProcess python;
    // An empty newline argument hands the line endings to the csv module unchanged, and strict
    // makes it raise an error on malformed input, which shows as a non-zero exit code. The path
    // comes in as an argument, so it needs no quoting inside the script. python3 must be on the
    // search path.
    python.start("python3", {"-c",
                             "import csv, json, sys\n"
                             "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                             "    json.dump(list(csv.reader(f, strict=True)), sys.stdout)\n",
                             path});
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

void ExpectSameRows(const QJsonArray& parsed, const PlainTable& table)
{
    // The sizes are asserted before the fields are read, so a short result ends the comparison
    // instead of indexing past its end.
    ASSERT_EQ(parsed.size(), table.rows);
    for (int r = 0; r < table.rows; ++r) {
        const QStringList fields = table.row(r);
        const QJsonArray got = parsed[r].toArray();
        ASSERT_EQ(got.size(), table.columns) << "row " << r;
        for (int c = 0; c < table.columns; ++c)
            EXPECT_EQ(got[c].toString().toStdString(), fields[c].toStdString()) << r << "," << c;
    }
}

TEST(TableExportTest, CsvReadsBackWithPythonsParser)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Between them the three cases have marks with decimal commas, a distance outside the list,
    // and refused rows with a message and empty fields.
    for (const RangeCase& c : {kCases[2], kCases[7], kCases[8]}) {
        const TableRows rows = Build(c);
        const PlainTable table = strivola::app::PlainTableOf(rows);
        const QString path = dir.filePath(QString("%1.csv").arg(c.name));
        ASSERT_EQ(strivola::widgets::WriteFileWhole(path, strivola::app::CsvBytes(table)), "");
        ExpectSameRows(ParsedByPython(path), table);
    }
}

TEST(TableExportTest, CsvQuotesWhatNeedsQuoting)
{
    const QStringList fields = {"plain",    "a,b", "say \"hi\"", "two\nlines",
                                "cr\rhere", "",    "Марафон"};
    // Two rows of seven fields. The function ignores the row number, so both rows are alike, and
    // the second shows that the line breaks inside quoted fields did not upset where a record
    // ends.
    const PlainTable table{2, static_cast<int>(fields.size()), [&](int) { return fields; }};
    const QByteArray csv = strivola::app::CsvBytes(table);
    // A comma, a quote, a line feed or a carriage return puts a field in quotes, and quotes inside
    // it are doubled. An empty field and Cyrillic text stay bare, and the last record also ends
    // with a line break.
    EXPECT_TRUE(csv.startsWith("plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\""));
    EXPECT_TRUE(csv.endsWith(",,Марафон\r\n"));
    QTemporaryDir dir;
    const QString path = dir.filePath("quoted.csv");
    ASSERT_EQ(strivola::widgets::WriteFileWhole(path, csv), "");
    ExpectSameRows(ParsedByPython(path), table);
}

TEST(TableExportTest, TabSeparatedTextHasEveryField)
{
    const TableRows rows = Build(kCases[8]);
    const PlainTable table = strivola::app::PlainTableOf(rows);
    const QString text = strivola::app::TabSeparatedText(table);
    const QStringList lines = text.split('\n');
    ASSERT_EQ(lines.size(), table.rows + 1);  // the text ends with a line break
    EXPECT_TRUE(lines.back().isEmpty());
    // Splitting at tabs is enough to read the fields back, as this format has no quoting; a tab or
    // line break inside a field would show up here as a mismatch.
    for (int r = 0; r < table.rows; ++r)
        EXPECT_EQ(lines[r].split('\t'), table.row(r)) << r;
    // A refused row: its input, its message, empty results.
    const QStringList refused = lines[table.rows - 1].split('\t');
    EXPECT_EQ(refused[0], "17,00");
    EXPECT_TRUE(refused[1].startsWith("Результат вне области расчёта"));
    EXPECT_TRUE(refused[2].isEmpty());
}

}  // namespace

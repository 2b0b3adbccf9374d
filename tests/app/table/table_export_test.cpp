// The table written out as CSV and tab-separated text, read back by real
// parsers.
#include "app/table/table_export.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <variant>

#include "app/table/plain_table.h"
#include "sheet/equivalence_table.h"
#include "support/question.h"
#include "widgets/file_write.h"

namespace {

using strivola::app::PlainTable;
using strivola::sheet::EquivalenceTable;
using strivola::sheet::Grid;
using strivola::sheet::Question;
using strivola::testing::Ask;

// The name also becomes the CSV file name, so it has to be unique. The range holds start, end and
// step as typed texts; their decimal commas make the CSV writer quote ordinary results too.
struct TableCase {
    const char* name;
    Question q;
    strivola::sheet::RangeTexts range;
};

Question Mile()
{
    // The mile is not among the listed distances; its number and its text have to state the same
    // length.
    Question q = Ask(Grid::Men, 1, {1000, 5000}, {"1000", "5000"}, false);
    strivola::sheet::AskDistance(q, 1609.344, "1609,344");
    return q;
}

const TableCase kLongJump{
    "longJumpMarks", Ask(Grid::Men, 13, {1000}, {"1000"}, true), {"7,00", "8,50", "0,05"}};
// The times run downwards, from 4.30,00 to 4.10,00, with the step still written as positive.
const TableCase kMile{"mileAtTheWomensLevel", Mile(), {"4.30,00", "4.10,00", "5,00"}};
// The range ends on a mark the model refuses, so the last row carries a message instead of
// results.
const TableCase kOutside{
    "outsideTheModel", Ask(Grid::Men, 1, {1000}, {"1000"}, true), {"14,00", "17,00", "0,50"}};

EquivalenceTable Build(const TableCase& c)
{
    const auto range = strivola::sheet::ReadRange(c.q, c.range);
    // A function that returns a value cannot use ASSERT; if the range was refused, std::get throws
    // on the next line and the test still ends as failed.
    EXPECT_TRUE(std::holds_alternative<strivola::sheet::ResultRange>(range)) << c.name;
    return EquivalenceTable(c.q, std::get<strivola::sheet::ResultRange>(range));
}

// The rows of a CSV file as Python's csv module reads them.
QJsonArray ParsedByPython(const QString& path)
{
    QProcess python;
    // strict makes the reader raise an error on malformed quoting, which shows as a nonzero exit
    // code. newline='' keeps line breaks inside fields as written, and json.dump escapes non-ASCII
    // letters, so the encoding of Python's output does not matter.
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
    // The sizes are asserted before indexing. A failed ASSERT leaves only this helper, and the
    // caller goes on to its next table.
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
    for (const TableCase& c : {kLongJump, kMile, kOutside}) {
        const EquivalenceTable rows = Build(c);
        const PlainTable table = strivola::app::PlainTableOf(rows);
        const QString path = dir.filePath(QString("%1.csv").arg(c.name));
        ASSERT_EQ(strivola::widgets::WriteFileWhole(path, strivola::app::CsvBytes(table)), "");
        ExpectSameRows(ParsedByPython(path), table);
    }
}

TEST(TableExportTest, CsvQuotesWhatNeedsQuoting)
{
    // One field for each case: plain, comma, quotes, line feed, carriage return, empty and
    // Cyrillic.
    const QStringList fields = {"plain",    "a,b", "say \"hi\"", "two\nlines",
                                "cr\rhere", "",    "Марафон"};
    // Two equal rows show that a record still starts in the right place after one with line breaks
    // inside its fields. The lambda refers to the list above, which has to outlive the table.
    const PlainTable table{2, static_cast<int>(fields.size()), [&](int) { return fields; }};
    const QByteArray csv = strivola::app::CsvBytes(table);
    // Inner quotes are doubled inside a quoted field, while an empty field is written as nothing
    // between its commas and each record ends in CR LF.
    EXPECT_TRUE(csv.startsWith("plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\""));
    EXPECT_TRUE(csv.endsWith(",,Марафон\r\n"));
    QTemporaryDir dir;
    const QString path = dir.filePath("quoted.csv");
    ASSERT_EQ(strivola::widgets::WriteFileWhole(path, csv), "");
    ExpectSameRows(ParsedByPython(path), table);
}

TEST(TableExportTest, TabSeparatedTextHasEveryField)
{
    const EquivalenceTable rows = Build(kOutside);
    const PlainTable table = strivola::app::PlainTableOf(rows);
    const QString text = strivola::app::TabSeparatedText(table);
    const QStringList lines = text.split('\n');
    ASSERT_EQ(lines.size(), table.rows + 1);  // the text ends with a line break
    EXPECT_TRUE(lines.back().isEmpty());
    // A bare split is enough because no field of this table holds a tab or a line break.
    for (int r = 0; r < table.rows; ++r)
        EXPECT_EQ(lines[r].split('\t'), table.row(r)) << r;
    // A refused row: its input, its message, empty results.
    const QStringList refused = lines[table.rows - 1].split('\t');
    EXPECT_EQ(refused[0], "17,00");
    EXPECT_TRUE(refused[1].startsWith("Результат вне области расчёта"));
    EXPECT_TRUE(refused[2].isEmpty());
}

}  // namespace

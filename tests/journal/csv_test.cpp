/*
 * Checks the reading and writing of CSV, each alone and one against the other. ReadAll hands a
 * text to CsvReader in chunks and gathers the records, their lines and the final status; the
 * parameterized tests run it over well-formed and malformed texts. What the writer makes is read
 * back by ReadAll and by Python's csv module, so a mistake shared by writer and reader would still
 * show. A journal's export gets the same double reading.
 */
#include "sheet/csv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "journal/journal.h"
#include "journal_support.h"
#include "sheet/limits.h"

namespace {

using strivola::sheet::CsvReader;
using Records = std::vector<std::vector<std::string>>;

// Reads all of text, handed out `chunk` bytes at a time.
struct Read {
    Records records;
    // lines[i] is the line on which records[i] begins, counted from 1.
    std::vector<std::int64_t> lines;
    // What Next returned when it gave no further record: End for a text read whole, another status
    // for a fault.
    CsvReader::Status last = CsvReader::Status::End;
    std::string problem;
};

// Calls Next until it returns something other than Record, so the records read before a fault are
// kept. The default field limit of 1 << 20 bytes is far above what the cases need that do not test
// it.
Read ReadAll(const std::string& text, std::size_t chunk, std::size_t maxField = 1 << 20)
{
    std::size_t at = 0;
    CsvReader reader(
        [&](char* buffer, std::size_t size) {
            // The least of the buffer's room, the chunk and the bytes left. Once the text is used
            // up this is 0, which the reader takes for the end; the result is signed because a
            // negative one means a read error.
            const std::size_t n = std::min({size, chunk, text.size() - at});
            text.copy(buffer, n, at);
            at += n;
            return static_cast<std::ptrdiff_t>(n);
        },
        maxField);
    Read r;
    std::vector<std::string> fields;
    while ((r.last = reader.Next(fields)) == CsvReader::Status::Record) {
        r.records.push_back(fields);
        r.lines.push_back(reader.Line());
    }
    r.problem = reader.Problem();
    return r;
}

// A well-formed text and what it must read as; records and lines run in parallel, one line number
// for each record.
struct Case {
    const char* name;
    std::string text;
    Records records;
    std::vector<std::int64_t> lines;
};

// GoogleTest finds this through the namespace of Case, so it has to stay beside it; a failure then
// shows the case's name and not the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class CsvRead : public ::testing::TestWithParam<Case> {};

TEST_P(CsvRead, GivesTheRecordsAndTheirLines)
{
    const Case& c = GetParam();
    // Any chunking gives the same: a byte at a time crosses every boundary.
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{1} << 16}) {
        // Small chunks part a CR from its LF, a quote from its double and the three bytes of a
        // byte order mark, so the reader has to carry its state from one read to the next.
        const Read r = ReadAll(c.text, chunk);
        EXPECT_EQ(r.last, CsvReader::Status::End) << r.problem;
        EXPECT_EQ(r.records, c.records) << "chunk " << chunk;
        EXPECT_EQ(r.lines, c.lines) << "chunk " << chunk;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvRead,
    ::testing::Values(
        Case{"Plain", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        Case{"BareLineFeeds", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        Case{"NoFinalLineEnd", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        Case{"EmptyFields", ",,\r\n", {{"", "", ""}}, {1}},
        Case{"QuotedComma", "\"8,52\",x\r\n", {{"8,52", "x"}}, {1}},
        Case{"DoubledQuote", "\"a \"\"b\"\"\",c\r\n", {{"a \"b\"", "c"}}, {1}},
        Case{"QuotedEmpty", "\"\"\r\n", {{""}}, {1}},
        Case{"QuotedLineEndCountsLines", "\"a\r\nb\",c\r\nd\r\n", {{"a\r\nb", "c"}, {"d"}}, {1, 3}},
        Case{"BlankLinesAreNoRecords", "a\r\n\r\n\nb\r\n", {{"a"}, {"b"}}, {1, 4}},
        Case{"LoneCrIsText", "a\rb\r\n", {{"a\rb"}}, {1}},
        Case{"FinalCrEndsTheLine", "a\r", {{"a"}}, {1}},
        Case{"Utf8AndNul",
             std::string("Иванов,\0x\r\n", 16),
             {{"Иванов", std::string("\0x", 2)}},
             {1}},
        Case{"Empty", "", {}, {}},
        // A byte order mark opens a file as spreadsheets save it; only the
        // file's first one is no text, and a part of one is text.
        Case{"ByteOrderMark",
             "\xEF\xBB\xBF"
             "a,b\r\n",
             {{"a", "b"}},
             {1}},
        Case{"ByteOrderMarkBeforeAQuote", "\xEF\xBB\xBF\"a\",\"b\"\r\n", {{"a", "b"}}, {1}},
        Case{"ByteOrderMarkAlone", "\xEF\xBB\xBF", {}, {}},
        Case{"OnlyTheFirstMark",
             "\xEF\xBB\xBF\xEF\xBB\xBF"
             "a\r\n",
             {{"\xEF\xBB\xBF"
               "a"}},
             {1}},
        Case{"PartOfAMarkIsText",
             "\xEF\xBB"
             "a\r\n",
             {{"\xEF\xBB"
               "a"}},
             {1}},
        Case{"AMarkOnALaterLineIsText",
             "a\r\n\xEF\xBB\xBF"
             "b\r\n",
             {{"a"},
              {"\xEF\xBB\xBF"
               "b"}},
             {1, 2}}),
    [](const auto& info) { return info.param.name; });

struct Bad {
    const char* name;
    std::string text;
    std::string_view problem;
    std::int64_t records;  // read before the fault
};

void PrintTo(const Bad& c, std::ostream* os)
{
    *os << c.name;
}

class CsvBad : public ::testing::TestWithParam<Bad> {};

// The fault must come back as BadSyntax and not as End, and the records ahead of it must have been
// handed out: the reader goes record by record and does not check the whole text first.
TEST_P(CsvBad, StopsWithItsProblem)
{
    const Bad& b = GetParam();
    const Read r = ReadAll(b.text, 3);
    EXPECT_EQ(r.last, CsvReader::Status::BadSyntax);
    EXPECT_EQ(r.problem, b.problem);
    EXPECT_EQ(static_cast<std::int64_t>(r.records.size()), b.records);
}

// In UnclosedQuote the comma and the line end after b belong to the open field, so the fault shows
// only at the end of the text, after one record. A CR behind a closing quote must belong to a line
// end; followed by c it is a fault, though a lone CR in an unquoted field is text.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvBad,
    ::testing::Values(Bad{"UnclosedQuote", "a\r\n\"b,c\r\n", strivola::sheet::kCsvUnclosedQuote, 1},
                      Bad{"QuoteInsideField", "ab\"c\r\n", strivola::sheet::kCsvQuoteInField, 0},
                      Bad{"TextAfterQuote", "\"ab\"c\r\n", strivola::sheet::kCsvAfterQuote, 0},
                      Bad{"CrAfterQuoteThenText", "\"ab\"\rc\r\n", strivola::sheet::kCsvAfterQuote,
                          0}),
    [](const auto& info) { return info.param.name; });

TEST(CsvLimits, AFieldOfTheLimitIsReadAndOneByteMoreIsRefused)
{
    // Each way a field's bytes come in: plain, quoted, as doubled quotes, and a
    // lone CR (kept as a character of the field) as its last byte.
    struct Form {
        const char* name;
        std::function<std::string(std::size_t)> written;  // a field of n bytes, in the file
        std::function<std::string(std::size_t)> read;     // and as read
    };
    // In the last form the field's CR meets the record's CRLF, giving CR CR LF. The first CR
    // proves to be text only when the next byte is not an LF, and it must still count against the
    // limit then.
    const std::vector<Form> forms = {
        {"plain", [](std::size_t n) { return std::string(n, 'x'); },
         [](std::size_t n) { return std::string(n, 'x'); }},
        {"quoted", [](std::size_t n) { return '"' + std::string(n, 'x') + '"'; },
         [](std::size_t n) { return std::string(n, 'x'); }},
        {"doubled quotes",
         [](std::size_t n) {
             // The file holds 2n + 2 bytes for a field of n, and the limit is on the n that are
             // read: 100 quotes pass although they take 202 bytes.
             std::string f = "\"";
             for (std::size_t i = 0; i < n; ++i)
                 f += "\"\"";
             return f + '"';
         },
         [](std::size_t n) { return std::string(n, '"'); }},
        {"lone CR last", [](std::size_t n) { return std::string(n - 1, 'x') + '\r'; },
         [](std::size_t n) { return std::string(n - 1, 'x') + '\r'; }},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        const Read ok = ReadAll(form.written(100) + "\r\n", 7, 100);
        ASSERT_EQ(ok.last, CsvReader::Status::End) << ok.problem;
        EXPECT_EQ(ok.records, (Records{{form.read(100)}}));
        // One byte over must be refused whole, not cut to the limit, which would change the data
        // unseen.
        const Read over = ReadAll(form.written(101) + "\r\n", 7, 100);
        EXPECT_EQ(over.last, CsvReader::Status::BadSyntax);
        EXPECT_EQ(over.problem, strivola::sheet::kCsvLongField);
    }
}

// A failed read must not pass for the end of the text, or a file read in part would look complete.
// Asking again must not turn the error into End either.
TEST(CsvLimits, AReadErrorIsNoEndAndStaysAnError)
{
    int calls = 0;
    CsvReader reader(
        [&](char* buffer, std::size_t) -> std::ptrdiff_t {
            // Only the first call delivers; its two bytes are a whole record, so the first Next
            // succeeds and the failure falls on the second.
            if (calls++ > 0)
                return -1;
            buffer[0] = 'a';
            buffer[1] = '\n';
            return 2;
        },
        10);
    std::vector<std::string> fields;
    EXPECT_EQ(reader.Next(fields), CsvReader::Status::Record);
    EXPECT_EQ(reader.Next(fields), CsvReader::Status::ReadError);
    EXPECT_EQ(reader.Next(fields), CsvReader::Status::ReadError);
}

TEST(CsvWrite, WhatIsWrittenReadsBackTheSame)
{
    const std::vector<std::string> fields = {"plain",
                                             "8,52",
                                             "say \"hi\"",
                                             "two\r\nlines",
                                             "lone\rcr",
                                             "",
                                             std::string("nul\0x", 5),
                                             "'; DROP TABLE result; --"};
    std::string text;
    // The last argument marks a record's first field, which gets no comma in front and is quoted
    // when it begins with a byte order mark.
    for (std::size_t i = 0; i < fields.size(); ++i)
        strivola::sheet::AppendCsvField(text, fields[i], i == 0);
    strivola::sheet::EndCsvRecord(text);
    // plain stays bare and 8,52 is quoted: 5 + 1 + 6 + 1 = 13 characters.
    EXPECT_EQ(text.substr(0, 13), "plain,\"8,52\",");
    const Read r = ReadAll(text + text, 5);
    ASSERT_EQ(r.last, CsvReader::Status::End) << r.problem;
    EXPECT_EQ(r.records, (Records{fields, fields}));
    EXPECT_EQ(r.lines, (std::vector<std::int64_t>{1, 3}));
    // A first field that begins with a byte order mark is quoted, so that
    // the reader does not take it for the file's mark.
    std::string marked;
    strivola::sheet::AppendCsvField(marked,
                                    "\xEF\xBB\xBF"
                                    "x",
                                    true);
    strivola::sheet::EndCsvRecord(marked);
    EXPECT_EQ(ReadAll(marked, 1).records, (Records{{"\xEF\xBB\xBF"
                                                    "x"}}));
}

// The records of a CSV text as another program reads them: Python's csv
// module, which, like many readers, ends a line at a lone CR.
Records ReadByPython(const std::string& text)
{
    // Needs python3 on the path. The text goes in through stdin and the records come back as JSON,
    // which keeps a CR or LF inside a field apart from the layout.
    QProcess python;
    // newline='' keeps StringIO from translating line ends, which would hide the CRs under test,
    // and strict=True turns malformed CSV into an exception and so into a nonzero exit code.
    python.start("python3",
                 {"-c",
                  "import csv, io, json, sys\n"
                  "text = sys.stdin.buffer.read().decode('utf-8')\n"
                  "json.dump(list(csv.reader(io.StringIO(text, newline=''), strict=True)),"
                  " sys.stdout)\n"});
    EXPECT_TRUE(python.waitForStarted(30000));
    python.write(text.data(), static_cast<qint64>(text.size()));
    // Closes Python's stdin; without it read() would wait for more and the process would run into
    // the timeout below.
    python.closeWriteChannel();
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    Records records;
    // Output that is no JSON gives an empty array and so no records, which then fails the caller's
    // comparison.
    for (const auto& record : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        records.emplace_back();
        for (const auto& field : record.toArray())
            records.back().push_back(field.toString().toStdString());
    }
    return records;
}

// Whatever a field holds, another program's reader finds the same records
// in what is written: a CR alone, first or last in a field included.
TEST(CsvWrite, AnotherProgramReadsTheSameRecords)
{
    // The CR stands inside, first, last and alone, since a reader that ends lines at a lone CR
    // would break the record at each of these places if the field were not quoted. The empty last
    // field makes the record end right after a comma.
    const std::vector<std::string> fields = {"lone\rcr", "\rfirst",      "last\r",
                                             "\r",       "two\r\nlines", "lf\nonly",
                                             "8,52",     "say \"hi\"",   ""};
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i)
        strivola::sheet::AppendCsvField(text, fields[i], i == 0);
    strivola::sheet::EndCsvRecord(text);
    EXPECT_EQ(ReadByPython(text + text), (Records{fields, fields}));
    EXPECT_EQ(ReadAll(text + text, 3).records, (Records{fields, fields}));
}

// Carries the check from single fields to a whole export: texts of athletes and of a result with
// CRs in them go into a journal, come out as CSV and must read the same in both readers.
TEST(CsvWrite, AnotherProgramReadsAJournalsExportAsItsOwnReaderDoes)
{
    using namespace strivola::journal;
    strivola::journal::testing::Folder f;
    Journal j = Journal::Open(f.Path("j.sqlite"));
    const Athlete a = j.AddAthlete({0, "Иванов\rПетров", Sex::Men, {}, "группа\r", "\rзаметка"});
    ASSERT_TRUE(
        j.AddResult(
             a.id,
             {{2024, 5, 1}, {strivola::sheet::Grid::Men, 1, 0}, "10,50", "Москва\r\nстадион\r"})
            .result);
    // An athlete without results still gets a record in the export, so this one counts below.
    j.AddAthlete({0, "\r", Sex::Women, {}, "", ""});
    std::string csv;
    ASSERT_TRUE(j.ExportCsv(
        [&](std::string_view s) {
            csv += s;
            return true;
        },
        ","));
    const Records ours = ReadAll(csv, 7).records;
    // The heading and one record for each athlete; the lines below index these three.
    ASSERT_EQ(ours.size(), 3u);
    // Added last but exported first: the export does not follow the order of adding.
    EXPECT_EQ(ours[1][0], "\r");
    EXPECT_EQ(ours[2][0], "Иванов\rПетров");
    EXPECT_EQ(ReadByPython(csv), ours);
}

}  // namespace

/*
 * Asks the calculator the same question in JSON and in an export format, and requires the fields
 * of both to agree. An export passes through ExpectLineEnds as raw bytes and then through Parsed,
 * where an independent CSV reader turns it back into rows. The JSON answer supplies most expected
 * values, and literal strings pin the headings and the number format. Three tests skip the export
 * and look at the text table, the JSON and the text answer directly. No state is shared: each test
 * starts its own processes.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <gtest/gtest.h>

#include "calc_process.h"

// Tables, answers and forecasts as a spreadsheet reads them: CSV and TSV
// parsed back with Python's csv module, compared with the JSON answers.
namespace {

using strivola::cli::testing::Calc;
using strivola::cli::testing::CalcRun;
using strivola::cli::testing::Object;

// Strict decoding makes Python fail on bytes that are not UTF-8. newline='' keeps CRLF as it was
// written, so that the csv reader itself sees the line ends. TSV is read with QUOTE_NONE, where a
// quote is an ordinary character of the field.
constexpr const char* kReader = R"(
import csv, io, json, sys
data = sys.stdin.buffer.read().decode('utf-8', errors='strict')
if sys.argv[1] == 'csv':
    rows = list(csv.reader(io.StringIO(data, newline=''), strict=True))
else:
    rows = list(csv.reader(io.StringIO(data, newline=''), delimiter='\t',
                           quoting=csv.QUOTE_NONE, strict=True))
print(json.dumps(rows, ensure_ascii=False))
)";

// Rows of fields as Python's csv reads them.
QList<QStringList> Parsed(const QByteArray& text, const char* kind)
{
    // With -c the first extra argument is sys.argv[1], so kind selects the dialect. If Python
    // fails, its traceback appears in the message and the result has no rows, which the callers'
    // checks of the row count then catch.
    const CalcRun r = strivola::cli::testing::Run("/usr/bin/python3", {"-c", kReader, kind}, text);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    QList<QStringList> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(r.out).array()) {
        QStringList fields;
        for (const QJsonValue& f : row.toArray())
            fields << f.toString();
        rows << fields;
    }
    return rows;
}

// The check on the parse error is an EXPECT because ASSERT needs a function that returns void.
// Text that is no JSON array gives an empty array, so callers must check the size before they
// index.
QJsonArray Array(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.array();
}

// Every CSV line ends in CRLF; a TSV line in LF alone.
void ExpectLineEnds(const QByteArray& text, const char* kind)
{
    const bool csv = QByteArray(kind) == "csv";
    // The two counts are equal only when each LF has a CR before it: five CSV lines must give 5
    // and 5. For TSV a single CRLF is already an error.
    EXPECT_EQ(text.count("\r\n"), csv ? text.count('\n') : 0) << kind;
    EXPECT_TRUE(text.endsWith('\n'));
}

TEST(Export, TableRowsReadBackAsTheJsonTable)
{
    // A quote as the decimal separator puts quotes into mark fields.
    const QStringList common = {"table",
                                "--men",
                                "1",
                                "--from",
                                "15,50",
                                "--to",
                                "15,80",
                                "--step",
                                "0,10",
                                "--events",
                                "m1,m13,w9,d",
                                "--distances",
                                "1000,1609.344",
                                "--decimal-separator",
                                "\"",
                                "--pace"};
    // 15,50 to 15,80 in steps of 0,10 makes four answers. The exports below must end with the same
    // status 4 as this run.
    const CalcRun json = Calc(common + QStringList{"--json"});
    ASSERT_EQ(json.status, 4) << json.err.toStdString();  // two rows lie outside the model
    const QJsonArray answers = Array(json.out);
    ASSERT_EQ(answers.size(), 4);

    for (const char* kind : {"csv", "tsv"}) {
        const CalcRun r = Calc(common + QStringList{QString("--") + kind});
        ASSERT_EQ(r.status, 4) << kind;
        ExpectLineEnds(r.out, kind);
        const QList<QStringList> rows = Parsed(r.out, kind);
        ASSERT_EQ(rows.size(), 5) << kind;
        // 18 columns: the input at 0, four for the 100 m from 1, a single one for the long jump at
        // 5 because a mark has no pace, then four each from 6, 10 and 14. The indexes used below
        // follow from this.
        const QStringList header = {
            "Ввод: 100 м (муж.)",   "100 м (муж.)",        "100 м (муж.) /км", "100 м (муж.) /миля",
            "100 м (муж.) км/ч",    "Длина (муж.)",        "Марафон (жен.)",   "Марафон (жен.) /км",
            "Марафон (жен.) /миля", "Марафон (жен.) км/ч", "1000 м",           "1000 м /км",
            "1000 м /миля",         "1000 м км/ч",         "1609.344 м",       "1609.344 м /км",
            "1609.344 м /миля",     "1609.344 м км/ч"};
        EXPECT_EQ(rows[0], header) << kind;
        for (int i = 0; i < answers.size(); ++i) {
            const QStringList& f = rows[i + 1];
            ASSERT_EQ(f.size(), header.size()) << kind << i;
            const QJsonObject a = answers[i].toObject();
            // A row outside the model keeps the full width: the message stands in the first result
            // column and the rest stay empty. In the JSON such an answer has its input as a plain
            // string, not as an object.
            if (a.contains("error")) {
                EXPECT_EQ(f[0], a["input"].toString());
                EXPECT_EQ(f[1], a["message"].toString());
                for (int k = 2; k < f.size(); ++k)
                    EXPECT_TRUE(f[k].isEmpty());
                continue;
            }
            EXPECT_EQ(f[0], a["input"].toObject()["text"].toString());
            auto expectTime = [&](int at, const QJsonObject& o) {
                EXPECT_EQ(f[at], o["text"].toString()) << kind << i << at;
                EXPECT_EQ(f[at + 1], o["pace_per_km"].toString());
                EXPECT_EQ(f[at + 2], o["pace_per_mile"].toString());
                EXPECT_EQ(QString(f[at + 3]).replace('"', '.').toDouble(),
                          o["speed_kmh"].toDouble());
            };
            // Events count from 1 but JSON arrays from 0: m1 is men[0], m13 is men[12] and w9 is
            // women[8].
            expectTime(1, a["men"].toArray()[0].toObject());
            EXPECT_EQ(f[5], a["men"].toArray()[12].toObject()["text"].toString());
            // Makes sure that a quote really reached a field; without one the quoting rules would
            // go untested.
            EXPECT_TRUE(f[5].contains('"'));
            expectTime(6, a["women"].toArray()[8].toObject());
            expectTime(10, a["distances"].toArray()[0].toObject());
            expectTime(14, a["distances"].toArray()[1].toObject());
        }
        // Row 0 is the header, so row 3 is the third step, 15,50 + 2 × 0,10. The message names the
        // event that falls outside.
        EXPECT_EQ(rows[3][0], "15,70");
        EXPECT_EQ(rows[3][1], "Результат вне области расчёта: Марафон (жен.)");
    }
}

TEST(Export, TheTextTableCountsDownAndAligns)
{
    // The step stays positive although the table runs downwards; the direction comes from --from
    // being above --to.
    const CalcRun r = Calc({"table", "--women", "13", "--from", "2,00", "--to", "1,90", "--step",
                            "0,05", "--events", "w13,m14,d", "--decimal-separator", ","});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Decoded first, so that the sizes compared below count characters. In UTF-8 a Cyrillic letter
    // takes two bytes, and byte counts would differ between the heading and the rows of digits.
    const QStringList lines = QString::fromUtf8(r.out).split('\n');
    ASSERT_EQ(lines.size(), 5);  // the header, three rows, the final newline
    EXPECT_TRUE(lines[0].startsWith("Ввод: Высота (жен.)  Высота (жен.)  Высота (муж.)"));
    EXPECT_TRUE(lines[1].startsWith("2,000"));
    EXPECT_TRUE(lines[2].startsWith("1,950"));
    EXPECT_TRUE(lines[3].startsWith("1,900"));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(lines[i].size(), lines[0].size()) << i;  // right-aligned under the headings
}

TEST(Export, TheSingleAnswerAsRecords)
{
    const QStringList question = {"--distance",          "1500", "4.00,00", "--distances", "1000",
                                  "--decimal-separator", ","};
    const QJsonObject json = Object(Calc(question + QStringList{"--json"}).out);
    for (const char* kind : {"csv", "tsv"}) {
        const CalcRun r = Calc(question + QStringList{QString("--") + kind, "--pace"});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        ExpectLineEnds(r.out, kind);
        const QList<QStringList> rows = Parsed(r.out, kind);
        // The heading, 20 men's events, 16 women's events and 2 distances: the 1000 m asked for
        // and the 1500 m of the question itself. Men are thus rows 1 to 20, women 21 to 36 and
        // distances 37 and 38.
        ASSERT_EQ(rows.size(), 1 + 20 + 16 + 2) << kind;
        EXPECT_EQ(rows[0], (QStringList{"Группа", "№", "Вид", "Результат", "Уровень", "Темп /км",
                                        "Темп /миля", "км/ч"}));
        // 4.00,00 is 240 s over 1.5 km: 160 s or 2.40,00 per km, 160 × 1.609344 = 257.50 s or
        // 4.17,50 per mile, and 1.5 / 240 × 3600 = 22.5 km/h. The level is compared with itself
        // here and checked against the JSON next.
        EXPECT_EQ(rows[5], (QStringList{"Мужчины", "5", "1500 м", "4.00,00", rows[5][4], "2.40,00",
                                        "4.17,50", "22,50"}));
        EXPECT_EQ(QString(rows[5][4]).replace(',', '.').toDouble(),
                  std::round(json["levels"].toObject()["men"].toDouble() * 1e6) / 1e6);
        EXPECT_EQ(rows[13][2], "Длина");
        EXPECT_EQ(rows[13][3], json["men"].toArray()[12].toObject()["text"].toString());
        EXPECT_TRUE(rows[13][5].isEmpty());  // a mark has no pace
        EXPECT_EQ(rows[21][0], "Женщины");
        // The question's own distance comes after the listed ones. It is the same performance as
        // row 5, so it must show the same level and pace.
        EXPECT_EQ(rows[38], (QStringList{"Дистанции", "2", "1500 м", "4.00,00", rows[5][4],
                                         "2.40,00", "4.17,50", "22,50"}));
    }
}

TEST(Export, TheForecastAsRecords)
{
    const QStringList span = {
        "forecast", "--first", "2006", "--last", "2014", "--step", "8", "--decimal-separator", ","};
    // A step of 8 from 2006 reaches 2014 exactly, which leaves two years.
    const QJsonArray years = Array(Calc(span + QStringList{"--json"}).out);
    ASSERT_EQ(years.size(), 2);
    for (const char* kind : {"csv", "tsv"}) {
        const CalcRun r = Calc(span + QStringList{QString("--") + kind});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        ExpectLineEnds(r.out, kind);
        const QList<QStringList> rows = Parsed(r.out, kind);
        ASSERT_EQ(rows.size(), 1 + 36);
        EXPECT_EQ(rows[0], (QStringList{"Группа", "Вид", "2006", "2014"}));
        // The export is the JSON turned on its side: JSON has one object per year with all events
        // in it, the export one row per event with a column per year from column 2 on.
        for (int e = 1; e <= 20; ++e) {
            EXPECT_EQ(rows[e][0], "Мужчины");
            for (int y = 0; y < 2; ++y) {
                EXPECT_EQ(
                    rows[e][2 + y],
                    years[y].toObject()["men"].toArray()[e - 1].toObject()["text"].toString());
            }
        }
        // The first row after the 20 men's rows, where the group changes.
        EXPECT_EQ(
            rows[21],
            (QStringList{"Женщины", "100 м",
                         years[0].toObject()["women"].toArray()[0].toObject()["text"].toString(),
                         years[1].toObject()["women"].toArray()[0].toObject()["text"].toString()}));
    }
}

TEST(Export, PaceAndSpeedInJson)
{
    const CalcRun r = Calc({"--men", "5", "4.00,00", "--json", "--distances", "1000,42195"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = Object(r.out);
    const QJsonObject input = o["input"].toObject();
    EXPECT_EQ(input["pace_per_km"].toString(), "2.40,00");
    EXPECT_EQ(input["pace_per_mile"].toString(), "4.17,50");
    EXPECT_EQ(input["speed_kmh"].toDouble(), 22.5);
    const QJsonArray men = o["men"].toArray();
    EXPECT_EQ(men[4].toObject()["pace_per_km"].toString(), "2.40,00");
    EXPECT_TRUE(men[9].toObject().contains("speed_kmh"));      // 110 m hurdles
    EXPECT_FALSE(men[12].toObject().contains("pace_per_km"));  // the long jump
    // The women's list changes from runs to marks between indexes 10 and 11, so both sides of that
    // border are checked.
    EXPECT_FALSE(o["women"].toArray()[11].toObject().contains("speed_kmh"));
    EXPECT_TRUE(o["women"].toArray()[10].toObject().contains("speed_kmh"));
    // 42195 m is the marathon, so asking for it as a free distance must give the same time and
    // pace as the event in the men's list.
    const QJsonObject marathon = o["distances"].toArray()[1].toObject();
    EXPECT_EQ(marathon["text"].toString(), o["men"].toArray()[8].toObject()["text"].toString());
    EXPECT_EQ(marathon["pace_per_km"].toString(),
              o["men"].toArray()[8].toObject()["pace_per_km"].toString());

    // A mark typed has no pace; a time of 0 has a pace of none.
    EXPECT_FALSE(Object(Calc({"--men", "13", "8.52", "--json"}).out)["input"].toObject().contains(
        "pace_per_km"));
    // No speed can be computed from a time of 0. isNull is false for a missing key, so these
    // checks also require the keys to be present.
    const QJsonObject zero = Object(Calc({"--men", "1", "0", "--json"}).out)["input"].toObject();
    EXPECT_TRUE(zero["pace_per_km"].isNull());
    EXPECT_TRUE(zero["speed_kmh"].isNull());
}

TEST(Export, PaceInTheTextAnswer)
{
    const CalcRun r = Calc({"--men", "5", "4.00,00", "--pace", "--decimal-separator", ","});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = QString::fromUtf8(r.out).split('\n');
    ASSERT_GT(lines.size(), 14);
    EXPECT_TRUE(lines[5].contains("4.00,00   2.40,00 /км   4.17,50 /миля   22,50 км/ч  ◀"))
        << lines[5].toStdString();
    EXPECT_FALSE(lines[13].contains("/км"));  // the long jump
    // Without --pace the text answer must not show any pace.
    EXPECT_FALSE(Calc({"--men", "5", "4.00,00"}).out.contains("/км"));
}

}  // namespace

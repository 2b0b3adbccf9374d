#include <QByteArray>
#include <QByteArrayList>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <vector>

#include "calc_process.h"

// The widest forecast the command line is asked for, 1800 to 65535 year by
// year, answered whole in every format, each format the same records.
namespace {

using strivola::cli::testing::Calc;
using strivola::cli::testing::CalcRun;

constexpr int kFirst = 1800;
constexpr int kLast = 65535;
constexpr int kYears = kLast - kFirst + 1;
constexpr int kEvents = 20 + 16;

// records[year - kFirst][event]: the men's events, then the women's.
using Records = std::vector<QStringList>;

CalcRun Widest(const char* format)
{
    QStringList args{
        "forecast", "--first", QString::number(kFirst), "--last", QString::number(kLast),
        "--step",   "1",       "--decimal-separator",   ","};
    if (*format)
        args << format;
    return Calc(args);
}

// The array of years, read one year at a time: every element must be a
// JSON object of its own, and together they must be the whole text.
Records FromJson(const QByteArray& out)
{
    Records records;
    const QByteArray kSeam = "},{\"year\":";
    EXPECT_TRUE(out.startsWith("[{\"year\":"));
    EXPECT_TRUE(out.endsWith("}]\n"));
    qsizetype at = 1;
    while (at < out.size() - 2) {
        qsizetype end = out.indexOf(kSeam, at);
        end = end < 0 ? out.size() - 2 : end + 1;
        QJsonParseError error;
        const QJsonObject year = QJsonDocument::fromJson(out.mid(at, end - at), &error).object();
        if (error.error != QJsonParseError::NoError) {
            ADD_FAILURE() << "year " << records.size() << ": " << error.errorString().toStdString();
            return records;
        }
        EXPECT_EQ(year["year"].toInt(), kFirst + int(records.size()));
        QStringList texts;
        for (const char* sex : {"men", "women"}) {
            for (const QJsonValue& e : year[sex].toArray())
                texts << e.toObject()["text"].toString();
        }
        records.push_back(texts);
        at = end + 1;  // past the comma
    }
    return records;
}

// Quoted fields hold a comma at most, never a quote.
QStringList CsvFields(const QByteArray& line)
{
    QStringList fields;
    QByteArray field;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields << QString::fromUtf8(std::exchange(field, {}));
        else
            field += c;
    }
    fields << QString::fromUtf8(field);
    return fields;
}

// The rows of a delimited answer, turned into records per year, with its
// header checked.
Records FromDelimited(const QByteArray& out, bool csv)
{
    QByteArrayList lines = out.split('\n');
    EXPECT_TRUE(lines.last().isEmpty());
    lines.removeLast();
    Records records(kYears);
    EXPECT_EQ(lines.size(), 1 + kEvents);
    for (int l = 0; l < lines.size(); ++l) {
        QByteArray line = lines[l];
        if (csv) {
            EXPECT_TRUE(line.endsWith('\r')) << l;
            line.chop(1);
        }
        const QStringList fields = csv ? CsvFields(line) : QString::fromUtf8(line).split('\t');
        EXPECT_EQ(fields.size(), 2 + kYears) << "line " << l;
        if (fields.size() != 2 + kYears)
            return {};
        for (int y = 0; y < kYears; ++y) {
            if (l == 0)
                EXPECT_EQ(fields[2 + y], QString::number(kFirst + y));
            else
                records[y] << fields[2 + y];
        }
    }
    return records;
}

// The aligned table: a row's last kYears words are its records.
Records FromText(const QByteArray& out)
{
    const QStringList lines = QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 1 + 1 + 20 + 1 + 16);  // years, a heading before each sex
    Records records(kYears);
    for (int l = 0; l < lines.size(); ++l) {
        const QStringList words = lines[l].split(' ', Qt::SkipEmptyParts);
        if (l == 1 || l == 22) {
            EXPECT_EQ(words.size(), 1) << "line " << l;
            continue;
        }
        EXPECT_GE(words.size(), kYears) << "line " << l;
        if (words.size() < kYears)
            return {};
        for (int y = 0; y < kYears; ++y) {
            const QString& w = words[words.size() - kYears + y];
            if (l == 0)
                EXPECT_EQ(w, QString::number(kFirst + y));
            else
                records[y] << w;
        }
    }
    return records;
}

TEST(Limits, TheWidestForecastIsAnsweredWholeInEveryFormat)
{
    const CalcRun json = Widest("--json");
    ASSERT_EQ(json.status, 0) << json.err.toStdString();
    EXPECT_TRUE(json.err.isEmpty());
    const Records expected = FromJson(json.out);
    ASSERT_EQ(expected.size(), size_t(kYears));
    for (const QStringList& year : expected)
        ASSERT_EQ(year.size(), kEvents);

    struct Format {
        const char* option;
        Records (*read)(const QByteArray&);
    };
    const Format formats[] = {
        {"--csv", [](const QByteArray& out) { return FromDelimited(out, true); }},
        {"--tsv", [](const QByteArray& out) { return FromDelimited(out, false); }},
        {"", FromText},
    };
    for (const Format& f : formats) {
        SCOPED_TRACE(f.option);
        const CalcRun r = Widest(f.option);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty());
        const Records records = f.read(r.out);
        ASSERT_EQ(records.size(), expected.size());
        for (int y = 0; y < kYears; ++y)
            ASSERT_EQ(records[y], expected[y]) << "year " << kFirst + y;
    }
}

}  // namespace

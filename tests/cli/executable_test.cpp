/*
 * Runs the strivola-calc executable as a child process and checks what a caller sees of it: the
 * exit status, standard output and standard error. Calls go through Calc, which takes the
 * arguments and, where a test needs them, the text for standard input and a locale; Object then
 * reads the JSON that came back. The thread test drives QProcess itself, since it has to look at
 * the process while it still runs. Across the tests the statuses keep one meaning: 0 for an
 * answer, 2 for a usage error, 3 for a number that can't be read, 4 for a result outside the range
 * of the calculation.
 */
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>
#include <string>

#include "calc_process.h"

namespace {

using strivola::cli::testing::Calc;
using strivola::cli::testing::CalcRun;
using strivola::cli::testing::Object;

TEST(Executable, AnswersInJson)
{
    // The comma is the decimal separator and also parts the items of --distances, so "1000,42195"
    // has to come back as two distances, not as one number with a fraction.
    const CalcRun r = Calc(
        {"--men", "1", "10,00", "--json", "--decimal-separator", ",", "--distances", "1000,42195"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = Object(r.out);
    const QJsonObject input = o["input"].toObject();
    EXPECT_EQ(input["kind"].toString(), "men");
    EXPECT_EQ(input["event"].toInt(), 1);
    EXPECT_EQ(input["name"].toString(), "100 м");
    EXPECT_EQ(input["text"].toString(), "10,00");
    EXPECT_EQ(input["value"].toDouble(), 10.0);
    // The levels come unrounded. Each tolerance is half a unit of the last digit written here:
    // seven decimals give 5e-8, eight give 5e-9.
    EXPECT_NEAR(o["levels"].toObject()["men"].toDouble(), 103.0688758, 5e-8);
    EXPECT_NEAR(o["levels"].toObject()["women"].toDouble(), 87.88142919, 5e-9);
    const QJsonArray men = o["men"].toArray();
    // An assertion that stops the test, because the fixed indexes below need the full list.
    ASSERT_EQ(men.size(), 20);
    // The arrays count from 0 and the events from 1, so index 13 is event 14 and index 19 is event
    // 20.
    EXPECT_EQ(men[13].toObject()["name"].toString(), "Высота");
    EXPECT_EQ(men[13].toObject()["text"].toString(), "2,366");
    EXPECT_EQ(men[19].toObject()["event"].toInt(), 20);
    const QJsonArray women = o["women"].toArray();
    ASSERT_EQ(women.size(), 16);
    // A time with minutes keeps its colon and point even though the decimal separator is a comma.
    EXPECT_EQ(women[8].toObject()["text"].toString(), "2:26.08");
    const QJsonArray dist = o["distances"].toArray();
    ASSERT_EQ(dist.size(), 2);
    EXPECT_EQ(dist[1].toObject()["metres"].toDouble(), 42195);
    EXPECT_EQ(dist[1].toObject()["text"].toString(), "2:09.04");
    EXPECT_EQ(o["distance_sex"].toString(), "men");
}

TEST(Executable, DistanceInputOfAWoman)
{
    // The result stands last here, after --json, while the test above puts it before the options;
    // both orders are read.
    const CalcRun r = Calc({"--distance", "1609.344", "--sex", "women", "--json", "4.20,00"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = Object(r.out);
    const QJsonObject input = o["input"].toObject();
    EXPECT_EQ(input["kind"].toString(), "distance");
    EXPECT_EQ(input["metres"].toDouble(), 1609.344);
    EXPECT_EQ(input["name"].toString(), "1609.344 м");
    EXPECT_EQ(input["text"].toString(), "4.20,00");
    // No --distances is given, and two distances still come back.
    EXPECT_EQ(o["distances"].toArray().size(), 2);
    EXPECT_EQ(o["distance_sex"].toString(), "women");
}

TEST(Executable, ExitStatuses)
{
    // Text that is no number gives 3, with the message on standard error and nothing on standard
    // output.
    CalcRun r = Calc({"--men", "1", "abc"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "strivola-calc: Неправильный формат числа!\n");
    EXPECT_TRUE(r.out.isEmpty());

    // 15,70 is a well-formed number, so this is not a format error. The level it gives has no
    // women's marathon, and that one event refuses the whole answer: even with --json, standard
    // output stays empty.
    r = Calc({"--men", "1", "15,70", "--json"});
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(QString::fromUtf8(r.err),
              "strivola-calc: Результат вне области расчёта: Марафон (жен.)\n");
    EXPECT_TRUE(r.out.isEmpty());

    r = Calc({"--men", "10", "0,10"});
    EXPECT_EQ(r.status, 4);
    EXPECT_TRUE(r.err.contains("110 м с/б (муж.)"));

    // The men's events end at 20, so 21 is a usage error, and the message names the allowed range.
    r = Calc({"--men", "21", "1"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains("от 1 до 20"));
    r = Calc({"--bogus"});
    EXPECT_EQ(r.status, 2);
    r = Calc({"forecast", "--first", "1799"});
    EXPECT_EQ(r.status, 2);

    EXPECT_EQ(Calc({"--help"}).status, 0);
}

// Whatever goes wrong, standard error says which program speaks; a usage
// error adds where the help is.
TEST(Executable, EveryMessageOnStandardErrorNamesTheProgram)
{
    // The runs mix the three failing statuses, and usage errors come from the plain form as well
    // as from table and forecast.
    const QList<QStringList> runs = {
        {"--men", "1", "abc"},
        {"--men", "10", "0,10"},
        {"--men", "1", "15,70", "--csv"},
        {"--distance", "1000", "--sex", "women", "abc"},
        {"--bogus"},
        {"table", "--men", "1", "--from", "10", "--to", "x", "--step", "1"},
        {"table", "--men", "1", "--from", "10", "--to", "11", "--step", "0"},
        {"forecast", "--first", "1799"},
    };
    for (const QStringList& args : runs) {
        const CalcRun r = Calc(args);
        EXPECT_NE(r.status, 0) << args.join(' ').toStdString();
        // Trimming drops the final newline, which would otherwise count as one more, empty line.
        // An empty standard error still splits into one empty line, so it is the prefix check that
        // catches a silent failure.
        const QList<QByteArray> lines = r.err.trimmed().split('\n');
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.front().startsWith("strivola-calc: ")) << r.err.toStdString();
        // A line after the first is only the pointer to the help, and only
        // after a usage error; it too says whose it is.
        EXPECT_LE(lines.size(), r.status == 2 ? 2 : 1) << r.err.toStdString();
        if (lines.size() == 2) {
            EXPECT_EQ(lines[1], "strivola-calc: Справка: strivola-calc --help");
        }
    }
    // The refusals in JSON keep their message as it is.
    const CalcRun batch = Calc({"--men", "1", "--batch"}, "abc\n");
    // In a batch the refusal is itself an answer: it goes to standard output as JSON without the
    // program's name, and just the status tells of it.
    EXPECT_EQ(batch.status, 3);
    EXPECT_TRUE(batch.err.isEmpty());
    EXPECT_EQ(Object(batch.out)["message"].toString(), "Неправильный формат числа!");
}

// Help and version answer wherever they stand, beside anything at all, and
// write nothing on standard error.
TEST(Executable, HelpAndVersionAnswerAnywhere)
{
    // This output is the reference; the runs below must repeat it byte for byte.
    const CalcRun help = Calc({"--help"});
    ASSERT_EQ(help.status, 0);
    ASSERT_TRUE(help.out.startsWith("Использование:"));
    // Without the help option, several of these would fail by an unknown option, a bad number or a
    // year out of range. "--men --help" shows that --help is not swallowed as the value of --men,
    // and "--version --help" that help goes before version.
    for (const QStringList& args : QList<QStringList>{{"--bogus", "--help"},
                                                      {"--men", "1", "abc", "-h"},
                                                      {"table", "--help", "--json=1"},
                                                      {"--men", "--help"},
                                                      {"--version", "--help"},
                                                      {"forecast", "--first", "1799", "--help"}}) {
        const CalcRun r = Calc(args);
        EXPECT_EQ(r.status, 0) << args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, help.out) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
    for (const QStringList& args :
         QList<QStringList>{{"--version"}, {"--men", "99", "--version"}, {"--version", "--x"}}) {
        const CalcRun r = Calc(args);
        EXPECT_EQ(r.status, 0) << args.join(' ').toStdString();
        // The literals are joined at compile time, so STRIVOLA_VERSION has to be a string literal.
        EXPECT_EQ(r.out, "strivola-calc " STRIVOLA_VERSION "\n");
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
    // After "--" they are results like any other text.
    const CalcRun result = Calc({"--men", "1", "--", "--help"});
    // Status 3, not 2: "--help" was read as a result and refused as a number.
    EXPECT_EQ(result.status, 3);
    EXPECT_TRUE(result.out.isEmpty());
}

// A negative result may stand as it is, or after "--", and answers the same.
TEST(Executable, ANegativeResultWithOrWithoutTheEndOfOptions)
{
    const CalcRun plain = Calc({"--men", "1", "-10,5", "--json"});
    const CalcRun ended = Calc({"--men", "1", "--json", "--", "-10,5"});
    EXPECT_EQ(plain.status, ended.status);
    EXPECT_EQ(plain.out, ended.out);
    EXPECT_EQ(plain.err, ended.err);
    // Equal answers are not enough, as both runs could be refused alike. A 2 would mean that
    // "-10,5" was taken for an option.
    EXPECT_NE(plain.status, 2) << plain.err.toStdString();
    // The minus belongs to the whole part alone: -10 plus 0,5 makes -9.5, not -10.5.
    EXPECT_EQ(Object(plain.out)["input"].toObject()["value"].toDouble(), -9.5);
}

// The threads answering a batch follow the processors the process may use,
// not the machine's: under taskset to one processor, one worker beside the
// main thread, however much input is waiting.
TEST(Executable, ThreadsFollowTheProcessorsTheProcessMayUse)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8");
    p.setProcessEnvironment(env);
    // taskset replaces itself with the program, so the process id used below is that of
    // strivola-calc.
    p.start("taskset", {"-c", "0", STRIVOLA_CALC, "--men", "1", "--batch"});
    ASSERT_TRUE(p.waitForStarted());
    QByteArray lines;
    for (int i = 0; i < 4000; ++i)
        lines += "10,00\n";
    p.write(lines);
    // Standard input stays open, so the workers the program started for the
    // blocks in flight are all still there once the first answers come.
    QByteArray out;
    // Ends with the first answers, or with nothing read if none come within 30 seconds or the
    // program exits.
    while (out.isEmpty() && p.waitForReadyRead(30000))
        out += p.readAllStandardOutput();
    ASSERT_FALSE(out.isEmpty());
    const QDir tasks(QString("/proc/%1/task").arg(p.processId()));
    // /proc lists one directory for each live thread. The count has to be taken before the write
    // channel is closed, since the workers may end once the input does.
    const auto threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    // The end of input lets the program finish; until then it would go on waiting for lines.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(30000));
    out += p.readAllStandardOutput();
    EXPECT_EQ(out.count('\n'), 4000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Together the two bounds ask for exactly two threads: the main one and one worker.
    EXPECT_GE(threads, 2);
    EXPECT_LE(threads, 2);
}

TEST(Executable, BatchGoesOnAfterBadLines)
{
    // The locale makes the comma the decimal separator. The last line ends in a carriage return
    // and a newline, and is still read as 1,9.
    const CalcRun r =
        Calc({"--women", "13", "--batch"}, "1,80\nabc\n0\n   \n1,9\r\n", "ru_RU.UTF-8");
    EXPECT_EQ(r.status, 3) << r.err.toStdString();  // the first refused line is a format error
    const QList<QByteArray> lines = r.out.split('\n');
    ASSERT_EQ(lines.size(), 6);  // five answers and the final newline
    // Index 12 is event 13, the one asked for; the mark is written out to three decimals, 1,80 as
    // 1,800.
    EXPECT_EQ(Object(lines[0])["women"].toArray()[12].toObject()["text"].toString(), "1,800");
    EXPECT_EQ(Object(lines[1])["error"].toString(), "format");
    EXPECT_EQ(Object(lines[1])["message"].toString(), "Неправильный формат числа!");
    // Lines are counted from 1, and the refused ones count too.
    EXPECT_EQ(Object(lines[1])["line"].toInt(), 2);
    EXPECT_EQ(Object(lines[1])["input"].toString(), "abc");
    // A high jump of 0 gives a level too low for the 200 m.
    EXPECT_EQ(Object(lines[2])["error"].toString(), "range");
    EXPECT_EQ(Object(lines[2])["message"].toString(),
              "Результат вне области расчёта: 200 м (жен.)");
    EXPECT_EQ(Object(lines[3])["error"].toString(), "range");  // blanks read as 0
    // A refused line is given back as it was typed, blanks included, while an accepted one is
    // written anew: 1,9 becomes 1,900 below.
    EXPECT_EQ(Object(lines[3])["input"].toString(), "   ");
    EXPECT_EQ(Object(lines[4])["input"].toObject()["text"].toString(), "1,900");
    EXPECT_TRUE(lines[5].isEmpty());
}

TEST(Executable, BatchOfStrangeLinesStaysValidJson)
{
    QByteArray input;
    input += QByteArray(1 << 20, '7') + "\n";
    // The length is given because the text holds a zero byte, at which a plain literal would be
    // cut: two digits, the zero, the comma, two digits and the newline make 7.
    input += QByteArray("10\0,00\n", 7);
    // Two bytes that are not UTF-8. JSON can't carry them, so the answer shows a replacement
    // character for each.
    input += "\xff\xfe\n";
    // A leading tab makes the line a format error, although a line of spaces reads as 0 in the
    // test above.
    input += "\t10,00\n";
    input += "10,00";  // the last line without its newline
    const CalcRun r = Calc({"--men", "1", "--batch", "--decimal-separator", ","}, input);
    EXPECT_EQ(r.status, 3) << r.err.toStdString();
    const QList<QByteArray> lines = r.out.split('\n');
    // Five answers and the empty piece after the last newline: the last input line is answered
    // although its own newline is absent.
    ASSERT_EQ(lines.size(), 6);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Object(lines[i])["error"].toString(), "format") << i;
        EXPECT_EQ(Object(lines[i])["line"].toInt(), i + 1);
    }
    // A line of exactly 1 MiB is still read, and refused by its notation.
    EXPECT_EQ(Object(lines[0])["input"].toString().size(), 1 << 20);
    EXPECT_EQ(Object(lines[0])["message"].toString(), "Неправильный формат числа!");
    EXPECT_EQ(Object(lines[2])["input"].toString(), "\uFFFD\uFFFD");
    EXPECT_EQ(Object(lines[4])["input"].toObject()["text"].toString(), "10,00");
}

TEST(Executable, MarksFollowTheLocale)
{
    CalcRun r = Calc({"--men", "13", "8,52", "--json"}, {}, "ru_RU.UTF-8");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(Object(r.out)["input"].toObject()["text"].toString(), "8,52");
    r = Calc({"--men", "13", "8.52", "--json"}, {}, "en_US.UTF-8");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(Object(r.out)["input"].toObject()["text"].toString(), "8.52");
    // Times keep their comma; 8.52 itself gives the level, so the 100 m is
    // just under ten seconds.
    EXPECT_EQ(Object(r.out)["men"].toArray()[0].toObject()["text"].toString(), "10,000");
    // The same mark with a comma is a format error where the locale's separator is a point.
    r = Calc({"--men", "13", "8,52"}, {}, "en_US.UTF-8");
    EXPECT_EQ(r.status, 3);
}

TEST(Executable, ForecastColumns)
{
    const CalcRun r = Calc({"forecast", "--first", "2006", "--last", "2014", "--step", "8",
                            "--json", "--decimal-separator", ","});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonArray years = QJsonDocument::fromJson(r.out).array();
    // 2006 plus a step of 8 is 2014, so the last year is itself part of the forecast.
    ASSERT_EQ(years.size(), 2);
    const QJsonObject y2014 = years[1].toObject();
    EXPECT_EQ(y2014["year"].toInt(), 2014);
    EXPECT_NEAR(y2014["high_jump"].toDouble(), 2.496327, 5e-7);
    EXPECT_NEAR(y2014["men_level"].toDouble(), 109.5212, 5e-5);
    EXPECT_NEAR(y2014["women_level"].toDouble(), 95.6499, 5e-5);
    EXPECT_EQ(y2014["men"].toArray()[8].toObject()["text"].toString(), "2:03.26");
    EXPECT_EQ(y2014["women"].toArray()[15].toObject()["text"].toString(), "81,67");

    const CalcRun text = Calc({"forecast", "--first", "65535", "--decimal-separator", ","});
    ASSERT_EQ(text.status, 0);
    EXPECT_TRUE(text.out.contains("65535"));
    EXPECT_TRUE(text.out.contains("2,600"));
    // A step of 0 never reaches 2010; the forecast gives the first year once instead of running
    // on. The key is counted with its quotes, once for each year.
    EXPECT_EQ(Calc({"forecast", "--first", "2000", "--last", "2010", "--step", "0", "--json"})
                  .out.count("\"year\""),
              1);
}

TEST(Executable, ListsTheEvents)
{
    const CalcRun r = Calc({"--list-events", "--json"});
    ASSERT_EQ(r.status, 0);
    const QJsonObject o = Object(r.out);
    EXPECT_EQ(o["men"].toArray().size(), 20);
    EXPECT_EQ(o["women"].toArray().size(), 16);
    // The men's list changes from times to marks between events 12 and 13.
    EXPECT_EQ(o["men"].toArray()[11].toObject()["kind"].toString(), "time");
    EXPECT_EQ(o["men"].toArray()[12].toObject()["kind"].toString(), "mark");
    // The women's events have a numbering of their own: their event 12 is already a jump, where
    // the men's is still a time.
    EXPECT_EQ(o["women"].toArray()[11].toObject()["name"].toString(), "Длина");
}

}  // namespace

/*
 * Runs the commands of strivola-calc journal in process and checks the exit status and what goes
 * to standard output and standard error. Most tests go through Journal(), while those that need a
 * slow input or a failing output call RunJournal with their own source or sink. The JournalCli
 * fixture first imports kCsv into a journal in its own folder, so its tests start from two
 * athletes and four results. The statuses seen here are 0 for success, 1 for a journal, file or
 * output that fails, 2 for wrong usage or an ambiguous name, 3 and 4 for a badly written or
 * out-of-range result, and 5 for an athlete who is not there.
 */
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>

#include "cli/calculator.h"
#include "cli/io.h"
#include "cli/mode_journal.h"
#include "journal/journal.h"
#include "journal_cli_run.h"
#include "journal_support.h"

namespace {

using strivola::journal::testing::FileBytes;
using strivola::journal::testing::Folder;
using strivola::journal::testing::WriteFile;

using strivola::journal::testing::CliRun;

// Takes the words that follow "strivola-calc journal"; the second argument is the standard input,
// which an import reads when its file is "-".
CliRun Journal(std::vector<std::string> words, const std::string& in = "")
{
    return strivola::journal::testing::RunJournalCli(words, in);
}

// Results are quoted because their decimal comma would otherwise split the field. There is no
// birth_year column, so both athletes are stored without a year, which other tests rely on.
constexpr const char* kCsv =
    "athlete,sex,date,event,result,group\r\n"
    "Иванов,men,2024-05-01,m1,\"10,50\",А\r\n"
    "Иванов,men,2024-05-02,m13,\"7,80\",А\r\n"
    "Петрова,women,2024-05-01,w1,\"11,50\",Б\r\n"
    "Петрова,women,2024-06-01,d1500,\"4.20,00\",Б\r\n";

// Each test gets a folder and a journal of its own, filled by the import command itself. The
// counts in SetUp follow from kCsv: four rows with results, but two names. If the import fails,
// the ASSERT in SetUp keeps the test body from running.
class JournalCli : public ::testing::Test {
protected:
    // Must stay above db, whose initial value asks it for a path.
    Folder folder;
    std::string db = folder.Path("j.sqlite");
    void SetUp() override
    {
        const CliRun r = Journal({"--db", db, "import", "-"}, kCsv);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out,
                  "импортировано результатов: 4, пропущено повторов: 0, новых спортсменов: 2\n");
    }
};

struct UsageCase {
    // Becomes the last part of the test's name, so it has to be unique among the cases and made of
    // letters, digits and underscores.
    const char* name;
    std::vector<std::string> words;
};

// GoogleTest finds this function through the type of its argument, so it must stay in the
// namespace of UsageCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const UsageCase& c, std::ostream* os)
{
    *os << c.name;
}

class JournalCliUsage : public ::testing::TestWithParam<UsageCase> {};

// The cases name no journal, so a new case here must be one that is refused: an accepted command
// would go to the journal in the user's data folder.
TEST_P(JournalCliUsage, IsRefusedWithStatusTwo)
{
    const CliRun r = Journal(GetParam().words);
    EXPECT_EQ(r.status, 2);
    // The reason, then the pointer to the help: each line says whose it is.
    const std::string hint = "\nstrivola-calc: Справка: strivola-calc journal --help\n";
    EXPECT_TRUE(r.err.starts_with("strivola-calc: ")) << r.err;
    // The hint begins with a line end, which closes the line of the reason. Together with the
    // count of two below, this leaves room for one line of reason and one of help.
    EXPECT_TRUE(r.err.ends_with(hint)) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
    EXPECT_TRUE(r.out.empty());
}

// The options in PeriodOutsideRank and BirthYearOutsideAthlete are good ones given to the wrong
// command: --from belongs to rank and --birth-year to athlete. In BadDate the month is 13, and in
// BadBirthYear a year of two digits is not taken as 1990.
INSTANTIATE_TEST_SUITE_P(
    Cases, JournalCliUsage,
    ::testing::Values(UsageCase{"NoCommand", {}}, UsageCase{"UnknownCommand", {"list"}},
                      UsageCase{"ImportWithoutFile", {"import"}},
                      UsageCase{"ImportTwoFiles", {"import", "a", "b"}},
                      UsageCase{"DbWithoutPath", {"rank", "--db"}},
                      UsageCase{"BadDate", {"rank", "--from", "2024-13-01"}},
                      UsageCase{"BadSex", {"rank", "--sex", "male"}},
                      UsageCase{"BothFormats", {"rank", "--csv", "--json"}},
                      UsageCase{"PeriodOutsideRank", {"export", "--from", "2024-01-01"}},
                      UsageCase{"UnknownOption", {"rank", "--pace"}},
                      UsageCase{"BirthYearOutsideAthlete", {"rank", "--birth-year", "1990"}},
                      UsageCase{"BadBirthYear", {"athlete", "А", "--birth-year", "90"}},
                      UsageCase{"BirthYearWithoutValue", {"athlete", "А", "--birth-year"}}),
    [](const auto& info) { return info.param.name; });

// Every option of the journal reads the same as "--name value" and as
// "--name=value"; a flag takes no value either way.
struct BothFormsCase {
    // Used as a part of the test's name, under the same limits as in UsageCase.
    const char* name;
    std::vector<std::string> command;
    std::vector<std::pair<std::string, std::string>> options;  // after the command
};

void PrintTo(const BothFormsCase& c, std::ostream* os)
{
    *os << c.name;
}

// The filled journal comes from JournalCli, and only the parameter from WithParamInterface.
// TestWithParam would bring in a second ::testing::Test base.
class JournalCliBothForms : public JournalCli,
                            public ::testing::WithParamInterface<BothFormsCase> {};

TEST_P(JournalCliBothForms, GiveTheSameAnswer)
{
    const BothFormsCase& c = GetParam();
    // The path of the journal is itself given in both forms, which is why the Db case needs no
    // options of its own.
    std::vector<std::string> spaced = {"--db", db}, joined = {"--db=" + db};
    spaced.insert(spaced.end(), c.command.begin(), c.command.end());
    joined.insert(joined.end(), c.command.begin(), c.command.end());
    // A pair such as --sex and men becomes two words in spaced and the single word --sex=men in
    // joined.
    for (const auto& [option, value] : c.options) {
        spaced.insert(spaced.end(), {option, value});
        joined.push_back(option + "=" + value);
    }
    const CliRun apart = Journal(spaced);
    ASSERT_EQ(apart.status, 0) << apart.err;
    // Two empty answers would also be equal, so the first has to say something.
    // ValueWithAnEqualsSign asks for JSON, where even a ranking without rows is written as [].
    ASSERT_FALSE(apart.out.empty());
    const CliRun together = Journal(joined);
    EXPECT_EQ(together.status, 0) << together.err;
    EXPECT_EQ(together.out, apart.out);
    EXPECT_EQ(together.err, apart.err);
}

// The Period case also mixes two ways of writing a date, year first and day first with points.
INSTANTIATE_TEST_SUITE_P(
    Options, JournalCliBothForms,
    ::testing::Values(
        BothFormsCase{"Db", {"export"}, {}},
        BothFormsCase{"Sex", {"athlete", "Иванов"}, {{"--sex", "men"}}},
        BothFormsCase{
            "Period", {"rank", "--json"}, {{"--from", "2024-05-02"}, {"--to", "01.06.2024"}}},
        BothFormsCase{"Group", {"rank"}, {{"--group", "Б"}, {"--sex", "women"}}},
        BothFormsCase{"Lang", {"export"}, {{"--lang", "en"}}},
        // Only the first "=" ends the name: the rest is the value.
        BothFormsCase{"ValueWithAnEqualsSign", {"rank", "--json"}, {{"--group", "=А"}}}),
    [](const auto& info) { return info.param.name; });

// A plain test with no fixture, since these words are refused without a journal. The cases above
// are registered as Options/JournalCliBothForms, so the shared name does not mix two fixtures in
// one suite.
TEST(JournalCliBothForms, AFlagOrAnEmptyValueIsRefused)
{
    const struct {
        std::vector<std::string> words;
        // A part of the message, looked for anywhere in the error text. An empty value is still a
        // value: --json= is refused just as --csv=yes is, and --db= is reported as an empty path.
        const char* said;
    } rows[] = {
        {{"export", "--csv=yes"}, "параметр --csv не принимает значения"},
        {{"export", "--json="}, "параметр --json не принимает значения"},
        {{"--help=1"}, "параметр --help не принимает значения"},
        {{"--db=", "export"}, "путь --db пуст"},
        {{"rank", "--sex=male"}, "men или women, а не «male»"},
        {{"rank", "--from="}, "дата ГГГГ-ММ-ДД"},
        {{"export", "--lang=de"}, "--lang принимает ru или en: de"},
        {{"export", "--dbx=1"}, "неизвестный параметр журнала: --dbx=1"},
    };
    for (const auto& row : rows) {
        const CliRun r = Journal(row.words);
        EXPECT_EQ(r.status, 2) << row.said;
        EXPECT_NE(r.err.find(row.said), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(JournalCliHelp, HelpAnywhere)
{
    // A request for help wins over the command around it: "import x -h" prints the help with
    // status 0 and does not report on the file x.
    for (const auto& words :
         {std::vector<std::string>{"--help"}, {"rank", "--help"}, {"import", "x", "-h"}}) {
        const CliRun r = Journal(words);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, strivola::cli::JournalUsageText());
    }
}

TEST_F(JournalCli, ImportStatusesFollowTheFirstBadRow)
{
    // The export serves as a snapshot, compared again after both failed imports to show that
    // neither stored anything.
    const std::string before = Journal({"--db", db, "export"}).out;
    const CliRun format = Journal({"--db", db, "import", "-"},
                                  "athlete,sex,date,event,result\r\nА,men,2024-01-01,m1,x\r\n"
                                  "Б,men,2024-01-01,m1,\"30,00\"\r\n");
    EXPECT_EQ(format.status, 3);
    EXPECT_EQ(format.err,
              "strivola-calc: стандартный ввод, строка 2, result: Неправильный формат числа!\n"
              "strivola-calc: стандартный ввод, строка 3, result: Результат вне области "
              "расчёта: 200 м (муж.)\n"
              "strivola-calc: ничего не импортировано\n");
    // With the range error alone, the same row as before now decides the status, which becomes 4.
    const CliRun range =
        Journal({"--db", db, "import", "-"},
                "athlete,sex,date,event,result\r\nБ,men,2024-01-01,m1,\"30,00\"\r\n");
    EXPECT_EQ(range.status, 4);
    EXPECT_EQ(Journal({"--db", db, "export"}).out, before);
    const CliRun missing = Journal({"--db", db, "import", folder.Path("none.csv")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.csv"), std::string::npos);
    // The path is that of the folder, not of a file in it, and it is reported as a read error.
    const CliRun dir = Journal({"--db", db, "import", folder.Path("")});
    EXPECT_EQ(dir.status, 1);
    EXPECT_TRUE(dir.err.starts_with("strivola-calc: ошибка чтения: ")) << dir.err;
}

// Standard input at the pace of a slow pipe: while it has not come whole,
// another program imports into the same journal without waiting for it,
// and then the first import goes in too.
TEST_F(JournalCli, AnImportFromASlowPipeKeepsNoOtherWriterWaiting)
{
    // Serves the input in three calls: a part of the header, then its rest with one row, then
    // nothing, which ends the input. The other import runs between the first two parts.
    class SlowPipe final : public strivola::cli::ByteSource {
    public:
        explicit SlowPipe(std::function<void()> meanwhile) : meanwhile_(std::move(meanwhile)) {}
        std::ptrdiff_t Read(char* buffer, std::size_t size) override
        {
            // calls_ is compared before it is raised, so this is true in the second call only;
            // below, the same call sees calls_ as 2.
            if (calls_++ == 1)
                meanwhile_();  // the writer has sent the header and is slow with the rest
            const std::string_view part = calls_ == 1   ? std::string_view("athlete,sex,date,")
                                          : calls_ == 2 ? std::string_view(
                                                              "event,result\r\nСидоров,men,"
                                                              "2024-07-01,m1,\"10,90\"\r\n")
                                                        : std::string_view();
            // What does not fit in the buffer is not kept for the next call, so the reader has to
            // offer room for a whole part; the longer one takes 56 bytes.
            std::copy(part.begin(), part.begin() + std::min(part.size(), size), buffer);
            return static_cast<std::ptrdiff_t>(std::min(part.size(), size));
        }
        std::string Failure() const override { return {}; }

    private:
        std::function<void()> meanwhile_;
        int calls_ = 0;
    };
    CliRun other;
    // This import runs inside the Read of the first one, on the same thread. If the first held the
    // journal for writing while it read, it could not let go until this one returned, and the
    // second would fail or report something.
    SlowPipe pipe([&] {
        other = Journal({"--db", db, "import", "-"},
                        "athlete,sex,date,event,result\r\nКозлов,men,2024-07-01,m1,\"11,00\"\r\n");
    });
    const std::vector<std::string> args = {"strivola-calc", "journal", "--db", db, "import", "-"};
    std::ostringstream out, err;
    strivola::cli::StreamSink sink(out);
    EXPECT_EQ(strivola::cli::RunJournal(args, ",", pipe, sink, err), 0) << err.str();
    EXPECT_EQ(other.status, 0) << other.err;
    EXPECT_EQ(other.err, "");
    const CliRun rank = Journal({"--db", db, "rank", "--csv"});
    EXPECT_NE(rank.out.find("Сидоров"), std::string::npos) << rank.out;
    EXPECT_NE(rank.out.find("Козлов"), std::string::npos) << rank.out;
}

TEST_F(JournalCli, RankInJsonCarriesTheCalculatorsLevels)
{
    const CliRun r = Journal({"--db", db, "rank", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const QJsonArray rows = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).array();
    // One row for each athlete, not for each result: the four imported results give two rows.
    ASSERT_EQ(rows.size(), 2);
    const QJsonObject top = rows[0].toObject();
    // QJsonObject returns its keys sorted, so this checks which keys there are and not the order
    // in which they were written.
    EXPECT_EQ(top.keys(), (QStringList{"athlete", "birth_year", "date", "event", "group",
                                       "level_men", "place", "result", "sex"}));
    EXPECT_EQ(top["place"].toInt(), 1);
    // The women's 11,50 in the 100 m; its level is strivola-calc's.
    EXPECT_EQ(top["athlete"].toString(), "Петрова");
    EXPECT_EQ(top["event"].toString(), "w1");
    EXPECT_EQ(top["result"].toString(), "11,50");
    // The expected level is computed by the calculator itself instead of being written here, so
    // the test holds the two to the same number even if the scales change. The comparison is
    // exact, so the JSON must not round the level.
    strivola::cli::Question q;
    q.grid = strivola::sheet::Grid::Women;
    const auto calc = strivola::cli::Calculator(q).Evaluate("11,50");
    ASSERT_TRUE(calc.answer);
    EXPECT_EQ(top["level_men"].toDouble(), calc.answer->menLevel);
    // Ending the period on 1 May leaves out the 1500 m of 1 June. In the row expected below, the
    // two commas after "women" enclose the missing birth year.
    const CliRun women =
        Journal({"--db", db, "rank", "--sex", "women", "--to", "2024-05-01", "--csv"});
    EXPECT_EQ(women.out.substr(0, women.out.find("\r\n")),
              "place,athlete,sex,birth_year,group,level_men,event,result,date");
    EXPECT_NE(women.out.find("1,Петрова,women,,Б,"), std::string::npos) << women.out;
}

// Takes room bytes, then refuses every write.
class ShortSink final : public strivola::cli::ByteSink {
public:
    explicit ShortSink(std::size_t room) : room_(room) {}
    // A piece is taken whole or not at all: with room for 10 bytes and 7 already held, a piece of
    // 4 is refused and the text stays at 7. After the first refusal even a piece that would fit is
    // turned away and counted in afterRefusal.
    bool Write(std::string_view bytes) override
    {
        ++writes;
        if (refused) {
            ++afterRefusal;
            return false;
        }
        // The subtraction cannot wrap, because text grows only by pieces that fit. Adding the
        // sizes instead could overflow when the room is npos.
        if (bytes.size() > room_ - text.size()) {
            refused = true;
            return false;
        }
        text += bytes;
        return true;
    }
    // This reason has to appear in the error message that the test below expects.
    std::string Failure() const override { return "no room"; }
    std::string text;
    int writes = 0;
    int afterRefusal = 0;
    bool refused = false;

private:
    std::size_t room_;
};

// A ranking or export of thousands of athletes goes out a piece at a time
// as it is read, and stops at the first piece refused, with the reason and
// status 1; what went out is the start of the whole.
TEST(JournalCliOutput, ALargeRankingOrExportGoesOutInPiecesAndStopsAtTheFirstRefused)
{
    Folder f;
    const std::string db = f.Path("j.sqlite");
    std::string csv = "athlete,sex,date,event,result\r\n";
    // The results run from 10,10 to 10,99 and start over every 90 athletes, so the fraction has
    // two digits throughout and the ranking has many ties.
    for (int i = 0; i < 3000; ++i)
        csv += "Спортсмен " + std::to_string(i) + ",men,2024-05-01,m1,\"10," +
               std::to_string(10 + i % 90) + "\"\r\n";
    ASSERT_EQ(Journal({"--db", db, "import", "-"}, csv).status, 0);
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {"rank"}, {"rank", "--csv"}, {"rank", "--json"}, {"export"}, {"export", "--json"}}) {
        std::vector<std::string> args = {"strivola-calc", "journal", "--db", db};
        args.insert(args.end(), command.begin(), command.end());
        // Standard input is empty, as neither rank nor export is given anything to read; only the
        // sink differs from run to run.
        const auto run = [&](strivola::cli::ByteSink& sink, std::string& err) {
            std::istringstream none;
            strivola::cli::StreamSource source(none);
            std::ostringstream e;
            const int status = strivola::cli::RunJournal(args, ",", source, sink, e);
            err = e.str();
            return status;
        };
        // With npos as its room this sink never fills up, so it collects the complete output that
        // the cut one is compared with.
        ShortSink whole(std::string::npos);
        std::string err;
        ASSERT_EQ(run(whole, err), 0) << err;
        // Output gathered into one string and written at the end would give a single write.
        EXPECT_GT(whole.writes, 2) << command[0];
        // Half of the full length makes the refusal fall in the middle of the output, after
        // something has been taken and before all of it is.
        ShortSink half(whole.text.size() / 2);
        EXPECT_EQ(run(half, err), 1);
        EXPECT_EQ(err, "strivola-calc: ошибка записи: no room\n");
        // The command must stop reading the journal at the refusal; a further attempt to write
        // would show up here.
        EXPECT_EQ(half.afterRefusal, 0) << command[0];
        EXPECT_TRUE(whole.text.starts_with(half.text));
        EXPECT_FALSE(half.text.empty());
    }
}

TEST_F(JournalCli, AthleteGivesResultsAndBestInJson)
{
    const CliRun r = Journal({"--db", db, "athlete", "Петрова", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
    EXPECT_EQ(o.keys(), (QStringList{"athlete", "athlete_note", "best", "birth_year", "group",
                                     "results", "sex"}));
    const QJsonArray results = o["results"].toArray();
    ASSERT_EQ(results.size(), 2);
    // Results are listed by date, so the 1500 m of 1 June comes after the 100 m of 1 May.
    const QJsonObject d = results[1].toObject();
    EXPECT_EQ(d.keys(),
              (QStringList{"date", "event", "level", "level_men", "note", "result", "value"}));
    EXPECT_EQ(d["event"].toString(), "d1500");
    // The value is in seconds: 4.20,00 is 4 minutes and 20 seconds, 4 * 60 + 20 = 260.
    EXPECT_EQ(d["value"].toDouble(), 260);
    // The distance on the women's scale, as --distance 1500 --sex women.
    strivola::cli::Question q;
    q.grid = strivola::sheet::Grid::Dist;
    q.metres = {1500};
    q.metreTexts = {"1500"};
    // With this off the question is put for women, so womenLevel is what the journal gives as the
    // level, and menLevel is its worth on the men's scale.
    q.menChecked = false;
    const auto calc = strivola::cli::Calculator(q).Evaluate("4.20,00");
    ASSERT_TRUE(calc.answer);
    EXPECT_EQ(d["level"].toDouble(), calc.answer->womenLevel);
    EXPECT_EQ(d["level_men"].toDouble(), calc.answer->menLevel);
    const QJsonArray best = o["best"].toArray();
    ASSERT_EQ(best.size(), 2);
    // The best event is the measure for the others and therefore stands at 100, while the other
    // event of this athlete stays below it.
    EXPECT_EQ(best[0].toObject()["percent"].toDouble(), 100);
    EXPECT_LT(best[1].toObject()["percent"].toDouble(), 100);
    const CliRun nobody = Journal({"--db", db, "athlete", "Никто"});
    EXPECT_EQ(nobody.status, 5);
    EXPECT_EQ(nobody.err, "strivola-calc: в журнале нет спортсмена «Никто»\n");
}

TEST_F(JournalCli, ExportInJsonHasTheAthleteOnEveryResult)
{
    const CliRun r = Journal({"--db", db, "export", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const QJsonArray all = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).array();
    ASSERT_EQ(all.size(), 4);
    const QJsonObject first = all[0].toObject();
    EXPECT_EQ(first["athlete"].toString(), "Иванов");
    // kCsv gives no birth year, and an unknown year is written as null, not as 0 or an empty
    // string.
    EXPECT_TRUE(first["birth_year"].isNull());
    EXPECT_EQ(first["group"].toString(), "А");
    EXPECT_EQ(first["result"].toString(), "10,50");
}

// Athletes without results: counted by the import, written by both
// exports, and brought back from the CSV one into a new journal.
TEST_F(JournalCli, AthletesWithoutResultsAreCountedExportedAndImportedBack)
{
    // A row without a result counts among the skipped, even when it brings a new athlete. So
    // Новикова adds one to the new athletes and one to the skipped, the bare row of Иванов is the
    // second skipped one, and 10,40 is the one result imported.
    const CliRun in = Journal({"--db", db, "import", "-"},
                              "athlete,sex,date,event,result,birth_year,group,athlete_note\r\n"
                              "Новикова,women,,,,2009,Младшие,пришла в мае\r\n"
                              "Иванов,men,,,,,,\r\n"
                              "Иванов,men,2024-07-01,m1,\"10,40\",,А,\r\n");
    ASSERT_EQ(in.status, 0) << in.err;
    EXPECT_EQ(in.out,
              "импортировано результатов: 1, пропущено повторов: 2, новых спортсменов: 1\n");
    const CliRun csv = Journal({"--db", db, "export"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    // The four empty fields between the group and the note about the athlete are those of the
    // result she does not have.
    EXPECT_NE(csv.out.find("\r\nНовикова,women,2009,Младшие,,,,,пришла в мае\r\n"),
              std::string::npos)
        << csv.out;

    const CliRun json = Journal({"--db", db, "export", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const QJsonArray all = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).array();
    // Five results and one row for the athlete without any.
    ASSERT_EQ(all.size(), 6);
    const QStringList keys = {"athlete", "athlete_note", "birth_year", "date",   "event", "group",
                              "level",   "level_men",    "note",       "result", "sex",   "value"};
    EXPECT_EQ(all[0].toObject().keys(), keys);
    EXPECT_EQ(all[0].toObject()["result"].toString(), "10,50");
    // Athletes go by name, so Новикова follows the three results of Иванов and comes before
    // Петрова. Her row has the same keys as the others, with null in those that describe a result.
    const QJsonObject alone = all[3].toObject();
    EXPECT_EQ(alone.keys(), keys);
    EXPECT_EQ(alone["athlete"].toString(), "Новикова");
    EXPECT_EQ(alone["birth_year"].toInt(), 2009);
    EXPECT_EQ(alone["group"].toString(), "Младшие");
    EXPECT_EQ(alone["athlete_note"].toString(), "пришла в мае");
    for (const char* k : {"date", "event", "result", "value", "level", "level_men", "note"})
        EXPECT_TRUE(alone[k].isNull()) << k;

    const std::string copy = folder.Path("copy.sqlite");
    // The exported text goes unchanged into a journal that does not exist yet. Its six rows give
    // five results, one skipped row without a result and three new athletes, and the copy must
    // export to the very same bytes.
    const CliRun back = Journal({"--db", copy, "import", "-"}, csv.out);
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.out,
              "импортировано результатов: 5, пропущено повторов: 1, новых спортсменов: 3\n");
    EXPECT_EQ(Journal({"--db", copy, "export"}).out, csv.out);
}

// Namesakes: the same name, told apart by sex and birth year. The refusal
// says what tells them apart; --birth-year picks one; an athlete who is not
// there has a status of its own however the lookup is narrowed.
TEST_F(JournalCli, NamesakesAreToldApartByBirthYear)
{
    // Three athletes come from one name here: two men with different years, and a woman whose year
    // is left empty.
    const CliRun in = Journal({"--db", db, "import", "-"},
                              "athlete,sex,date,event,result,birth_year\r\n"
                              "Соколов,men,2024-05-01,m1,\"10,50\",1990\r\n"
                              "Соколов,men,2024-05-01,m1,\"10,90\",2001\r\n"
                              "Соколов,women,2024-05-01,w1,\"11,90\",\r\n");
    ASSERT_EQ(in.status, 0) << in.err;
    const CliRun any = Journal({"--db", db, "athlete", "Соколов"});
    EXPECT_EQ(any.status, 2);
    EXPECT_EQ(any.err,
              "strivola-calc: в журнале несколько спортсменов «Соколов» (муж., 1990; муж., 2001; "
              "жен., год рождения не указан): укажите --sex или --birth-year\n");
    // The sex alone leaves two men, so the answer is still a refusal, and its list now has only
    // those who remain.
    const CliRun men = Journal({"--db", db, "athlete", "Соколов", "--sex", "men"});
    EXPECT_EQ(men.status, 2);
    EXPECT_NE(men.err.find("(муж., 1990; муж., 2001)"), std::string::npos) << men.err;
    const CliRun one =
        Journal({"--db", db, "athlete", "Соколов", "--birth-year", "2001", "--json"});
    ASSERT_EQ(one.status, 0) << one.err;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(one.out)).object();
    EXPECT_EQ(o["birth_year"].toInt(), 2001);
    EXPECT_EQ(o["results"].toArray()[0].toObject()["result"].toString(), "10,90");
    // Narrowing down to nobody gives status 5, not the 2 of an ambiguous name. The second case
    // shows that an athlete with no recorded year does not match a given one.
    for (const std::vector<std::string>& none :
         {std::vector<std::string>{"athlete", "Соколов", "--birth-year", "1995"},
          {"athlete", "Соколов", "--sex", "women", "--birth-year", "1990"},
          {"athlete", "Никто", "--sex", "men"}}) {
        std::vector<std::string> words = {"--db", db};
        words.insert(words.end(), none.begin(), none.end());
        const CliRun r = Journal(words);
        EXPECT_EQ(r.status, 5);
        EXPECT_TRUE(r.err.starts_with("strivola-calc: в журнале нет спортсмена «")) << r.err;
    }
    // The ranking shows the birth years that tell the two men apart.
    const CliRun rank = Journal({"--db", db, "rank", "--sex", "men", "--csv"});
    EXPECT_NE(rank.out.find(",Соколов,men,1990,"), std::string::npos) << rank.out;
    EXPECT_NE(rank.out.find(",Соколов,men,2001,"), std::string::npos) << rank.out;
    const CliRun text = Journal({"--db", db, "rank", "--sex", "men"});
    EXPECT_NE(text.out.find("1990"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("2001"), std::string::npos) << text.out;
}

// The import's summary counts the rows whose other details were not taken.
TEST_F(JournalCli, TheImportSummaryCountsRowsThatKeptTheStoredDetails)
{
    // Both results are already stored, so both rows are skipped. The first gives group Б where А
    // is recorded and the second a note where there is none; each is counted and the stored
    // details stay. An empty field is not a difference, as the import of a bare Иванов row in an
    // earlier test shows.
    const CliRun r = Journal({"--db", db, "import", "-"},
                             "athlete,sex,date,event,result,group,note\r\n"
                             "Иванов,men,2024-05-01,m1,\"10,50\",Б,\r\n"
                             "Иванов,men,2024-05-02,m13,\"7,80\",,другая\r\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "импортировано результатов: 0, пропущено повторов: 2, новых спортсменов: 0; строк с "
              "другим годом рождения, группой или примечанием (оставлены записанные): 2\n");
}

struct OpenCase {
    // Used as a part of the test's name, under the same limits as in UsageCase.
    const char* name;
    // The whole content of the file; it is written before the commands run and compared with the
    // file after them.
    std::string bytes;
    const char* reason;
};

void PrintTo(const OpenCase& c, std::ostream* os)
{
    *os << c.name;
}

class JournalCliOpen : public ::testing::TestWithParam<OpenCase> {};

TEST_P(JournalCliOpen, NamesTheFileAndTheReasonWithStatusOne)
{
    Folder f;
    const std::string path = f.Path("bad.sqlite");
    WriteFile(path, GetParam().bytes);
    // Both commands only read the journal, and each must name the file and the reason in the same
    // words.
    for (const char* cmd : {"rank", "export"}) {
        const CliRun r = Journal({"--db", path, cmd});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "strivola-calc: журнал " + path + ": " + GetParam().reason + "\n");
    }
    // A file that is not a journal has to be left as it was, byte for byte, and not be turned into
    // an empty journal.
    EXPECT_EQ(FileBytes(path), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, JournalCliOpen,
                         ::testing::Values(OpenCase{"NotSqlite", "hello, world\n",
                                                    "это не файл журнала (не база SQLite)"}),
                         [](const auto& info) { return info.param.name; });

// The variable belongs to the whole process, so the old value is put back for the tests that
// follow. The checks are EXPECT and not ASSERT, because an ASSERT would leave the function before
// that happens.
TEST(JournalCliOpen, WithoutDbTheJournalIsInTheUsersDataFolder)
{
    Folder f;
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(f.Path("data")));
    EXPECT_EQ(strivola::journal::Journal::DefaultLocation(),
              f.Path("data/strivola/journal.sqlite"));
    // Nothing here creates the folders data and data/strivola, so the import has to make them
    // along with the journal.
    EXPECT_EQ(Journal({"import", "-"}, kCsv).status, 0);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(f.Path("data/strivola/journal.sqlite"))));
    // A null array means that the variable was not set at all; it is then removed again, which is
    // not the same as setting it to an empty value.
    if (old.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", old);
}

// A relative XDG_DATA_HOME is ignored, as the XDG rule says: the journal
// does not depend on the folder the program starts in.
TEST(JournalCliOpen, ARelativeDataHomeIsIgnored)
{
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "relative/data");
    // The expected path is built from the home folder, with the .local/share that the XDG rule
    // gives as the default.
    const std::string home = QDir::homePath().toStdString();
    EXPECT_EQ(strivola::journal::Journal::DefaultLocation(),
              home + "/.local/share/strivola/journal.sqlite");
    // Restored as in the test above, telling an unset variable from an empty one.
    if (old.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", old);
}

TEST(JournalCliOpen, AMissingJournalIsEmptyForALookAndMadeByAnImport)
{
    Folder f;
    const std::string path = f.Path("j.sqlite");
    // Looking at a journal that does not exist succeeds with an empty list and must not leave a
    // file behind; only the import creates it.
    const CliRun look = Journal({"--db", path, "rank", "--json"});
    EXPECT_EQ(look.status, 0) << look.err;
    EXPECT_EQ(look.out, "[]\n");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    EXPECT_EQ(Journal({"--db", path, "import", "-"}, kCsv).status, 0);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
    // A server address is accepted as a place for the journal, and failing to open it gives the
    // same status as a file that cannot be opened.
    EXPECT_EQ(Journal({"--db", "postgresql://coach@host/club", "rank"}).status, 1);
}

}  // namespace

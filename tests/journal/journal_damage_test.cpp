/*
 * Imports a large generated club into a sound journal once, records what each reading command
 * prints from it, then repeats those commands on damaged copies, one copy for each kind of damage.
 * The suite's setup fills the shared folder, path and recorded answers, and the parameterized test
 * only reads them. Answers are matched to commands by position, so both loops must walk
 * ReadingCommands in the same order. After the readings an import is tried, and the copy is
 * compared with the bytes first written, which covers all the commands at once.
 */
#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "journal/journal.h"
#include "journal_cli_run.h"
#include "journal_support.h"
#include "support/damaged_journal.h"

// A damaged journal is never read as a shorter one: every command either
// says the file is damaged (status 1) or answers exactly as from the whole
// file, and none of them changes a byte of it.
namespace {

using strivola::journal::testing::CliRun;
using strivola::journal::testing::FileBytes;
using strivola::journal::testing::Folder;
using strivola::journal::testing::RunJournalCli;
using strivola::journal::testing::WriteFile;
using strivola::testing::JournalDamage;

// 600 athletes of 25 results each: every table and index spans several
// pages.
std::string ClubCsv()
{
    std::string csv = "athlete,sex,date,event,result\r\n";
    for (int a = 0; a < 600; ++a) {
        for (int k = 0; k < 25; ++k) {
            // Stays within 1050 to 1349, that is 10,50 to 13,49. For a = 7 and k = 3 it is 1050 +
            // 353 % 300 = 1103, written "11,03": the zero is added because 1103 % 100 is below 10.
            // The decimal comma is why the field is quoted.
            const int hundredths = 1050 + (a * 50 + k) % 300;
            // The day is k + 1, as k stays below 28, so the 25 dates of one athlete all differ and
            // no row repeats another. For k = 12 the month wraps to 01 and the day is 13.
            csv += "Спортсмен " + std::to_string(a) + " из клуба «Олимп»,men,2020-" +
                   (k % 12 < 9 ? "0" : "") + std::to_string(k % 12 + 1) + "-" +
                   (k % 28 < 9 ? "0" : "") + std::to_string(k % 28 + 1) + ",m1,\"" +
                   std::to_string(hundredths / 100) + "," + (hundredths % 100 < 10 ? "0" : "") +
                   std::to_string(hundredths % 100) + "\"\r\n";
        }
    }
    return csv;
}

// The athlete named here must be one that ClubCsv makes, with the same spelling, or that command
// would have no results to show.
const std::vector<std::vector<std::string>>& ReadingCommands()
{
    static const std::vector<std::vector<std::string>> commands = {
        {"export"},
        {"export", "--json"},
        {"rank"},
        {"rank", "--json"},
        {"athlete", "Спортсмен 150 из клуба «Олимп»", "--json"},
    };
    return commands;
}

std::string Shown(const std::vector<std::string>& words)
{
    std::string s;
    for (const std::string& w : words)
        s += (s.empty() ? "" : " ") + w;
    return s;
}

class JournalDamaged : public ::testing::TestWithParam<JournalDamage> {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new Folder;
        whole_ = folder_->Path("whole.sqlite");
        const CliRun made = RunJournalCli({"--db", whole_, "import", "-"}, ClubCsv());
        // The recorded answers mean something only if the whole import went in, so setup stops
        // here otherwise.
        ASSERT_EQ(made.status, 0) << made.err;
        for (const auto& words : ReadingCommands()) {
            std::vector<std::string> args = {"--db", whole_};
            args.insert(args.end(), words.begin(), words.end());
            answers_.push_back(RunJournalCli(args).out);
        }
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
        answers_.clear();
    }

    // Static, because GoogleTest makes a new fixture object for each parameter while the import is
    // done once for the suite. The folder is held by pointer so that it is made in setup and
    // deleted in teardown, not at program start and exit.
    static Folder* folder_;
    static std::string whole_;
    static std::vector<std::string> answers_;
};

Folder* JournalDamaged::folder_ = nullptr;
std::string JournalDamaged::whole_;
std::vector<std::string> JournalDamaged::answers_;

TEST_P(JournalDamaged, IsReadWholeOrRefusedAndNeverWritten)
{
    const JournalDamage& damage = GetParam();
    const QByteArray bytes =
        strivola::testing::DamagedJournal(QString::fromStdString(whole_), damage);
    ASSERT_FALSE(bytes.isEmpty()) << "no page of " << damage.table << " (sqlite3's dbstat)";
    // Each damage gets a file of its own name, so whole_ stays sound for the cases that follow.
    const std::string path = folder_->Path(std::string(damage.name) + ".sqlite");
    WriteFile(path, bytes.toStdString());
    // With its header zeroed the file can't be told for a journal at all, so the message differs
    // from that for damage further in.
    const std::string reason =
        damage.kind == JournalDamage::Kind::ZeroedHeader ? "это не файл журнала" : "файл повреждён";
    // A refusal may come after some rows are already printed. The last check works both ways: the
    // note on incomplete output must be there when something was printed, and must be absent when
    // nothing was.
    const auto expectRefused = [&](const CliRun& run, const std::string& what) {
        EXPECT_EQ(run.status, 1) << what << "\n" << run.err;
        EXPECT_NE(run.err.find("strivola-calc: журнал " + path + ": " + reason), std::string::npos)
            << what << "\n"
            << run.err;
        // What was written before the damage was met is said to be incomplete.
        EXPECT_EQ(run.err.find("вывод неполон") != std::string::npos, !run.out.empty())
            << what << "\n"
            << run.err;
    };
    for (std::size_t i = 0; i < ReadingCommands().size(); ++i) {
        const auto& words = ReadingCommands()[i];
        std::vector<std::string> args = {"--db", path};
        args.insert(args.end(), words.begin(), words.end());
        const CliRun run = RunJournalCli(args);
        // An export reads every row of both tables: it meets any damage to
        // them (an index it does not use may be left unread).
        const bool readsAll = words[0] == "export" && (damage.kind != JournalDamage::Kind::Page ||
                                                       damage.table == std::string("athlete") ||
                                                       damage.table == std::string("result"));
        // A status of 0 is accepted only where the damage may lie outside what the command reads,
        // and then the output must match the recorded answer exactly. With a damaged index page,
        // for example, an export may succeed, but with a damaged page of "result" it must be
        // refused.
        if (run.status == 0 && !readsAll)
            EXPECT_EQ(run.out, answers_[i]) << Shown(words) << ": a shorter journal";
        else
            expectRefused(run, Shown(words));
    }
    // An import refuses it before writing anything.
    const CliRun import = RunJournalCli({"--db", path, "import", "-"},
                                        "athlete,sex,date,event,result\r\nНовый,men,2024-01-01,m1,"
                                        "\"10,50\"\r\n");
    expectRefused(import, "import");
    EXPECT_TRUE(import.out.empty());
    EXPECT_EQ(FileBytes(path), bytes.toStdString());
    // SQLite keeps pending changes in these side files, where the byte comparison above would not
    // see them.
    for (const char* tail : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path + tail))) << tail;
}

// The damage's name serves both as the test name and as the file name of its copy, so it has to be
// unique.
INSTANTIATE_TEST_SUITE_P(Files, JournalDamaged,
                         ::testing::ValuesIn(strivola::testing::JournalDamages()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

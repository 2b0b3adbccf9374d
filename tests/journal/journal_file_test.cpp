#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "journal/journal.h"
#include "journal/store.h"
#include "journal_cli_run.h"
#include "journal_support.h"

// What a journal's file goes through on the disk: reading never writes, a
// refused command leaves nothing behind, read-only storage is read whole,
// and several programs may make a new journal at once.
namespace {

using strivola::journal::testing::CliRun;
using strivola::journal::testing::FileBytes;
using strivola::journal::testing::Folder;
using strivola::journal::testing::RunJournalCli;
using strivola::journal::testing::Sqlite3;
using strivola::journal::testing::WriteFile;

constexpr const char* kCsv =
    "athlete,sex,date,event,result\r\n"
    "Иванов,men,2024-05-01,m1,\"10,50\"\r\n"
    "Петрова,women,2024-05-02,w1,\"11,80\"\r\n";

bool Exists(const std::string& path)
{
    return QFileInfo::exists(QString::fromStdString(path));
}

// The names in a folder, sorted: what a command left there.
QStringList Names(const std::string& folder)
{
    return QDir(QString::fromStdString(folder))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                   QDir::Name);
}

// An import of that many athletes, a result each.
std::string ManyAthletes(int rows)
{
    std::string csv = "athlete,sex,date,event,result\r\n";
    for (int i = 0; i < rows; ++i)
        csv += "Спортсмен " + std::to_string(i) + ",men,2024-01-01,m1,\"10,50\"\r\n";
    return csv;
}

// A tmpfs of the test's own at a folder, unmounted at the end.
class Mount {
public:
    Mount(const std::string& folder, const char* size) : folder_(folder)
    {
        QDir().mkpath(QString::fromStdString(folder));
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, size) != 0)
            why_ = std::string("no tmpfs mount here: ") + std::strerror(errno);
    }
    ~Mount()
    {
        if (why_.empty())
            umount2(folder_.c_str(), MNT_DETACH);
    }
    const std::string& Missing() const { return why_; }
    bool ReadOnly()
    {
        return mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::string folder_, why_;
};

struct ReadCase {
    const char* name;
    const char* made;  // how the file is made before the look
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class JournalLook : public ::testing::TestWithParam<ReadCase> {};

// Every reading command on a file that is missing, empty, an empty SQLite
// database or a journal of a newer schema answers and leaves the folder
// exactly as it was: no journal made, no schema written, no write-ahead
// files left.
TEST_P(JournalLook, WritesNothing)
{
    Folder f;
    const std::string dir = f.Path("club");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir)));
    const std::string path = dir + "/j.sqlite";
    const std::string made = GetParam().made;
    if (made == "empty")
        WriteFile(path, "");
    else if (made == "sqlite")
        Sqlite3(path, "CREATE TABLE t (x); DROP TABLE t;");
    else if (made == "newer" || made == "journal") {
        ASSERT_EQ(RunJournalCli({"--db", path, "import", "-"}, kCsv).status, 0);
        if (made == "newer")
            Sqlite3(path, "PRAGMA user_version = 99");
    }
    const QStringList before = Names(dir);
    const std::string bytes = Exists(path) ? FileBytes(path) : "";
    for (const std::vector<std::string>& words : {std::vector<std::string>{"export"},
                                                  {"export", "--json"},
                                                  {"rank", "--json"},
                                                  {"athlete", "Иванов"}}) {
        std::vector<std::string> args = {"--db", path};
        args.insert(args.end(), words.begin(), words.end());
        const CliRun run = RunJournalCli(args);
        const bool stored = made == "newer" || made == "journal";
        // An athlete not in the journal has a status of its own.
        EXPECT_EQ(run.status, words[0] == "athlete" && !stored ? 5 : 0) << words[0] << run.err;
        if (words[0] == "rank") {
            EXPECT_EQ(run.out == "[]\n", !stored) << run.out;
        }
        EXPECT_EQ(Names(dir), before) << words[0];
        if (Exists(path)) {
            EXPECT_EQ(FileBytes(path), bytes) << words[0];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, JournalLook,
                         ::testing::Values(ReadCase{"Missing", "none"}, ReadCase{"Empty", "empty"},
                                           ReadCase{"EmptySqlite", "sqlite"},
                                           ReadCase{"Journal", "journal"},
                                           ReadCase{"NewerSchema", "newer"}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty file becomes a journal by its first change, and a refused
// change leaves it empty.
TEST(JournalFile, AnEmptyFileIsMadeAJournalByItsFirstChangeOnly)
{
    Folder f;
    const std::string path = f.Path("j.sqlite");
    WriteFile(path, "");
    EXPECT_EQ(RunJournalCli({"--db", path, "import", "-"},
                            "athlete,sex,date,event,result\r\nИ,men,2024-01-01,m1,abc\r\n")
                  .status,
              3);
    EXPECT_EQ(FileBytes(path), "");
    const CliRun made = RunJournalCli({"--db", path, "import", "-"}, kCsv);
    EXPECT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(Sqlite3(path, "PRAGMA journal_mode"), "wal");
    EXPECT_NE(RunJournalCli({"--db", path, "export"}).out.find("Петрова"), std::string::npos);
}

struct NotAFileCase {
    const char* name;
    std::string path;  // empty: a pipe or a folder made by the test
    const char* reason;
};

// A device, a pipe or a folder given as the journal is refused with its
// reason by every command, and nothing is made beside it.
TEST(JournalFile, ADeviceAPipeOrAFolderIsRefusedWithItsReason)
{
    Folder f;
    const std::string pipe = f.Path("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::vector<NotAFileCase> cases = {
        {"null", "/dev/null", "это устройство, а не файл"},
        {"zero", "/dev/zero", "это устройство, а не файл"},
        {"full", "/dev/full", "это устройство, а не файл"},
        {"pipe", pipe, "это канал, а не файл"},
        {"folder", f.Path(""), "это папка, а не файл"},
    };
    for (const NotAFileCase& c : cases) {
        if (!Exists(c.path))
            continue;
        for (const std::vector<std::string>& words :
             {std::vector<std::string>{"rank"}, {"export"}, {"import", "-"}}) {
            std::vector<std::string> args = {"--db", c.path};
            args.insert(args.end(), words.begin(), words.end());
            const CliRun run = RunJournalCli(args, kCsv);
            EXPECT_EQ(run.status, 1) << c.name << " " << words[0];
            EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.name << ": " << run.err;
        }
        for (const char* tail : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(Exists(c.path + tail)) << c.name << tail;
    }
}

// --db is a path whatever it looks like: never an SQLite URI.
TEST(JournalFile, ADbThatLooksLikeAnSqliteUriIsAPath)
{
    Folder f;
    const QString was = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(f.Path(""))));
    for (const std::string name : {"file:NAME", "file:x?mode=memory"}) {
        const CliRun import = RunJournalCli({"--db", name, "import", "-"}, kCsv);
        EXPECT_EQ(import.status, 0) << import.err;
        EXPECT_TRUE(Exists(f.Path(name))) << name;
        const CliRun look = RunJournalCli({"--db", name, "export"});
        EXPECT_NE(look.out.find("Петрова"), std::string::npos) << name << look.out;
    }
    EXPECT_FALSE(Exists(f.Path("NAME")));
    EXPECT_FALSE(Exists(f.Path("x")));
    QDir::setCurrent(was);
}

// A refused import makes neither the journal nor its folders, in the
// default place as with --db; only the default place's folder is made,
// and a --db in a missing folder says so.
TEST(JournalFile, ARefusedImportLeavesNothingBehind)
{
    Folder f;
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(f.Path("data")));
    const std::string bad = "athlete,sex,date,event,result\r\nИ,men,2024-01-01,m1,abc\r\n";
    // Two rows that fit two namesakes made by the import itself.
    const std::string namesakes =
        "athlete,sex,birth_year,date,event,result\r\n"
        "И,men,1990,2024-01-01,m1,\"10,50\"\r\nИ,men,1991,2024-01-01,m1,\"10,60\"\r\n"
        "И,men,,2024-01-02,m1,\"10,70\"\r\n";
    for (const std::vector<std::string>& db :
         {std::vector<std::string>{}, {"--db", f.Path("mine.sqlite")}}) {
        std::vector<std::string> args = db;
        args.insert(args.end(), {"import", "-"});
        EXPECT_EQ(RunJournalCli(args, bad).status, 3);
        EXPECT_EQ(RunJournalCli(args, namesakes).status, 3);
        args.back() = f.Path("missing.csv");
        const CliRun missing = RunJournalCli(args);
        EXPECT_EQ(missing.status, 1);
        EXPECT_NE(missing.err.find("missing.csv"), std::string::npos) << missing.err;
        // Only a header: nothing to add, nothing made.
        args.back() = "-";
        EXPECT_EQ(RunJournalCli(args, "athlete,sex,date,event,result\r\n").status, 0);
    }
    EXPECT_EQ(Names(f.Path("")), QStringList());
    const CliRun made = RunJournalCli({"import", "-"}, kCsv);
    EXPECT_EQ(made.status, 0) << made.err;
    EXPECT_TRUE(Exists(f.Path("data/strivola/journal.sqlite")));
    const CliRun look = RunJournalCli({"--db", f.Path("none/j.sqlite"), "rank"});
    EXPECT_EQ(look.status, 1);
    EXPECT_NE(look.err.find("нет такой папки"), std::string::npos) << look.err;
    const CliRun import = RunJournalCli({"--db", f.Path("none/j.sqlite"), "import", "-"}, kCsv);
    EXPECT_EQ(import.status, 1);
    EXPECT_NE(import.err.find("нет такой папки"), std::string::npos) << import.err;
    EXPECT_FALSE(Exists(f.Path("none")));
    if (old.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", old);
}

// An import of nothing new leaves the file byte for byte as it was.
TEST(JournalFile, AnImportThatAddsNothingLeavesTheFileAsItWas)
{
    Folder f;
    const std::string path = f.Path("j.sqlite");
    ASSERT_EQ(RunJournalCli({"--db", path, "import", "-"}, kCsv).status, 0);
    const std::string before = FileBytes(path);
    const CliRun again = RunJournalCli({"--db", path, "import", "-"}, kCsv);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("импортировано результатов: 0"), std::string::npos) << again.out;
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(Names(f.Path("")), QStringList{"j.sqlite"});
}

// A disk too small for the journal: the message, and no file of any kind
// left on it.
TEST(JournalFile, ACreationThatFailsOnAFullDiskLeavesNoFile)
{
    Folder f;
    const std::string disk = f.Path("disk");
    Mount tiny(disk, "size=48k");
    if (!tiny.Missing().empty())
        GTEST_SKIP() << tiny.Missing();
    const std::string csv = ManyAthletes(3000);
    const CliRun run = RunJournalCli({"--db", disk + "/j.sqlite", "import", "-"}, csv);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("нет места на диске"), std::string::npos) << run.err;
    EXPECT_EQ(Names(disk), QStringList());
}

// A new journal's import on a disk with room for its log but not for the
// log and the file together: the file its name gets must hold all that was
// reported imported, never the torn half the log's last write left; a
// refusal leaves nothing on the disk. (Sizes on both sides of that room.)
TEST(JournalFile, ANewJournalWhoseLogCannotBeWrittenBackIsNeverPlaced)
{
    Folder f;
    const std::string disk = f.Path("disk");
    Mount small(disk, "size=1m");
    if (!small.Missing().empty())
        GTEST_SKIP() << small.Missing();
    const std::string path = disk + "/j.sqlite";
    for (const int rows : {1000, 2000, 3000, 4000}) {
        const CliRun run = RunJournalCli({"--db", path, "import", "-"}, ManyAthletes(rows));
        if (run.status == 0) {
            const CliRun all = RunJournalCli({"--db", path, "export"});
            EXPECT_EQ(all.status, 0) << rows << ": " << all.err;
            EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), rows + 1) << rows;
            EXPECT_EQ(Names(disk), QStringList{"j.sqlite"}) << rows;
        } else {
            EXPECT_EQ(run.status, 1) << rows;
            EXPECT_NE(run.err.find("нет места на диске"), std::string::npos) << rows << run.err;
            EXPECT_EQ(Names(disk), QStringList()) << rows;
        }
        for (const QString& name : Names(disk))
            QFile::remove(QString::fromStdString(disk + "/") + name);
    }
}

// A journal on storage mounted read-only is read whole; a change says why
// it cannot be made, and the file stays as it was.
TEST(JournalFile, AJournalOnReadOnlyStorageIsReadWhole)
{
    Folder f;
    const std::string disk = f.Path("disk");
    Mount storage(disk, "size=1m");
    if (!storage.Missing().empty())
        GTEST_SKIP() << storage.Missing();
    const std::string path = disk + "/j.sqlite";
    ASSERT_EQ(RunJournalCli({"--db", path, "import", "-"}, kCsv).status, 0);
    const std::vector<std::vector<std::string>> looks = {
        {"export"}, {"rank", "--json"}, {"athlete", "Петрова", "--json"}};
    std::vector<std::string> answers;
    for (const auto& words : looks) {
        std::vector<std::string> args = {"--db", path};
        args.insert(args.end(), words.begin(), words.end());
        answers.push_back(RunJournalCli(args).out);
    }
    ASSERT_TRUE(storage.ReadOnly()) << std::strerror(errno);
    const std::string bytes = FileBytes(path);
    for (std::size_t i = 0; i < looks.size(); ++i) {
        std::vector<std::string> args = {"--db", path};
        args.insert(args.end(), looks[i].begin(), looks[i].end());
        const CliRun run = RunJournalCli(args);
        EXPECT_EQ(run.status, 0) << looks[i][0] << ": " << run.err;
        EXPECT_EQ(run.out, answers[i]) << looks[i][0];
        EXPECT_EQ(run.err, "") << looks[i][0];
    }
    const CliRun change =
        RunJournalCli({"--db", path, "import", "-"},
                      "athlete,sex,date,event,result\r\nНовый,men,2024-01-01,m1,\"10,50\"\r\n");
    EXPECT_EQ(change.status, 1);
    EXPECT_NE(change.err.find("диск доступен только для чтения"), std::string::npos) << change.err;
    const CliRun fresh = RunJournalCli({"--db", disk + "/new.sqlite", "import", "-"}, kCsv);
    EXPECT_NE(fresh.err.find("диск доступен только для чтения"), std::string::npos) << fresh.err;
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(Names(disk), QStringList{"j.sqlite"});
    // In English too.
    QProcess english;
    english.start(QStringLiteral(STRIVOLA_CALC),
                  {"--lang", "en", "journal", "--db", QString::fromStdString(path), "import",
                   QString::fromStdString(f.Path("none.csv"))});
    ASSERT_TRUE(english.waitForFinished(30000));
    WriteFile(f.Path("none.csv"), kCsv);
    english.start(QStringLiteral(STRIVOLA_CALC),
                  {"--lang", "en", "journal", "--db", QString::fromStdString(path), "import",
                   QString::fromStdString(f.Path("none.csv"))});
    ASSERT_TRUE(english.waitForFinished(30000));
    EXPECT_EQ(english.exitCode(), 1);
    EXPECT_TRUE(english.readAllStandardError().contains("the disk is read-only"));
}

// A club's journal in a folder other users may read but not write: they
// read it whole, and a change says why it is refused.
TEST(JournalFile, AJournalInAFolderTheUserMayNotWriteIsReadWhole)
{
    Folder f;
    const std::string club = f.Path("club");
    const std::string path = club + "/j.sqlite";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(club)));
    ASSERT_EQ(RunJournalCli({"--db", path, "import", "-"}, kCsv).status, 0);
    const std::string answer = RunJournalCli({"--db", path, "export"}).out;
    ASSERT_EQ(chmod(f.Path("").c_str(), 0755), 0);
    ASSERT_EQ(chmod(club.c_str(), 0555), 0);
    // Root may write anywhere: the reader is then another user.
    const auto run = [&](const QStringList& words, const QByteArray& input = {}) {
        QStringList args = {"journal", "--db", QString::fromStdString(path)};
        args += words;
        QProcess p;
        if (geteuid() == 0)
            p.start("setpriv", QStringList{"--reuid=65534", "--regid=65534", "--clear-groups",
                                           QStringLiteral(STRIVOLA_CALC)} +
                                   args);
        else
            p.start(QStringLiteral(STRIVOLA_CALC), args);
        p.write(input);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(30000));
        return std::make_pair(p.exitCode(),
                              p.readAllStandardOutput() + "|" + p.readAllStandardError());
    };
    const std::string bytes = FileBytes(path);
    const auto [status, said] = run({"export"});
    if (geteuid() == 0 && said.contains("setpriv")) {
        chmod(club.c_str(), 0755);
        GTEST_SKIP() << "no other user to read as here: " << said.toStdString();
    }
    EXPECT_EQ(status, 0) << said.toStdString();
    EXPECT_EQ(said.toStdString(), answer + "|");
    const auto [changed, refusal] = run({"import", "-"}, kCsv);
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(refusal.contains("нет права записи в файл или его папку")) << refusal.toStdString();
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(Names(club), QStringList{"j.sqlite"});
    ASSERT_EQ(chmod(club.c_str(), 0755), 0);
}

// A program killed halfway through a change it had begun writing into the
// file leaves its rollback journal beside it; once that storage is
// read-only, the change that never was must not be read as made.
TEST(JournalFile, AnUnfinishedChangeOnReadOnlyStorageIsNeverRead)
{
    Folder f;
    const std::string disk = f.Path("disk");
    Mount storage(disk, "size=8m");
    if (!storage.Missing().empty())
        GTEST_SKIP() << storage.Missing();
    const std::string path = disk + "/j.sqlite";
    const std::string csv = ManyAthletes(3000);
    ASSERT_EQ(RunJournalCli({"--db", path, "import", "-"}, csv).status, 0);
    // A cache of two pages: the changed page goes to the file before the
    // scan's answer is printed; the kill comes after it.
    QProcess writer;
    writer.start(QStringLiteral("sqlite3"), {QString::fromStdString(path)});
    ASSERT_TRUE(writer.waitForStarted());
    writer.write(
        "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 2; BEGIN;"
        " UPDATE athlete SET note = 'несохранённое' WHERE name = 'Спортсмен 7';"
        " SELECT 'scanned', count(*) FROM result;\n");
    QByteArray said;
    while (!said.contains("scanned") && writer.waitForReadyRead(30000))
        said += writer.readAllStandardOutput();
    ASSERT_TRUE(said.contains("scanned")) << writer.readAllStandardError().toStdString();
    writer.kill();
    writer.waitForFinished();
    ASSERT_GT(QFileInfo(QString::fromStdString(path + "-journal")).size(), 0);
    ASSERT_TRUE(storage.ReadOnly()) << std::strerror(errno);
    const CliRun look = RunJournalCli({"--db", path, "athlete", "Спортсмен 7"});
    EXPECT_EQ(look.out.find("несохранённое"), std::string::npos) << look.out;
    EXPECT_NE(look.status, 0) << look.out;
}

// Two imports and a ranking started together on a journal that is not
// there yet: both imports are stored whole, the ranking reads the journal
// as empty or as made, and nobody is told the journal is busy.
TEST(JournalFile, ProgramsStartedTogetherOnANewJournalAllSucceed)
{
    Folder f;
    const std::string a = f.Path("a.csv"), b = f.Path("b.csv");
    std::string csvA = "athlete,sex,date,event,result\r\n", csvB = csvA;
    for (int i = 0; i < 200; ++i) {
        csvA += "А" + std::to_string(i) + ",men,2024-01-01,m1,\"10,50\"\r\n";
        csvB += "Б" + std::to_string(i) + ",men,2024-01-02,m1,\"10,60\"\r\n";
    }
    WriteFile(a, csvA);
    WriteFile(b, csvB);
    for (int run = 0; run < 30; ++run) {
        const std::string path = f.Path("race" + std::to_string(run) + ".sqlite");
        const QString db = QString::fromStdString(path);
        QProcess first, second, look;
        first.start(QStringLiteral(STRIVOLA_CALC),
                    {"journal", "--db", db, "import", QString::fromStdString(a)});
        second.start(QStringLiteral(STRIVOLA_CALC),
                     {"journal", "--db", db, "import", QString::fromStdString(b)});
        look.start(QStringLiteral(STRIVOLA_CALC), {"journal", "--db", db, "rank", "--csv"});
        for (QProcess* p : {&first, &second, &look}) {
            ASSERT_TRUE(p->waitForFinished(30000));
            EXPECT_EQ(p->exitCode(), 0)
                << "run " << run << ": " << p->readAllStandardError().data();
        }
        const std::string ranked = look.readAllStandardOutput().toStdString();
        const auto lines = std::count(ranked.begin(), ranked.end(), '\n');
        EXPECT_TRUE(lines == 1 || lines == 201 || lines == 401) << "run " << run << ": " << lines;
        const std::string all = RunJournalCli({"--db", path, "export"}).out;
        EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 401) << "run " << run;
    }
}

struct CodeCase {
    int code;
    strivola::journal::Error::Kind kind;
    const char* message;
};

// SQLite's extended result codes are its primary codes with more said in
// the high bits: each gets the program's message of its primary code.
TEST(JournalFile, SqliteExtendedCodesGetTheProgramsMessages)
{
    using K = strivola::journal::Error::Kind;
    Folder f;
    const std::string path = f.Path("j.sqlite");
    ASSERT_EQ(RunJournalCli({"--db", path, "import", "-"}, kCsv).status, 0);
    strivola::journal::Store store(path, {});
    for (const CodeCase& c : std::vector<CodeCase>{
             {5, K::Busy, "журнал занят другой программой"},
             {261, K::Busy, "журнал занят другой программой"},  // BUSY_RECOVERY
             {517, K::Busy, "журнал занят другой программой"},  // BUSY_SNAPSHOT
             {262, K::Busy, "журнал занят другой программой"},  // LOCKED_SHAREDCACHE
             {11, K::Damaged, "файл повреждён"},                //
             {267, K::Damaged, "файл повреждён"},               // CORRUPT_VTAB
             {523, K::Damaged, "файл повреждён"},               // CORRUPT_SEQUENCE
             {779, K::Damaged, "файл повреждён"},               // CORRUPT_INDEX
             {13, K::Full, "нет места на диске"},               //
             {26, K::NotJournal, "это не файл журнала (не база SQLite)"},
             {8, K::Io, "нет права записи в файл или его папку"},
             {1032, K::Io, "нет права записи в файл или его папку"},  // READONLY_DBMOVED
             {1544, K::Io, "нет права записи в файл или его папку"},  // READONLY_DIRECTORY
             {14, K::Io, "файл не открывается (x)"},                  //
             {526, K::Io, "файл не открывается (x)"},                 // CANTOPEN_ISDIR
             {10, K::Io, "ошибка ввода-вывода (x)"},                  //
             {266, K::Io, "ошибка ввода-вывода (x)"},                 // IOERR_READ
             {522, K::Io, "ошибка ввода-вывода (x)"},                 // IOERR_SHORT_READ
             {4874, K::Io, "ошибка ввода-вывода (x)"},                // IOERR_LOCK
         }) {
        const strivola::journal::Error e = store.Fault(c.code, "x");
        EXPECT_EQ(e.What(), c.kind) << c.code;
        EXPECT_STREQ(e.what(), c.message) << c.code;
    }
}

}  // namespace

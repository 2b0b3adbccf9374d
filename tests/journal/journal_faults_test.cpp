#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "journal/journal.h"
#include "journal_support.h"

// The journal when things go wrong: the process killed in the middle of a
// change, a full disk, two writers at once.
namespace {

using namespace strivola::journal;
using strivola::journal::testing::Folder;
using strivola::journal::testing::ImportText;
using strivola::journal::testing::Sqlite3;
using strivola::journal::testing::WriteFile;

// rows distinct results for `athletes` athletes, named with prefix.
std::string Rows(int rows, const std::string& prefix, int athletes = 1000)
{
    std::string csv = "athlete,sex,date,event,result\r\n";
    for (int i = 0; i < rows; ++i) {
        const int day = i / athletes;
        csv += prefix + std::to_string(i % athletes) + ",men," +
               strivola::sheet::DateText({1900 + day / 336, 1 + day / 28 % 12, 1 + day % 28}) +
               ",m1,\"10,50\"\r\n";
    }
    return csv;
}

std::int64_t Count(const std::string& path)
{
    return std::stoll(Sqlite3(path, "SELECT count(*) FROM result"));
}

// A journal of 500 results at path, and a file of 200000 more to import.
void BigImportOnto500(const std::string& path, const std::string& big)
{
    WriteFile(big, Rows(200000, "Б"));
    Journal j = Journal::Open(path);
    ASSERT_TRUE(ImportText(j, Rows(500, "А")).imported);
}

// strivola-calc started on an import of file into the journal at path.
void StartImport(QProcess& p, const std::string& path, const std::string& file)
{
    p.start(QStringLiteral(STRIVOLA_CALC), {"journal", "--db", QString::fromStdString(path),
                                            "import", QString::fromStdString(file)});
}

// strivola-calc started on an import, killed with SIGKILL after `after`.
TEST(JournalKill, AnImportKilledIsAllThereOrNotAtAll)
{
    Folder f;
    const std::string path = f.Path("j.sqlite");
    const std::string big = f.Path("big.csv");
    ASSERT_NO_FATAL_FAILURE(BigImportOnto500(path, big));
    std::int64_t expected = 500;
    int killed = 0;
    for (const int ms : {30, 120, 250, 400, 600}) {
        QProcess p;
        StartImport(p, path, big);
        ASSERT_TRUE(p.waitForStarted());
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
        p.waitForFinished();
        killed += p.exitStatus() == QProcess::CrashExit;
        EXPECT_EQ(Sqlite3(path, "PRAGMA integrity_check"), "ok") << ms << " ms";
        const std::int64_t n = Count(path);
        // Everything before is there, and the import whole or not at all.
        EXPECT_TRUE(n == expected || n == expected + 200000) << n << " after " << ms << " ms";
        if (n != expected)
            break;  // the import went through: the next ones would all skip
    }
    EXPECT_GT(killed, 0) << "no kill landed in the middle of an import";
    // Nothing of a killed import is in the way of the next one.
    QProcess p;
    StartImport(p, path, big);
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(Count(path), 500 + 200000);
}

// Killed while its commit writes the write-ahead log, the moment a torn
// write would show: the journal is as before or has all of the import.
TEST(JournalKill, AnImportKilledWhileItsCommitIsWrittenIsAllThereOrNotAtAll)
{
    Folder f;
    const std::string path = f.Path("j.sqlite");
    const std::string big = f.Path("big.csv");
    ASSERT_NO_FATAL_FAILURE(BigImportOnto500(path, big));
    const QString wal = QString::fromStdString(path + "-wal");
    QProcess p;
    StartImport(p, path, big);
    ASSERT_TRUE(p.waitForStarted());
    bool caught = false;
    while (p.state() == QProcess::Running && !caught) {
        caught = QFileInfo(wal).size() > (4 << 20);
        if (!caught)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    p.waitForFinished();
    EXPECT_EQ(Sqlite3(path, "PRAGMA integrity_check"), "ok");
    const std::int64_t n = Count(path);
    EXPECT_TRUE(n == 500 || n == 500 + 200000) << n;
    if (!caught)
        GTEST_SKIP() << "the import ended before its log was seen growing";
}

// A process adding results one change at a time, killed: every change it
// reported done is there.
TEST(JournalKill, EditsKilledLoseNothingAcknowledged)
{
    Folder f;
    const std::string path = f.Path("j.sqlite");
    {
        Journal::Open(path).AddAthlete({0, "Иванов", strivola::model::Sex::Men, {}, "", ""});
    }
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(acks[0]);
        Journal j = Journal::Open(path);
        const std::int64_t id = j.Athletes().front().id;
        for (int i = 0;; ++i) {
            const JournalDate d{2000 + i / 336, 1 + i / 28 % 12, 1 + i % 28};
            if (!j.AddResult(id, {d, {strivola::sheet::Grid::Men, 1, 0}, "10,50", ""}).result)
                _exit(2);
            if (write(acks[1], &i, sizeof i) != sizeof i)
                _exit(3);
        }
    }
    close(acks[1]);
    int last = -1, got = 0;
    while (got < 200 && read(acks[0], &last, sizeof last) == sizeof last)
        ++got;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // What was written to the pipe before the kill is read after it.
    while (read(acks[0], &last, sizeof last) == sizeof last)
        ++got;
    close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Sqlite3(path, "PRAGMA integrity_check"), "ok");
    const std::int64_t n = Count(path);
    // Each acknowledged change is there; at most the one under way besides.
    EXPECT_GE(n, got);
    EXPECT_LE(n, got + 1);
}

// A small disk of its own, where the system lets the test mount one.
class JournalFullDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = folder_.Path("disk");
        ASSERT_EQ(mkdir(dir_.c_str(), 0700), 0);
        if (mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=1m") != 0)
            GTEST_SKIP() << "no tmpfs mount here: " << std::strerror(errno);
        mounted_ = true;
    }
    void TearDown() override
    {
        if (mounted_)
            umount2(dir_.c_str(), MNT_DETACH);
    }
    Folder folder_;
    std::string dir_;
    bool mounted_ = false;
};

TEST_F(JournalFullDisk, AnImportThatFillsTheDiskLeavesTheJournalAsItWas)
{
    const std::string path = dir_ + "/j.sqlite";
    Journal j = Journal::Open(path);
    ASSERT_TRUE(ImportText(j, Rows(200, "А")).imported);
    const std::string before = strivola::journal::testing::Dump(j);
    try {
        ImportText(j, Rows(40000, "Б"));
        ADD_FAILURE() << "40,000 rows fit into a megabyte";
    } catch (const Error& e) {
        EXPECT_EQ(e.What(), Error::Kind::Full) << e.what();
        EXPECT_STREQ(e.what(), "нет места на диске");
    }
    // Still usable: it reads as before and takes a small change.
    EXPECT_EQ(strivola::journal::testing::Dump(j), before);
    EXPECT_GT(j.AddAthlete({0, "Петров", strivola::model::Sex::Men, {}, "", ""}).id, 0);
    EXPECT_EQ(Sqlite3(path, "PRAGMA integrity_check"), "ok");
}

// Two imports at once into one journal: both finish (the second waits for
// the first), or one says the journal is busy; what was reported imported
// is there and nothing else.
TEST(JournalWriters, TwoImportsAtOnceLoseNothing)
{
    Folder f;
    const std::string path = f.Path("j.sqlite");
    const std::string a = f.Path("a.csv"), b = f.Path("b.csv");
    WriteFile(a, Rows(60000, "А"));
    WriteFile(b, Rows(60000, "Б"));
    QProcess pa, pb;
    for (auto [p, file] : {std::pair{&pa, a}, std::pair{&pb, b}})
        StartImport(*p, path, file);
    ASSERT_TRUE(pa.waitForFinished(60000));
    ASSERT_TRUE(pb.waitForFinished(60000));
    std::int64_t expected = 0;
    for (QProcess* p : {&pa, &pb}) {
        const QString err = QString::fromUtf8(p->readAllStandardError());
        if (p->exitCode() == 0)
            expected += 60000;
        else
            EXPECT_TRUE(p->exitCode() == 1 && err.contains("занят")) << err.toStdString();
    }
    EXPECT_GT(expected, 0);
    EXPECT_EQ(Count(path), expected);
    EXPECT_EQ(Sqlite3(path, "PRAGMA integrity_check"), "ok");
}

}  // namespace

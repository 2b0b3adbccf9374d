#include <QSqlDatabase>
#include <QSqlQuery>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "journal/journal.h"
#include "journal/schema.h"
#include "journal/store.h"
#include "journal_support.h"

namespace {

using namespace strivola::journal;
using strivola::journal::testing::FileBytes;
using strivola::journal::testing::Folder;
using strivola::journal::testing::ImportText;
using strivola::journal::testing::Sqlite3;
using strivola::journal::testing::WriteFile;

// The kind of Error that opening throws. If nothing is thrown, the test is marked failed but goes
// on, and Usage is returned only to have a value; no caller here expects it.
Error::Kind OpenFault(const std::string& path, const OpenOptions& options = {})
{
    try {
        Journal::Open(path, options);
    } catch (const Error& e) {
        return e.What();
    }
    ADD_FAILURE() << "opened " << path;
    return Error::Kind::Usage;
}

// One refused file. The name becomes the end of the test's name, so it must be unique and hold
// only letters, digits or underscores.
struct BadFile {
    const char* name;
    std::string bytes;
    Error::Kind kind;
};

// GoogleTest finds this by the argument's type and prints the name in place of the struct's raw
// bytes.
void PrintTo(const BadFile& c, std::ostream* os)
{
    *os << c.name;
}

class JournalBadFile : public ::testing::TestWithParam<BadFile> {};

// A file that is no journal is named as such and never written to.
TEST_P(JournalBadFile, IsRefusedAndLeftAsItWas)
{
    Folder f;
    const std::string path = f.Path("j.sqlite");
    WriteFile(path, GetParam().bytes);
    // Taken before the attempt, so the later comparison holds whatever connections exist already.
    const QStringList connections = QSqlDatabase::connectionNames();
    EXPECT_EQ(OpenFault(path), GetParam().kind);
    EXPECT_EQ(FileBytes(path), GetParam().bytes);
    // Nothing is left open by the refusal, which a retry would meet again.
    EXPECT_EQ(QSqlDatabase::connectionNames(), connections);
    // A -wal file beside it would show that the refused file had been put to use in WAL mode.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path + "-wal")));
}

// SQLite's header string is 16 bytes with its closing zero; the last case has only the 15 before
// it. The zeros are built with a length, as a literal would end at its first zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, JournalBadFile,
    ::testing::Values(BadFile{"Text", "athlete,sex\r\nИванов,men\r\n", Error::Kind::NotJournal},
                      BadFile{"Zeros", std::string(8192, '\0'), Error::Kind::NotJournal},
                      BadFile{"CutSqliteHeader", "SQLite format 3", Error::Kind::NotJournal}),
    [](const auto& info) { return info.param.name; });

// This file is sound SQLite, so a look at the header string is not enough to refuse it.
TEST(JournalStore, AnotherProgramsDatabaseIsNotTakenForAJournal)
{
    Folder f;
    const std::string path = f.Path("other.sqlite");
    Sqlite3(path, "CREATE TABLE t (x); INSERT INTO t VALUES (1);");
    const std::string before = FileBytes(path);
    EXPECT_EQ(OpenFault(path), Error::Kind::NotJournal);
    EXPECT_EQ(FileBytes(path), before);
}

TEST(JournalStore, ADamagedJournalIsNamedSo)
{
    Folder f;
    const std::string path = f.Path("j.sqlite");
    {
        Journal j = Journal::Open(path);
        std::string csv = "athlete,sex,date,event,result\r\n";
        // Athletes A0 to A1999, one result each, make the file grow well past its first pages.
        for (int i = 0; i < 2000; ++i)
            csv.append(1, 'A').append(std::to_string(i)).append(",men,2024-01-01,m1,\"10,50\"\r\n");
        ASSERT_TRUE(ImportText(j, csv).imported);
    }
    // Moves every page into the main file and gives up the WAL; otherwise intact pages in the -wal
    // file could hide the garbage written below.
    Sqlite3(path, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode = DELETE;");
    // Garbage over every page but the first: the schema and the tables.
    std::string bytes = FileBytes(path);
    ASSERT_GT(bytes.size(), 8192u);
    // Starts at 4096, SQLite's default page size, so page one keeps the header that marks the file
    // as a journal. The bytes run 0, 7, 14 and so on, since 4096 * 7 is a multiple of 256.
    for (std::size_t i = 4096; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    WriteFile(path, bytes);
    bool refused = false;
    // Damage may show on opening or only on the first read, so both are tried and either may
    // throw.
    try {
        Journal j = Journal::Open(path);
        j.Rank();
    } catch (const Error& e) {
        refused = true;
        EXPECT_EQ(e.What(), Error::Kind::Damaged) << e.what();
    }
    EXPECT_TRUE(refused);
}

TEST(JournalStore, ANewJournalIsOfTheLatestVersionInWalModeWithForeignKeys)
{
    Folder f;
    const std::string path = f.Path("j.sqlite");
    {
        Journal j = Journal::Open(path);
        EXPECT_EQ(j.SchemaVersion(), kSchemaVersion);
        EXPECT_FALSE(j.ReadOnly());
        // Opening made nothing: the first change makes the file.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
        j.AddAthlete({0, "И", strivola::model::Sex::Men, {}, "", ""});
    }
    EXPECT_EQ(Sqlite3(path, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(Sqlite3(path, "PRAGMA user_version"), std::to_string(kSchemaVersion));
    // Foreign keys are the program's own connection's: a result of no
    // athlete is refused there.
    Journal j = Journal::Open(path);
    EXPECT_THROW(j.RestoreResult({7, 12345, {2024, 1, 1}, {}, "10,00", 10, 1, 1, ""}), Error);
}

TEST(JournalStore, AJournalOfEveryEarlierVersionIsMigrated)
{
    // What a new import of the same rows makes, levels and all.
    Folder g;
    Journal fresh = Journal::Open(g.Path("new.sqlite"));
    ASSERT_TRUE(ImportText(fresh,
                           "athlete,sex,date,event,result\r\n"
                           "Иванов,men,2024-05-01,m1,\"10,50\"\r\n"
                           "Иванов,men,2024-05-02,m13,\"7,80\"\r\n"
                           "Анна,women,2024-05-01,d1500,\"4.20,00\"\r\n")
                    .imported);
    for (int version = 1; version < kSchemaVersion; ++version) {
        Folder f;
        const std::string path = f.Path("old.sqlite");
        // The journal a program of that version made, with its rows.
        std::string sql;
        for (const std::string& s : SchemaStatements(SqliteDialect(), version))
            sql += s + ";\n";
        sql +=
            "INSERT INTO athlete (id, name, sex) VALUES (1, 'Иванов', 'men'), (2, 'Анна', "
            "'women');\n"
            "INSERT INTO result (athlete_id, held_on, event, result, value) VALUES"
            " (1, '2024-05-01', 'm1', '10,50', 10.5), (1, '2024-05-02', 'm13', '7,80', 7.8),"
            " (2, '2024-05-01', 'd1500', '4.20,00', 260);\n";
        // From version 2 on, a program stored the levels beside the results.
        if (version >= 2) {
            for (const Athlete& a : fresh.Athletes()) {
                for (const Result& r : fresh.Results(a.id)) {
                    char line[256];
                    std::snprintf(line, sizeof line,
                                  "UPDATE result SET level = %.17g, level_men = %.17g"
                                  " WHERE event = '%s' AND held_on = '%s';\n",
                                  r.level, r.levelMen, strivola::sheet::EventId(r.event).c_str(),
                                  strivola::sheet::DateText(r.date).c_str());
                    sql += line;
                }
            }
        }
        sql += "PRAGMA application_id = " + std::to_string(kJournalApplicationId) +
               "; PRAGMA user_version = " + std::to_string(version) + ";";
        Sqlite3(path, sql);
        ASSERT_EQ(Sqlite3(path, "PRAGMA user_version"), std::to_string(version));
        const std::string bytes = FileBytes(path);
        Journal j = Journal::Open(path);
        EXPECT_EQ(j.SchemaVersion(), kSchemaVersion);
        // Every migrated level is the one a new import works out.
        EXPECT_EQ(strivola::journal::testing::Dump(j), strivola::journal::testing::Dump(fresh))
            << "from version " << version;
        // Read without a byte written; the first change migrates the file.
        EXPECT_EQ(FileBytes(path), bytes) << "from version " << version;
        const Athlete added = j.AddAthlete({0, "Новый", strivola::model::Sex::Men, {}, "", ""});
        EXPECT_EQ(Sqlite3(path, "PRAGMA user_version"), std::to_string(kSchemaVersion));
        j.DeleteAthlete(added.id);
        Journal again = Journal::Open(path);
        EXPECT_EQ(strivola::journal::testing::Dump(again), strivola::journal::testing::Dump(fresh))
            << "from version " << version;
    }
}

// A first change that begins and is then refused (a mark that is no mark,
// an athlete gone) leaves a file of no journal yet or of an older schema
// as it was, and the journal reads on as before: the schema its
// transaction made is rolled back with it, so reading goes on from the
// journal the file reads as.
TEST(JournalStore, ARefusedFirstChangeLeavesTheJournalReadableAsBefore)
{
    for (const int version : {0, kSchemaVersion - 1}) {
        Folder f;
        const std::string path = f.Path("j.sqlite");
        if (version == 0) {
            WriteFile(path, "");
        } else {
            std::string sql;
            for (const std::string& st : SchemaStatements(SqliteDialect(), version))
                sql += st + ";\n";
            sql +=
                "INSERT INTO athlete (id, name, sex) VALUES (1, 'Иванов', 'men');\n"
                "PRAGMA application_id = " +
                std::to_string(kJournalApplicationId) +
                "; PRAGMA user_version = " + std::to_string(version) + ";";
            Sqlite3(path, sql);
        }
        const std::string bytes = FileBytes(path);
        Journal j = Journal::Open(path);
        const std::string before = strivola::journal::testing::Dump(j);
        const strivola::journal::ResultFields typo{{2024, 5, 1}, {}, "не время", "", 0};
        if (version == 0)
            EXPECT_THROW(j.AddResult(1, typo), Error);
        else
            EXPECT_FALSE(j.AddResult(1, typo).message.empty());
        EXPECT_EQ(FileBytes(path), bytes) << "version " << version;
        std::string after;
        EXPECT_NO_THROW(after = strivola::journal::testing::Dump(j)) << "version " << version;
        EXPECT_EQ(after, before) << "version " << version;
        // And the next change is made whole.
        EXPECT_GT(j.AddAthlete({0, "Новый", strivola::model::Sex::Men, {}, "", ""}).id, 0);
        EXPECT_EQ(Sqlite3(path, "PRAGMA user_version"), std::to_string(kSchemaVersion));
    }
}

// A journal of this version made before the index of results by level:
// read as it is (a look writes nothing), ranked the same, and given the
// index by the first program that opens it to write, which leaves its
// version as it was so that older programs still write to it.
TEST(JournalStore, AJournalWithoutTheRankingIndexRanksTheSameAndAWriterAddsIt)
{
    Folder f;
    const std::string path = f.Path("old.sqlite");
    std::string sql;
    for (const std::string& s : SchemaStatements(SqliteDialect(), kSchemaVersion))
        sql += s + ";\n";
    sql +=
        "INSERT INTO athlete (id, name, sex) VALUES (1, 'Б', 'men'), (2, 'А', 'men'),"
        " (3, 'В', 'men');\n"
        "INSERT INTO result (athlete_id, held_on, event, result, value, level, level_men) VALUES"
        " (1, '2024-05-02', 'm1', '10,50', 10.5, 100, 100),"
        " (1, '2024-05-01', 'm1', '10,60', 10.6, 100, 100),"
        " (2, '2024-05-01', 'm1', '10,40', 10.4, 100, 100),"
        " (3, '2024-05-01', 'm1', '11,00', 11, 90, 90);\n"
        "PRAGMA application_id = " +
        std::to_string(kJournalApplicationId) +
        "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
    Sqlite3(path, sql);
    const auto index = [&] {
        return Sqlite3(path, "SELECT count(*) FROM sqlite_master WHERE name = 'result_best'");
    };
    const auto shown = [](const std::vector<RankRow>& rows) {
        std::string out;
        for (const RankRow& r : rows)
            out += std::to_string(r.place) + " " + r.name + " " + r.text + " " +
                   strivola::sheet::DateText(r.date) + "\n";
        return out;
    };
    const std::string expected =
        "1 А 10,40 2024-05-01\n1 Б 10,60 2024-05-01\n3 В 11,00 2024-05-01\n";
    const std::string bytes = FileBytes(path);
    {
        OpenOptions look;
        look.readOnly = true;
        EXPECT_EQ(shown(Journal::Open(path, look).Rank()), expected);
    }
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(index(), "0");
    {
        // Opening reads only; the first change adds the index.
        Journal j = Journal::Open(path);
        EXPECT_EQ(index(), "0");
        EXPECT_EQ(shown(j.Rank()), expected);
        j.AddAthlete({0, "Г", strivola::model::Sex::Men, {}, "", ""});
        EXPECT_EQ(index(), "1");
        EXPECT_EQ(shown(j.Rank()), expected);
    }
    EXPECT_EQ(Sqlite3(path, "PRAGMA user_version"), std::to_string(kSchemaVersion));
}

// The first import into a journal makes the index of results by level at
// its end; one refused leaves the journal with its index as it was.
TEST(JournalStore, AnImportIntoAnEmptyJournalLeavesItsRankingIndex)
{
    Folder f;
    const std::string path = f.Path("j.sqlite");
    const auto index = [&] {
        return Sqlite3(path, "SELECT count(*) FROM sqlite_master WHERE name = 'result_best'");
    };
    Journal j = Journal::Open(path);
    // A journal with an athlete and no result yet.
    j.AddAthlete({0, "Сидоров", strivola::model::Sex::Men, {}, "", ""});
    EXPECT_EQ(index(), "1");
    EXPECT_FALSE(ImportText(j,
                            "athlete,sex,date,event,result\r\n"
                            "Иванов,men,2024-05-01,m1,\"10,50\"\r\n"
                            "Петров,men,2024-05-01,m1,x\r\n")
                     .imported);
    EXPECT_EQ(index(), "1");
    ASSERT_TRUE(ImportText(j,
                           "athlete,sex,date,event,result\r\n"
                           "Иванов,men,2024-05-01,m1,\"10,50\"\r\n"
                           "Петров,men,2024-05-01,m1,\"10,40\"\r\n")
                    .imported);
    EXPECT_EQ(index(), "1");
    EXPECT_EQ(Sqlite3(path, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(j.Rank().front().name, "Петров");
}

TEST(JournalStore, ANewerSchemaOpensReadOnlyAndIsNotChanged)
{
    Folder f;
    const std::string path = f.Path("j.sqlite");
    {
        Journal j = Journal::Open(path);
        ASSERT_TRUE(j.AddAthlete({0, "Иванов", strivola::model::Sex::Men, {}, "", ""}).id);
    }
    // One version past the newest known. The checkpoint puts everything into the main file, so the
    // bytes taken next are the whole journal.
    Sqlite3(path, "PRAGMA user_version = " + std::to_string(kSchemaVersion + 1) +
                      "; PRAGMA wal_checkpoint(TRUNCATE);");
    const std::string before = FileBytes(path);
    {
        // The block closes this journal before the bytes are compared, so a write made on closing
        // would be noticed as well.
        Journal j = Journal::Open(path);
        EXPECT_TRUE(j.ReadOnly());
        // The reason is in Russian; the word looked for means "newer".
        EXPECT_NE(j.ReadOnlyReason().find("новее"), std::string::npos);
        EXPECT_EQ(j.Athletes().size(), 1u);
        try {
            j.AddAthlete({0, "Петров", strivola::model::Sex::Men, {}, "", ""});
            ADD_FAILURE() << "written";
        } catch (const Error& e) {
            EXPECT_EQ(e.What(), Error::Kind::ReadOnly);
        }
        // Only a header line: an import is refused even when it has no rows to add.
        EXPECT_THROW(ImportText(j, "athlete,sex,date,event,result\r\n"), Error);
    }
    EXPECT_EQ(FileBytes(path), before);
}

TEST(JournalStore, AMissingFileOpenedReadOnlyIsAnEmptyJournalAndMakesNoFile)
{
    Folder f;
    const std::string path = f.Path("j.sqlite");
    OpenOptions ro;
    ro.readOnly = true;
    Journal j = Journal::Open(path, ro);
    EXPECT_TRUE(j.Athletes().empty());
    EXPECT_TRUE(j.Rank().empty());
    EXPECT_THROW(j.AddAthlete({0, "И", strivola::model::Sex::Men, {}, "", ""}), Error);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

// A folder that cannot be written: a read-only file system of the test's
// own, where the system lets the test mount one (root writes anywhere else).
TEST(JournalStore, AReadOnlyFolderGivesAMessageAndNothingHalfWritten)
{
    Folder f;
    const std::string dir = f.Path("ro");
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "no tmpfs mount here: " << std::strerror(errno);
    const std::string path = dir + "/j.sqlite";
    {
        Journal j = Journal::Open(path);
        ASSERT_TRUE(
            ImportText(j, "athlete,sex,date,event,result\r\nИ,men,2024-01-01,m1,\"10,50\"\r\n")
                .imported);
    }
    ASSERT_EQ(mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=1m"), 0);
    const std::string before = FileBytes(path);
    // A new journal there reads as empty and cannot be made; the one there
    // is not changed.
    {
        Journal j = Journal::Open(dir + "/new.sqlite");
        EXPECT_TRUE(j.Athletes().empty());
        try {
            j.AddAthlete({0, "П", strivola::model::Sex::Men, {}, "", ""});
            ADD_FAILURE() << "made on a read-only file system";
        } catch (const Error& e) {
            EXPECT_EQ(e.What(), Error::Kind::ReadOnly);
            EXPECT_STREQ(e.what(), "диск доступен только для чтения");
        }
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir + "/new.sqlite")));
    try {
        Journal j = Journal::Open(path);
        j.AddAthlete({0, "П", strivola::model::Sex::Men, {}, "", ""});
        ADD_FAILURE() << "written on a read-only file system";
    } catch (const Error& e) {
        EXPECT_FALSE(std::string(e.what()).empty());
    }
    EXPECT_EQ(FileBytes(path), before);
    umount2(dir.c_str(), MNT_DETACH);
}

// Another program holds the write lock past the busy timeout: the change
// says the journal is busy and leaves nothing behind; once it lets go, the
// same change goes through.
TEST(JournalStore, AWriterBlockedPastTheBusyTimeoutSaysTheJournalIsBusy)
{
    Folder f;
    const std::string path = f.Path("j.sqlite");
    OpenOptions quick;
    // A short wait keeps the test quick, as the blocked change sits out the whole timeout.
    quick.busyMilliseconds = 50;
    Journal j = Journal::Open(path, quick);
    // A second connection in this process plays the other program; SQLite locks between
    // connections, not only between processes.
    auto other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
    {
        other.setDatabaseName(QString::fromStdString(path));
        ASSERT_TRUE(other.open());
        QSqlQuery hold(other);
        // Takes the write lock at once, without having to write anything.
        ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
        try {
            j.AddAthlete({0, "Иванов", strivola::model::Sex::Men, {}, "", ""});
            ADD_FAILURE() << "written while another held the lock";
        } catch (const Error& e) {
            EXPECT_EQ(e.What(), Error::Kind::Busy);
            EXPECT_STREQ(e.what(), "журнал занят другой программой");
        }
        ASSERT_TRUE(hold.exec(QStringLiteral("ROLLBACK")));
    }
    other.close();
    // Qt wants no handle or query left on a connection when it is removed: the block ended the
    // query, and this lets go of the last handle.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    EXPECT_TRUE(j.Athletes().empty());
    EXPECT_GT(j.AddAthlete({0, "Иванов", strivola::model::Sex::Men, {}, "", ""}).id, 0);
}

}  // namespace

// Making a new journal on purpose: the one write without a change asked of
// the journal. Nothing of worth is ever written over: a journal there (of
// any version) is opened as it is.
#include <gtest/gtest.h>
#include <string>

#include "journal/journal.h"
#include "journal/schema.h"
#include "journal/store.h"
#include "journal_support.h"

namespace {

using namespace strivola::journal;
using strivola::journal::testing::FileBytes;
using strivola::journal::testing::Folder;
using strivola::journal::testing::Sqlite3;
using strivola::journal::testing::WriteFile;

enum class There { Nothing, EmptyFile, Journal, OlderJournal };

struct Case {
    const char* name;
    There there;
    // What Create must report through its second argument; it also picks which half of the checks
    // the test body runs.
    bool existed;
};

class JournalCreate : public ::testing::TestWithParam<Case> {};

TEST_P(JournalCreate, MakesOnlyWhatIsNotAJournalYet)
{
    const Case& c = GetParam();
    Folder f;
    const std::string path = f.Path("club.sqlite");
    switch (c.there) {
        case There::Nothing:
            break;
        case There::EmptyFile:
            WriteFile(path, "");
            break;
        case There::Journal:
            Journal::Open(path).AddAthlete({0, "Иванов", Sex::Men, {}, "", ""});
            break;
        // Built from raw SQL, not through Journal, so that the file has the version 1 tables and
        // says version 1 in its own header.
        case There::OlderJournal: {
            std::string sql;
            for (const std::string& s : SchemaStatements(SqliteDialect(), 1))
                sql += s + ";\n";
            // The application id has to go in along with the version: both are plain header fields
            // that the schema statements alone are not relied on to set.
            sql +=
                "INSERT INTO athlete (id, name, sex) VALUES (1, 'Иванов', 'men');\n"
                "PRAGMA application_id = " +
                std::to_string(kJournalApplicationId) + "; PRAGMA user_version = 1;";
            Sqlite3(path, sql);
            break;
        }
    }
    // Read before Create runs, as there is nothing to compare with afterwards. With There::Nothing
    // no file exists yet, so nothing is read.
    const std::string before = c.existed ? FileBytes(path) : std::string();
    // Starts as the opposite of the expected answer, so a Create that never sets it fails. For
    // There::Nothing it goes in as true and must come back false.
    bool existed = !c.existed;
    Journal j = Journal::Create(path, &existed);
    EXPECT_EQ(existed, c.existed);
    if (c.existed) {
        EXPECT_EQ(FileBytes(path), before);  // opened, not written
        ASSERT_EQ(j.Athletes().size(), 1u);
        EXPECT_EQ(j.Athletes()[0].name, "Иванов");
    } else {
        // On the disk at once, of this program's version, and empty.
        EXPECT_EQ(Sqlite3(path, "PRAGMA user_version"), std::to_string(kSchemaVersion));
        EXPECT_TRUE(j.Athletes().empty());
        EXPECT_FALSE(j.ReadOnly());
        j.AddAthlete({0, "Петрова", Sex::Women, {}, "", ""});
        // Opened a second time while j is still open, so the athlete must already be stored and
        // not wait for j to close.
        EXPECT_EQ(Journal::Open(path).Athletes().size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, JournalCreate,
                         ::testing::Values(Case{"Nothing", There::Nothing, false},
                                           Case{"AnEmptyFile", There::EmptyFile, false},
                                           Case{"AJournal", There::Journal, true},
                                           Case{"AnOlderJournal", There::OlderJournal, true}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // The name becomes part of the test's name, where GoogleTest takes
                             // only letters and digits, and each must differ from the others.
                             return std::string(info.param.name);
                         });

TEST(JournalCreateRefusal, AServerOrAFolderIsNoFileToMake)
{
    Folder f;
    try {
        Journal::Create("postgresql://coach@localhost:5432/club");
        // FAIL returns from the test, so the two path checks below run only once the server
        // location has been refused.
        FAIL() << "a server's location was taken";
    } catch (const Error& e) {
        EXPECT_EQ(e.What(), Error::Kind::Usage);
    }
    EXPECT_THROW(Journal::Create(f.Path("")), Error);
    // The folder "nowhere" is not there, and Create must throw rather than make the missing
    // parent.
    EXPECT_THROW(Journal::Create(f.Path("nowhere/club.sqlite")), Error);
}

}  // namespace

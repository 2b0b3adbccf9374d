#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <thread>
#include <unistd.h>

#include "journal/journal.h"
#include "journal/schema.h"
#include "journal/server.h"
#include "journal/store.h"
#include "journal_support.h"
#include "lang/translation.h"
#include "sheet/limits.h"

// The journal on a PostgreSQL server and what differs there: its address,
// two users changing one record, a user who may only read, a wrong
// password, the server going away; and the texts that must come back as
// they went in on every store.
namespace {

using namespace strivola::journal;
using strivola::journal::testing::Place;
using strivola::journal::testing::ServerSql;
using strivola::journal::testing::StoreKind;
using strivola::model::Sex;
using strivola::sheet::Grid;

// ---- The address -----------------------------------------------------------

struct AddressCase {
    // Becomes the last part of the gtest name, so it may hold only letters, digits and underscores
    // and must differ from the other cases of the suite.
    const char* name;
    std::string location;
    // The expected parts in field order: host, port, database, user, password, then the remaining
    // query parameters as name and value pairs. A part missing from the location is an empty
    // string.
    ServerAddress address;
};

// gtest finds this by argument-dependent lookup and prints the case's name when a test fails;
// without it the struct would be dumped as raw bytes.
void PrintTo(const AddressCase& c, std::ostream* os)
{
    *os << c.name;
}

class ServerAddressParse : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ServerAddressParse, ReadsEveryPartDecoded)
{
    // The expected values are decoded, so this comparison fails if an escape is left in place or a
    // separator is taken for text.
    EXPECT_EQ(ParseServerLocation(GetParam().location), GetParam().address);
    // Written back without the password, it reads the same again.
    ServerAddress noPassword = GetParam().address;
    noPassword.password.clear();
    EXPECT_EQ(ParseServerLocation(ServerLocation(GetParam().address)), noPassword);
}

// The cases pin down the order of splitting and decoding. In u:p%40ss:w@h the first colon ends the
// user and %40 is decoded after the split, giving user u and password p@ss:w. In user=x%26y the
// escaped ampersand does not end the parameter, giving x&y. A query parameter wins over the same
// part before it: h:65535/d?port=1 yields port 1, which tries both ends of the port range at once.
// The parameters host, port and user move into their own fields, the others keep their order.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerAddressParse,
    ::testing::Values(
        AddressCase{"Full",
                    "postgresql://coach@db.club.ru:5433/journal",
                    {"db.club.ru", "5433", "journal", "coach", "", {}}},
        AddressCase{"ShortScheme", "postgres://coach@db/j", {"db", "", "j", "coach", "", {}}},
        AddressCase{"SocketInQuery",
                    "postgresql:///strivola?host=/run/postgresql",
                    {"/run/postgresql", "", "strivola", "", "", {}}},
        AddressCase{"SocketEncodedAsHost",
                    "postgresql://%2Fvar%2Frun%2Fpg/j",
                    {"/var/run/pg", "", "j", "", "", {}}},
        AddressCase{"PercentDecoded",
                    "postgresql://%D1%82%D1%80%D0%B5%D0%BD%D0%B5%D1%80@h/%D0%B1%20%27x",
                    {"h", "", "б 'x", "тренер", "", {}}},
        AddressCase{
            "PasswordKept", "postgresql://u:p%40ss:w@h/d", {"h", "", "d", "u", "p@ss:w", {}}},
        AddressCase{"Ipv6", "postgresql://u@[::1]:6000/d", {"::1", "6000", "d", "u", "", {}}},
        AddressCase{"PortLimits", "postgresql://h:65535/d?port=1", {"h", "1", "d", "", "", {}}},
        AddressCase{"OtherParameters",
                    "postgresql://h/d?sslmode=require&connect_timeout=3&user=x%26y",
                    {"h", "", "d", "x&y", "", {{"sslmode", "require"}, {"connect_timeout", "3"}}}},
        AddressCase{"Nothing", "postgresql://", {"", "", "", "", "", {}}}),
    [](const auto& info) { return info.param.name; });

TEST(ServerAddress, WhatIsNotAnAddressIsRefusedWithTheReason)
{
    // Ports 0 and 65536 lie just outside the range and 5x has a tail after the digit. %zz is not
    // hexadecimal, %0 is cut short and %00 decodes to a zero byte. The rest are a list of hosts, a
    // bracket never closed, a parameter without a value, an unknown parameter and a foreign
    // scheme.
    for (const char* bad : {"postgresql://h:0/d", "postgresql://h:65536/d", "postgresql://h:5x/d",
                            "postgresql://h/d%zz", "postgresql://h/d%0", "postgresql://h/a%00b",
                            "postgresql://h1,h2/d", "postgresql://[::1/d",
                            "postgresql://h/d?sslmode", "postgresql://h/d?Bad=1", "mysql://h/d"}) {
        try {
            ParseServerLocation(bad);
            ADD_FAILURE() << bad << " was read";
        } catch (const Error& e) {
            // The kind has to be Usage, which tells a mistyped address from a fault of the
            // connection. The prefix below is expected in Russian because no translation is loaded
            // in this test.
            EXPECT_EQ(e.What(), Error::Kind::Usage) << bad;
            EXPECT_TRUE(std::string(e.what()).starts_with("адрес сервера: ")) << e.what();
        }
    }
}

struct EnglishCase {
    std::string name;
    const char* location;
    std::string message;
};

class EnglishRefusal : public ::testing::TestWithParam<EnglishCase> {};

// The reason in the user's language, the part of the address it is in named
// in English too.
TEST_P(EnglishRefusal, SaysWhy)
{
    // Made before the parse so that the message comes out in English. Other tests here compare
    // Russian messages, so the effect has to end when this object goes out of scope.
    const strivola::lang::Translation english(strivola::lang::Language::English);
    // A translation that failed to load stops the test here, instead of showing up below as a
    // wrong wording.
    ASSERT_TRUE(english.loaded());
    try {
        ParseServerLocation(GetParam().location);
        ADD_FAILURE() << GetParam().location << " was read";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, EnglishRefusal,
    ::testing::Values(
        EnglishCase{"Port", "postgresql://h:65536/d",
                    "server address: port \"65536\" must be a number from 1 to 65535"},
        EnglishCase{"BrokenEscape", "postgresql://h/d%zz",
                    "server address: a broken %-escape in the database name"},
        EnglishCase{"NulByte", "postgresql://u%00@h/d",
                    "server address: a zero byte in the user name"},
        EnglishCase{"Scheme", "mysql://h/d", "server address: it must begin with postgresql://"},
        EnglishCase{"Parameter", "postgresql://h/d?Bad=1",
                    "server address: unknown parameter \"Bad\""}),
    [](const auto& info) { return info.param.name; });

TEST(ServerAddress, ThePasswordIsNeverShown)
{
    // However the parameter's name is spelt, libpq reads the password in it.
    const std::pair<const char*, const char*> cases[] = {
        {"postgresql://u:secret@h:5/d?a=1", "postgresql://u:***@h:5/d?a=1"},
        {"postgresql://h/d?sslmode=x&password=secret&b=2",
         "postgresql://h/d?sslmode=x&password=***&b=2"},
        {"postgresql://h/d?pass%77ord=secret", "postgresql://h/d?pass%77ord=***"},
        {"postgresql://h/d?%70assword=secret&b=2", "postgresql://h/d?%70assword=***&b=2"},
        {"postgresql://h/d?a=1&%70%61%73%73%77%6F%72%64=secret",
         "postgresql://h/d?a=1&%70%61%73%73%77%6F%72%64=***"},
        {"postgresql://h/d?PassWord=secret", "postgresql://h/d?PassWord=***"},
        {"postgresql://h/d?password=se=cret&x", "postgresql://h/d?password=***&x"},
        {"postgresql://h/d?passwords=1&password_x=2", "postgresql://h/d?passwords=1&password_x=2"},
        {"postgresql://u@h/d", "postgresql://u@h/d"},
        {"/home/u/journal.sqlite", "/home/u/journal.sqlite"},
    };
    for (const auto& [location, shown] : cases)
        EXPECT_EQ(ShownLocation(location), shown) << location;
    // The encoded names are the password's for libpq, as for this program.
    EXPECT_EQ(ParseServerLocation("postgresql://h/d?pass%77ord=secret").password, "secret");
    EXPECT_EQ(ParseServerLocation("postgresql://h/d?%70assword=secret").password, "secret");
    EXPECT_EQ(ServerLocation({"h", "", "d", "u", "secret", {}}), "postgresql://u@h/d");
}

// ---- On every store ----------------------------------------------------------

class JournalOnStores : public ::testing::TestWithParam<StoreKind> {
protected:
    // gtest builds a new fixture for each test and parameter, so every test starts with its own
    // Place of the kind under test.
    Place place{GetParam()};
    void SetUp() override { STRIVOLA_NEED_PLACE(place); }
};

// Names and notes that would break SQL built from text, and the longest
// text there is, go in and come back out byte for byte.
TEST_P(JournalOnStores, HostileTextsComeBackUnchanged)
{
    Journal j = place.Open();
    // Exactly at the limit, so it must be accepted; the next test goes one byte over and must be
    // refused.
    const std::string mebibyte(strivola::sheet::kMaxCellText, 'z');
    // Quotes, SQL comments, backslashes, placeholder marks of several styles, line ends, control
    // characters and a four-byte UTF-8 character. The fourth text holds a backslash, an x and two
    // zeros as plain characters, not a NUL byte, which would be refused.
    const std::vector<std::string> texts = {"O'Brien",
                                            "\"; DROP TABLE athlete; --",
                                            "'; DROP TABLE result; --",
                                            "\\'\\\\ \\x00",
                                            "?, $1, :name, %s",
                                            "строка\r\nвторая\tтретья",
                                            "😀\x01\x7F",
                                            mebibyte};
    std::vector<Athlete> added;
    for (const std::string& t : texts) {
        // The id passed in is 0; the one to use afterwards is in the returned Athlete. Each text
        // serves as name, group and note at once, so three columns are tried with every value.
        added.push_back(j.AddAthlete({0, t, Sex::Men, {}, t, t}));
        // Every result has the same date, event and value, which is no duplicate here because each
        // belongs to a different athlete.
        const ResultOutcome r =
            j.AddResult(added.back().id, {{2024, 1, 1}, {Grid::Men, 1, 0}, "10,50", t});
        ASSERT_TRUE(r.result) << r.message;
    }
    // A second Journal on the same place reads the texts back from the store, not from anything
    // the first object may hold.
    Journal again = place.Open();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto a = again.FindAthlete(added[i].id);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->name, texts[i]);
        EXPECT_EQ(a->group, texts[i]);
        EXPECT_EQ(a->note, texts[i]);
        ASSERT_EQ(again.Results(a->id).size(), 1u);
        EXPECT_EQ(again.Results(a->id)[0].note, texts[i]);
        // Here the text is a search condition rather than a stored value, so it must also match
        // itself exactly, and match nobody else.
        EXPECT_EQ(again.AthletesNamed(texts[i]).size(), 1u) << i;
    }
    // The counts show that no text was run as SQL: all eight athletes remain, and the eight
    // different groups have not merged.
    EXPECT_EQ(again.Athletes().size(), texts.size());
    EXPECT_EQ(again.Groups().size(), texts.size());
}

// The same texts through an import, which a server takes by COPY: what its
// text format escapes (a backslash, a tab, a line break, its null marker
// \N and end marker \.) comes back as it was; results of one day keep the
// file's order.
TEST_P(JournalOnStores, HostileTextsImportedComeBackUnchanged)
{
    Journal j = place.Open();
    const std::vector<std::string> texts = {"\\N",       "\\.",      "\\",          "a\\tb\\nc",
                                            "tab\there", "cr\rlf\n", "\r\n\\.\r\n", "O'Brien\t\\",
                                            "😀\x01\x7F", "строка"};
    std::string csv;
    const auto row = [&](std::initializer_list<std::string> fields) {
        bool first = true;
        for (const std::string& f : fields) {
            strivola::sheet::AppendCsvField(csv, f, first);
            first = false;
        }
        strivola::sheet::EndCsvRecord(csv);
    };
    row({"athlete", "sex", "group", "athlete_note", "date", "event", "result", "note"});
    const std::vector<std::string> events = {"m3", "m1", "m2"};
    const std::vector<std::string> marks = {"50,00", "10,50", "21,00"};
    for (const std::string& t : texts) {
        for (std::size_t e = 0; e < events.size(); ++e)
            row({t, "men", t, t, "2024-01-01", events[e], marks[e], t + events[e]});
    }
    const ImportReport r = strivola::journal::testing::ImportText(j, csv);
    ASSERT_TRUE(r.imported) << (r.problems.empty() ? "" : r.problems[0].message);
    EXPECT_EQ(r.added, std::int64_t(texts.size() * events.size()));
    Journal again = place.Open();
    for (const std::string& t : texts) {
        const auto named = again.AthletesNamed(t);
        ASSERT_EQ(named.size(), 1u) << t;
        EXPECT_EQ(named[0].group, t);
        EXPECT_EQ(named[0].note, t);
        const auto results = again.Results(named[0].id);
        ASSERT_EQ(results.size(), events.size());
        for (std::size_t e = 0; e < events.size(); ++e) {
            EXPECT_EQ(strivola::sheet::EventId(results[e].event), events[e]) << t;
            EXPECT_EQ(results[e].note, t + events[e]);
        }
    }
}

// A NUL byte, which a server's text cannot hold, and a text one byte past
// the limit are refused alike on every store, with the one message.
TEST_P(JournalOnStores, NulBytesAndOverlongTextsAreRefusedOnEveryStore)
{
    Journal j = place.Open();
    const Athlete a = j.AddAthlete({0, "Иванов", Sex::Men, {}, "", ""});
    // The length is given explicitly because a std::string made from a plain literal would end at
    // the first zero byte and hold only the a.
    for (const std::string& bad : {std::string("a\0b", 3), std::string(1, '\0'),
                                   std::string(strivola::sheet::kMaxCellText + 1, 'z')}) {
        try {
            // A text that cannot be stored is a std::invalid_argument, not an Error, so callers
            // that catch only Error will not see it unless the two types are related.
            j.AddAthlete({0, "П", Sex::Men, {}, "", bad});
            ADD_FAILURE() << "stored";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), strivola::sheet::kJournalTextMessage);
        }
        EXPECT_THROW(j.AddResult(a.id, {{2024, 1, 1}, {Grid::Men, 1, 0}, "10,50", bad}),
                     std::invalid_argument);
    }
    // An import reports the bad text as a problem where AddAthlete throws. It is refused whole:
    // the athlete of the bad row is not added either, so the count below stays at the one added by
    // hand.
    const ImportReport r = strivola::journal::testing::ImportText(
        j, "athlete,sex,date,event,result,note\r\nП,men,2024-01-01,m1,\"10,50\",a" +
               std::string(1, '\0') + "b\r\n");
    EXPECT_FALSE(r.imported);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].message, strivola::sheet::kJournalTextMessage);
    EXPECT_EQ(j.Athletes().size(), 1u);
    EXPECT_TRUE(j.Results(a.id).empty());
}

// Two users who read the same result and both change it: the second save
// is refused with the stored value, and the first one's change stays.
TEST_P(JournalOnStores, TheSecondOfTwoConflictingSavesIsRefusedWithTheCurrentValue)
{
    // Two Journal objects on one place play the two users, each with what it last read.
    Journal first = place.Open();
    Journal second = place.Open();
    const Athlete a = first.AddAthlete({0, "Иванов", Sex::Men, {}, "", ""});
    const Result r =
        first.AddResult(a.id, {{2024, 1, 1}, {Grid::Men, 1, 0}, "10,50", ""}).result.value();
    // A new record starts at version 1, and every saved change adds one. An edit must hand back
    // the version it was based on, which is how a change made in between is noticed.
    EXPECT_EQ(r.version, 1);
    const Result seenBySecond = second.Results(a.id).at(0);
    EXPECT_EQ(seenBySecond.version, r.version);

    // Based on version 1 while the store holds 1, so it is saved and the store moves to 2.
    const ResultOutcome saved =
        first.EditResult(r.id, {r.date, r.event, "10,40", "первый", r.version});
    ASSERT_TRUE(saved.result) << saved.message;
    EXPECT_EQ(saved.result->version, 2);
    // Still based on version 1 while the store now holds 2. The outcome has no result but carries
    // the stored record in current, so the user can see what to decide on.
    const ResultOutcome refused = second.EditResult(
        seenBySecond.id,
        {seenBySecond.date, seenBySecond.event, "10,60", "второй", seenBySecond.version});
    EXPECT_FALSE(refused.result);
    EXPECT_EQ(refused.message, kConflictMessage);
    ASSERT_TRUE(refused.current);
    EXPECT_EQ(refused.current->text, "10,40");
    EXPECT_EQ(refused.current->note, "первый");
    EXPECT_EQ(refused.current->version, 2);
    EXPECT_EQ(first.Results(a.id).at(0).text, "10,40");
    // Made again from the current value, the change goes through.
    const ResultOutcome retried =
        second.EditResult(r.id, {r.date, r.event, "10,60", "второй", refused.current->version});
    ASSERT_TRUE(retried.result) << retried.message;
    EXPECT_EQ(first.Results(a.id).at(0).note, "второй");
    // A copy of another result is still told apart from a conflict.
    const Result other =
        first.AddResult(a.id, {{2024, 1, 2}, {Grid::Men, 1, 0}, "11,00", ""}).result.value();
    const ResultOutcome dup =
        first.EditResult(other.id, {{2024, 1, 1}, r.event, "10,60", "", other.version});
    EXPECT_FALSE(dup.result);
    EXPECT_FALSE(dup.current);
    EXPECT_NE(dup.message, kConflictMessage);

    // The same for an athlete.
    Athlete mine = first.FindAthlete(a.id).value();
    Athlete theirs = second.FindAthlete(a.id).value();
    mine.name = "Иванов-Первый";
    const AthleteOutcome ok = first.UpdateAthlete(mine);
    ASSERT_TRUE(ok.athlete);
    EXPECT_EQ(ok.athlete->version, mine.version + 1);
    // The two users change different fields, name and group, and the second is refused all the
    // same: the version covers the whole record and nothing is merged.
    theirs.group = "Б";
    const AthleteOutcome no = second.UpdateAthlete(theirs);
    EXPECT_FALSE(no.athlete);
    EXPECT_EQ(no.message, kConflictMessage);
    ASSERT_TRUE(no.current);
    EXPECT_EQ(no.current->name, "Иванов-Первый");
    EXPECT_EQ(first.FindAthlete(a.id)->group, "");
}

// A delete made from a copy that another user has changed since is refused
// like a change: the record stays with the other's value; a delete made from
// the current copy goes through.
TEST_P(JournalOnStores, ADeleteFromAnOldCopyIsRefusedLikeAChange)
{
    Journal first = place.Open();
    Journal second = place.Open();
    const Athlete a = first.AddAthlete({0, "Иванов", Sex::Men, {}, "", ""});
    const Result r =
        first.AddResult(a.id, {{2024, 1, 1}, {Grid::Men, 1, 0}, "10,50", ""}).result.value();
    const Result seen = second.Results(a.id).at(0);
    const Athlete seenAthlete = second.FindAthlete(a.id).value();
    ASSERT_TRUE(first.EditResult(r.id, {r.date, r.event, "10,40", "первый", r.version}).result);
    Athlete renamed = a;
    renamed.name = "Иванов-Первый";
    ASSERT_TRUE(first.UpdateAthlete(renamed).athlete);
    const std::int64_t mark = first.ChangeMark();

    const auto conflict = [](const auto& remove) {
        try {
            remove();
            ADD_FAILURE() << "deleted";
        } catch (const Error& e) {
            EXPECT_EQ(e.What(), Error::Kind::Conflict);
            EXPECT_EQ(std::string(e.what()), kConflictMessage);
        }
    };
    conflict([&] { second.DeleteResult(seen.id, seen.version); });
    conflict([&] { second.DeleteAthlete(seenAthlete.id, seenAthlete.version); });
    // Nothing of either delete is there: the athlete keeps its result.
    ASSERT_EQ(first.Results(a.id).size(), 1u);
    EXPECT_EQ(first.Results(a.id)[0].note, "первый");
    EXPECT_EQ(first.FindAthlete(a.id)->name, "Иванов-Первый");
    EXPECT_EQ(first.ChangeMark(), mark);

    const Result current = second.Results(a.id).at(0);
    EXPECT_EQ(second.DeleteResult(current.id, current.version).note, "первый");
    EXPECT_TRUE(first.Results(a.id).empty());
    const Athlete now = second.FindAthlete(a.id).value();
    EXPECT_EQ(second.DeleteAthlete(now.id, now.version).athlete.name, "Иванов-Первый");
    EXPECT_FALSE(first.FindAthlete(a.id));
}

// The count of changes moves with every change anyone commits, and stands
// still for reads and for changes refused.
TEST_P(JournalOnStores, TheChangeMarkMovesWithEveryCommittedChange)
{
    Journal window = place.Open();
    Journal other = place.Open();
    // The mark is read through one Journal while the other makes the changes, because it has to
    // show what other users commit, not only the reader's own work.
    const std::int64_t start = window.ChangeMark();
    const Athlete a = other.AddAthlete({0, "Иванов", Sex::Men, {}, "", ""});
    const std::int64_t afterAdd = window.ChangeMark();
    EXPECT_GT(afterAdd, start);
    other.Athletes();
    // The value is not a valid time, so the call returns a refusal instead of throwing, and
    // nothing is committed.
    other.AddResult(a.id, {{2024, 1, 1}, {Grid::Men, 1, 0}, "10,5x", ""});  // refused
    EXPECT_EQ(window.ChangeMark(), afterAdd);
    strivola::journal::testing::ImportText(
        other, "athlete,sex,date,event,result\r\nП,men,2024-01-01,m1,\"10,50\"\r\n");
    // Only growth is checked. The step per change is not fixed, so callers should compare marks
    // and not count with them.
    EXPECT_GT(window.ChangeMark(), afterAdd);
}

// An import of more rows than the server takes in one statement, with
// rows repeated within a statement, across statements and against stored
// ones: each counted once, added or skipped.
TEST_P(JournalOnStores, AnImportCountsRepeatedRowsOnceOnEveryStore)
{
    Journal j = place.Open();
    std::string csv = "athlete,sex,date,event,result\r\n";
    // Gives each i its own date: 28 days, then 12 months, so a year is used up after 336 rows. Row
    // 679 falls on 2002-01-08 and belongs to А13, as 679 % 37 is 13. Days stop at 28 so that every
    // month has them.
    const auto row = [&](int i) {
        csv += "А" + std::to_string(i % 37) + ",men," +
               strivola::sheet::DateText({2000 + i / 336, 1 + i / 28 % 12, 1 + i % 28}) +
               ",m1,\"10,50\"\r\n";
    };
    for (int i = 0; i < 1100; ++i) {
        row(i);
        if (i % 11 == 0)
            row(i);  // at once again
        // True for 679, 776, 873, 970 and 1067, which repeat rows 79, 176, 273, 370 and 467. The
        // distance of 600 rows puts the copy well away from the first one.
        if (i % 97 == 0 && i > 600)
            row(i - 600);  // again, hundreds of rows later
    }
    const ImportReport first = strivola::journal::testing::ImportText(j, csv);
    ASSERT_TRUE(first.imported);
    // The 1100 different rows are added. The multiples of 11 from 0 to 1089 give 100 immediate
    // repeats and the later ones give 5, so 105 are skipped. On the second import all 1205 rows
    // are already stored and all are skipped.
    EXPECT_EQ(first.added, 1100);
    EXPECT_EQ(first.skipped, 100 + 5);
    EXPECT_EQ(first.athletesAdded, 37);
    const ImportReport again = strivola::journal::testing::ImportText(j, csv);
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.skipped, 1100 + 105);
    // Counted again from the stored records, so a wrong report cannot hide a row stored twice or
    // lost.
    std::size_t stored = 0;
    for (const Athlete& a : j.Athletes())
        stored += j.Results(a.id).size();
    EXPECT_EQ(stored, 1100u);
}

// A row that would give a stored athlete another birth year, group or note,
// or a stored result another note, keeps what is stored and is counted, on
// every store (a server's rows go in many to a statement), also against
// rows met earlier in the same file and in another batch.
TEST_P(JournalOnStores, AnImportKeepsStoredDetailsAndCountsTheRowsThatDiffer)
{
    Journal j = place.Open();
    const Athlete kept = j.AddAthlete({0, "Стоев", Sex::Men, {}, "А", "спринт"});
    ASSERT_TRUE(j.AddResult(kept.id, {{2024, 1, 1}, {Grid::Men, 1, 0}, "10,50", "финал"}).result);
    std::string csv =
        "athlete,sex,date,event,result,birth_year,group,note,athlete_note\r\n"
        "Стоев,men,2024-01-01,m1,\"10,50\",,А,финал,спринт\r\n"  // the same
        "Стоев,men,2024-01-01,m1,\"10,50\",,,забег,\r\n"         // another note
        "Стоев,men,2024-01-01,m1,\"10,50\",,В,другой,\r\n"       // both, counted once
        "Стоев,men,,,,1999,,,\r\n"                               // a birth year
        "Стоев,men,,,,,Б,,\r\n"                                  // a group
        "Стоев,men,2024-01-02,m1,\"10,60\",,,,бег\r\n"           // an athlete's note
        "Новый,men,2024-01-01,m1,\"10,70\",,,первый,\r\n";
    // Far enough on that the repeat goes in another statement.
    for (int i = 0; i < 600; ++i)
        csv += "Ряд,men," +
               strivola::sheet::DateText({2001 + i / 336, 1 + i / 28 % 12, 1 + i % 28}) +
               ",m1,\"10,50\",,,,\r\n";
    csv += "Новый,men,2024-01-01,m1,\"10,70\",,,второй,\r\n";
    const ImportReport r = strivola::journal::testing::ImportText(j, csv);
    ASSERT_TRUE(r.imported) << (r.problems.empty() ? "" : r.problems[0].message);
    EXPECT_EQ(r.keptDetails, 6);
    EXPECT_EQ(r.added, 602);
    const auto a = j.FindAthlete(kept.id);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->birthYear, std::nullopt);
    EXPECT_EQ(a->group, "А");
    EXPECT_EQ(a->note, "спринт");
    EXPECT_EQ(j.Results(kept.id)[0].note, "финал");
    const auto fresh = j.AthletesNamed("Новый");
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(j.Results(fresh[0].id)[0].note, "первый");
    // The same file again: every row that differs is counted again, none
    // that agrees.
    EXPECT_EQ(strivola::journal::testing::ImportText(j, csv).keptDetails, 6);
}

// Athletes added with no results yet leave an export as rows of their own
// and come back from it, with their birth year, group and note, into an
// empty journal on the same store.
TEST_P(JournalOnStores, AnExportImportedIntoAnEmptyJournalKeepsAthletesWithoutResults)
{
    Journal j = place.Open();
    const Athlete ran = j.AddAthlete({0, "Бегунов", Sex::Men, 1998, "А", "спринт"});
    ASSERT_TRUE(j.AddResult(ran.id, {{2024, 5, 1}, {Grid::Men, 1, 0}, "10,50", "финал"}).result);
    j.AddAthlete({0, "Новикова", Sex::Women, 2009, "Младшие", "пришла в мае"});
    j.AddAthlete({0, "Безгодов", Sex::Men, {}, "", ""});
    std::string csv;
    // The sink appends because the text may come in more than one piece.
    ASSERT_TRUE(j.ExportCsv(
        [&](std::string_view s) {
            csv += s;
            return true;
        },
        ","));
    // A second Place of the same kind, so the import starts with no athletes while the first
    // journal stays there for comparison.
    Place empty{GetParam()};
    Journal k = empty.Open();
    const ImportReport r = strivola::journal::testing::ImportText(k, csv);
    ASSERT_TRUE(r.imported) << (r.problems.empty() ? "" : r.problems[0].message);
    // Three rows come in. The one with a result counts as added; the two that only name an athlete
    // count as skipped although their athletes are new, so athletesAdded has to be read as well.
    // On the repeat below the result row is skipped too, which makes 3.
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(r.skipped, 2);
    EXPECT_EQ(r.athletesAdded, 3);
    EXPECT_EQ(strivola::journal::testing::Dump(k), strivola::journal::testing::Dump(j));
    // Imported again, it finds every athlete there and changes nothing.
    const ImportReport again = strivola::journal::testing::ImportText(k, csv);
    ASSERT_TRUE(again.imported);
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.skipped, 3);
    EXPECT_EQ(again.athletesAdded, 0);
    EXPECT_EQ(strivola::journal::testing::Dump(k), strivola::journal::testing::Dump(j));
}

INSTANTIATE_TEST_SUITE_P(Stores, JournalOnStores,
                         ::testing::ValuesIn(strivola::journal::testing::Stores()),
                         strivola::journal::testing::StoreName);

// ---- Only on a server ----------------------------------------------------------

class JournalServer : public ::testing::Test {
protected:
    Place place{StoreKind::Postgres};
    void SetUp() override { STRIVOLA_NEED_PLACE(place); }

    // place's location for another user (and password).
    std::string As(const std::string& user, const std::string& password = "") const
    {
        // Keeps the host, port, database and parameters of the place and changes only who
        // connects.
        ServerAddress a = ParseServerLocation(place.Location());
        a.user = user;
        std::string location = ServerLocation(a);
        if (!password.empty())
            location.insert(location.find('@'), ":" + password);
        return location;
    }
};

struct Calc {
    int status = -1;
    std::string out, err;
};

// strivola-calc with a home of its own (no ~/.pgpass) and no PGPASSWORD
// unless given.
QProcessEnvironment CalcEnvironment(const QString& home, const QString& pgpassword = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PGPASSWORD"));
    env.insert(QStringLiteral("HOME"), home);
    if (!pgpassword.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), pgpassword);
    return env;
}

Calc RunCalc(const QStringList& args, const QString& pgpassword = {},
             const std::function<void(const QString& home)>& prepareHome = {})
{
    QTemporaryDir home;
    if (prepareHome)
        prepareHome(home.path());
    const QProcessEnvironment env = CalcEnvironment(home.path(), pgpassword);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(STRIVOLA_CALC), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    return {p.exitCode(), p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}

// A role made for one test on one database, dropped after it.
class Role {
public:
    explicit Role(const std::string& database) : name_(Next()), database_(database)
    {
        // Roles belong to the whole cluster and not to one database, so this runs in the postgres
        // database.
        ServerSql("postgres", "CREATE ROLE " + name_ + " LOGIN");
    }
    ~Role()
    {
        // The order matters. DROP OWNED works only in the database it is run in, so it goes to
        // database_ to take back the grants made there. PostgreSQL refuses to drop a role that
        // still holds privileges, so DROP ROLE comes last.
        ServerSql(database_, "DROP OWNED BY " + name_);
        ServerSql("postgres", "REVOKE ALL ON DATABASE " + database_ + " FROM " + name_);
        ServerSql("postgres", "DROP ROLE IF EXISTS " + name_);
    }
    const std::string& Name() const { return name_; }

private:
    static std::string Next()
    {
        // The process id keeps test processes running side by side apart, the counter keeps roles
        // within one process apart. The x between them is needed: without it process 12 with count
        // 3 and process 1 with count 23 would both give ro123. The letters are lower case because
        // PostgreSQL folds unquoted names in SQL, but not the user name of a connection.
        static std::atomic<int> n{0};
        return "ro" + std::to_string(getpid()) + "x" + std::to_string(++n);
    }
    std::string name_, database_;
};

// strivola-calc journal answers the same on a server as on a file, word for
// word, in every format.
TEST_F(JournalServer, StrivolaCalcAnswersAsOnAFile)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("in.csv"));
    // The rows mix the spellings an import accepts: event ids and Russian event names, decimal
    // comma and point, two date orders, sex in two languages and a quoted note with a comma in it.
    // The last row repeats the one before it.
    strivola::journal::testing::WriteFile(
        csv.toStdString(),
        "event,result,athlete,sex,date,group,birth_year,note\r\n"
        "m1,\"10,50\",Иванов Иван,men,2024-05-01,А,1999,финал\r\n"
        "Длина,7.80,Иванов Иван,м,02.05.2024,А,1999,\r\n"
        "w1,\"11,50\",Петрова Анна,women,2024-05-01,Б,,\r\n"
        "1500,\"4.20,00\",Петрова Анна,ж,2024-06-01,Б,,\"Кубок, этап 2\"\r\n"
        "1500,\"4.20,00\",Петрова Анна,ж,2024-06-01,Б,,\"Кубок, этап 2\"\r\n");
    const QString file = dir.filePath(QStringLiteral("j.sqlite"));
    const QString server = QString::fromStdString(place.Location());
    // Run in this order against both stores. The first import fills them, the questions read what
    // it stored, and the last import meets rows that are all there already.
    const std::vector<QStringList> asks = {
        {"import", csv},
        {"rank", "--json"},
        {"rank", "--from", "2024-05-02", "--csv"},
        {"rank", "--sex", "women"},
        {"athlete", "Иванов Иван", "--json"},
        {"athlete", "Петрова Анна"},
        {"export", "--csv"},
        {"export", "--json"},
        {"import", csv},
    };
    for (const QStringList& ask : asks) {
        const Calc onFile = RunCalc(QStringList{"journal", "--db", file} + ask);
        const Calc onServer = RunCalc(QStringList{"journal", "--db", server} + ask);
        const std::string what = ask.join(' ').toStdString();
        EXPECT_EQ(onServer.status, 0) << what << ": " << onServer.err;
        EXPECT_EQ(onServer.status, onFile.status) << what;
        EXPECT_EQ(onServer.out, onFile.out) << what;
        EXPECT_EQ(onServer.err, onFile.err) << what;
        // Two empty answers would also be equal, so the output must hold something.
        EXPECT_FALSE(onServer.out.empty()) << what;
    }
}

TEST_F(JournalServer, AUserWhoMayOnlyReadGetsAReadOnlyJournalWithAMessage)
{
    {
        Journal j = place.Open();
        strivola::journal::testing::ImportText(
            j, "athlete,sex,date,event,result\r\nИванов,men,2024-01-01,m1,\"10,50\"\r\n");
    }
    const std::string& db = place.Database();
    // A role that may change some of the tables but not delete from them
    // could not take back a result: read-only as well.
    for (const char* rights : {"SELECT", "SELECT, INSERT, UPDATE", "SELECT, INSERT, DELETE"}) {
        Role role(db);
        ServerSql(db, "GRANT CONNECT ON DATABASE " + db + " TO " + role.Name());
        ServerSql(db, "GRANT USAGE ON SCHEMA public TO " + role.Name());
        ServerSql(db, std::string("GRANT ") + rights + " ON ALL TABLES IN SCHEMA public TO " +
                          role.Name());
        Journal j = Journal::Open(As(role.Name()));
        EXPECT_TRUE(j.ReadOnly()) << rights;
        EXPECT_NE(j.ReadOnlyReason().find("только читать"), std::string::npos) << rights;
        EXPECT_EQ(j.Rank().size(), 1u) << rights;
        EXPECT_THROW(j.DeleteResult(j.Rank().at(0).athlete), Error) << rights;
    }
    Role reader(db);
    ServerSql(db, "GRANT CONNECT ON DATABASE " + db + " TO " + reader.Name());
    ServerSql(db, "GRANT USAGE ON SCHEMA public TO " + reader.Name());
    ServerSql(db, "GRANT SELECT ON ALL TABLES IN SCHEMA public TO " + reader.Name());
    {
        Journal j = Journal::Open(As(reader.Name()));
        EXPECT_TRUE(j.ReadOnly());
        EXPECT_NE(j.ReadOnlyReason().find("только читать"), std::string::npos)
            << j.ReadOnlyReason();
        EXPECT_EQ(j.Rank().size(), 1u);
        try {
            j.AddAthlete({0, "П", Sex::Men, {}, "", ""});
            ADD_FAILURE() << "written";
        } catch (const Error& e) {
            EXPECT_EQ(e.What(), Error::Kind::ReadOnly);
        }
    }
    const QString location = QString::fromStdString(As(reader.Name()));
    const Calc rank = RunCalc({"journal", "--db", location, "export"});
    EXPECT_EQ(rank.status, 0) << rank.err;
    EXPECT_NE(rank.out.find("Иванов"), std::string::npos);
    EXPECT_NE(rank.err.find("только читать"), std::string::npos) << rank.err;
    const Calc import = RunCalc({"journal", "--db", location, "import", "/dev/null"});
    EXPECT_EQ(import.status, 1);
    EXPECT_TRUE(import.err.starts_with("strivola-calc: журнал " + location.toStdString() + ": "))
        << import.err;
    EXPECT_EQ(ServerSql(db, "SELECT count(*) FROM result"), "1");
}

TEST_F(JournalServer, AUserWhoMayNotMakeTheJournalIsToldSo)
{
    // place.Open() is not called first, so the database holds no journal. The role can connect but
    // has nothing to read, and here Open itself throws, where the user of the previous test got a
    // read-only journal.
    Role reader(place.Database());
    ServerSql(place.Database(),
              "GRANT CONNECT ON DATABASE " + place.Database() + " TO " + reader.Name());
    try {
        Journal::Open(As(reader.Name()));
        ADD_FAILURE() << "opened";
    } catch (const Error& e) {
        EXPECT_EQ(e.What(), Error::Kind::ReadOnly);
        EXPECT_STREQ(e.what(), "в базе данных нет журнала, а создать его пользователь не может");
    }
    // The failed opening must not leave some of the tables behind.
    EXPECT_EQ(
        ServerSql(place.Database(), "SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"),
        "0");
}

// Ten programs meeting a database with no journal yet at the same moment:
// one makes the tables, the others wait for it and use them.
TEST_F(JournalServer, TenProgramsOpeningANewJournalAtOnceAllGetIt)
{
    const QString location = QString::fromStdString(place.Location());
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < 10; ++i) {
        runs.push_back(std::make_unique<QProcess>());
        runs.back()->start(QStringLiteral(STRIVOLA_CALC),
                           {"journal", "--db", location, i % 2 ? "rank" : "export"});
    }
    for (auto& p : runs) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        EXPECT_EQ(p->readAllStandardError().toStdString(), "");
    }
    EXPECT_EQ(ServerSql(place.Database(), "SELECT max(version) FROM journal_schema"),
              std::to_string(kSchemaVersion));
    EXPECT_EQ(ServerSql(place.Database(), "SELECT count(*) FROM journal_schema"), "1");
}

// Each fault of the connection in strivola-calc: exit 1, the program's
// prefix, the location with the password masked, a reason, and the password
// nowhere.
TEST_F(JournalServer, ConnectionFaultsAreClearAndNeverShowThePassword)
{
    const std::string secret = "Секрет-42'pw";
    std::string why;
    const ServerAddress server = ParseServerLocation(strivola::journal::testing::TestServer(why));
    ServerAddress pw = server;
    pw.user = "strivola_pw";
    pw.database = place.Database();
    // The password's role may make the journal in the test's database.
    ServerSql(place.Database(), "GRANT ALL ON DATABASE " + place.Database() + " TO strivola_pw");
    ServerSql(place.Database(), "GRANT ALL ON SCHEMA public TO strivola_pw");
    const std::string withPassword = ServerLocation(pw).insert(13 + 11, ":%D0%A1ecret");
    struct Case {
        const char* name;
        std::string location;
        QString pgpassword;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"WrongPasswordInTheLocation",
         withPassword,
         {},
         "неверный пароль пользователя «strivola_pw»"},
        {"WrongPgpassword", ServerLocation(pw), QString::fromStdString(secret),
         "неверный пароль пользователя «strivola_pw»"},
        {"NoPassword", ServerLocation(pw), {}, "сервер просит пароль"},
        {"UnknownHost",
         "postgresql://coach@no-such-host.invalid/club",
         {},
         "сервер «no-such-host.invalid» не найден"},
        {"NoSuchDatabase",
         [&] {
             ServerAddress a = server;
             a.database = "no_such_db";
             return ServerLocation(a);
         }(),
         {},
         "на сервере нет базы данных «no_such_db»"},
        {"NoServerThere", "postgresql://u@/d?host=/nonexistent", {}, "сервер не отвечает"},
    };
    for (const Case& c : cases) {
        const Calc r =
            RunCalc({"journal", "--db", QString::fromStdString(c.location), "rank"}, c.pgpassword);
        EXPECT_EQ(r.status, 1) << c.name;
        // After the warning of a password on the command line, where there is one.
        const std::string last = r.err.substr(r.err.rfind('\n', r.err.size() - 2) + 1);
        EXPECT_TRUE(last.starts_with("strivola-calc: журнал " + ShownLocation(c.location) + ": " +
                                     c.reason))
            << c.name << ": " << r.err;
        EXPECT_EQ(r.err.find("ecret"), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(r.err.find(secret), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(r.err.find("%D0%A1"), std::string::npos) << c.name;
        EXPECT_TRUE(r.out.empty());
    }
    // The right password in PGPASSWORD opens it.
    const Calc right =
        RunCalc({"journal", "--db", QString::fromStdString(ServerLocation(pw)), "rank"},
                QStringLiteral("strivola-pw"));
    EXPECT_EQ(right.status, 0) << right.err;
}

TEST_F(JournalServer, ANewerSchemaOpensReadOnlyAndIsNotChanged)
{
    {
        place.Open().AddAthlete({0, "Иванов", Sex::Men, {}, "", ""});
    }
    ServerSql(place.Database(),
              "UPDATE journal_schema SET version = " + std::to_string(kSchemaVersion + 1));
    {
        Journal j = place.Open();
        EXPECT_TRUE(j.ReadOnly());
        EXPECT_NE(j.ReadOnlyReason().find("новее"), std::string::npos);
        EXPECT_EQ(j.Athletes().size(), 1u);
        EXPECT_THROW(j.AddAthlete({0, "П", Sex::Men, {}, "", ""}), Error);
    }
    // On both stores alike: a read answers with a warning and status 0, a
    // change is refused with status 1.
    Place file(StoreKind::Sqlite);
    file.Open().AddAthlete({0, "Иванов", Sex::Men, {}, "", ""});
    strivola::journal::testing::Sqlite3(
        file.Location(), "PRAGMA user_version = " + std::to_string(kSchemaVersion + 1));
    for (const std::string& where : {place.Location(), file.Location()}) {
        const QString location = QString::fromStdString(where);
        const Calc rank = RunCalc({"journal", "--db", location, "export"});
        EXPECT_EQ(rank.status, 0) << where << ": " << rank.err;
        EXPECT_NE(rank.out.find("Иванов"), std::string::npos) << where;
        EXPECT_TRUE(
            rank.err.starts_with("strivola-calc: журнал " + where + ": схема журнала версии"))
            << rank.err;
        const Calc import = RunCalc({"journal", "--db", location, "import", "/dev/null"});
        EXPECT_EQ(import.status, 1) << where;
        EXPECT_TRUE(
            import.err.starts_with("strivola-calc: журнал " + where + ": схема журнала версии"))
            << import.err;
    }
    EXPECT_EQ(ServerSql(place.Database(), "SELECT version FROM journal_schema"),
              std::to_string(kSchemaVersion + 1));
}

TEST_F(JournalServer, AJournalOfEveryEarlierVersionIsMigrated)
{
    // Each version gets two new places: old is built by hand in that version's schema, fresh is
    // made by the current code with the same data and serves as the expected result.
    for (int version = 1; version < kSchemaVersion; ++version) {
        Place old(StoreKind::Postgres);
        Place fresh(StoreKind::Postgres);
        {
            Journal j = fresh.Open();
            strivola::journal::testing::ImportText(
                j,
                "athlete,sex,date,event,result\r\nИванов,men,2024-05-01,m1,\"10,50\"\r\n"
                "Анна,women,2024-05-01,d1500,\"4.20,00\"\r\n");
        }
        std::string sql;
        // The statements come without a closing semicolon, so one is added to each before they are
        // sent together.
        for (const std::string& s : SchemaStatements(PostgresDialect(), version))
            sql += s + ";\n";
        // The version table and the rows are written in plain SQL, since the journal's own methods
        // work with the current schema. The value column is the time in seconds: 4.20,00 is 4 * 60
        // + 20 = 260. The athletes' ids are given by the database, so the results are chosen by
        // sex.
        sql +=
            "CREATE TABLE journal_schema (version INTEGER NOT NULL);"
            "INSERT INTO journal_schema VALUES (" +
            std::to_string(version) +
            ");"
            "INSERT INTO athlete (name, sex) VALUES ('Иванов', 'men'), ('Анна', 'women');"
            "INSERT INTO result (athlete_id, held_on, event, result, value)"
            " SELECT id, '2024-05-01', CASE sex WHEN 'men' THEN 'm1' ELSE 'd1500' END,"
            " CASE sex WHEN 'men' THEN '10,50' ELSE '4.20,00' END,"
            " CASE sex WHEN 'men' THEN 10.5 ELSE 260 END FROM athlete;";
        // The INSERT above leaves level and level_men out. From version 2 on they are filled here
        // with the figures the current code computes, taken from fresh.
        if (version >= 2) {
            Journal f = fresh.Open();
            for (const Athlete& a : f.Athletes()) {
                const Result r = f.Results(a.id).at(0);
                char line[200];
                // 17 significant digits are enough to carry a double through text and back
                // unchanged, so rounding cannot make the dumps differ. Each athlete has a
                // different event, so the event id is enough to pick the row.
                std::snprintf(
                    line, sizeof line,
                    "UPDATE result SET level = %.17g, level_men = %.17g WHERE event = '%s';",
                    r.level, r.levelMen, strivola::sheet::EventId(r.event).c_str());
                sql += line;
            }
        }
        ServerSql(old.Database(), sql);
        // Opening is what migrates the journal; no separate call is needed.
        Journal j = old.Open();
        EXPECT_EQ(j.SchemaVersion(), kSchemaVersion);
        EXPECT_EQ(strivola::journal::testing::Dump(j),
                  strivola::journal::testing::Dump(fresh.Open()))
            << "from version " << version;
    }
}

// ---- The server stopped --------------------------------------------------------

// A cluster of the test's own, which it may stop and start again.
class OwnServer {
public:
    // Starts the cluster through the helper program, which prints its address on stdout. A failed
    // start is only recorded by EXPECT, so tests check that Location() is not empty before going
    // on.
    OwnServer() : dir_(tmp_.filePath(QStringLiteral("pg")).toStdString())
    {
        QProcess p;
        p.start(QStringLiteral(STRIVOLA_PG_TEST_SERVER), {"start", QString::fromStdString(dir_)});
        p.waitForFinished(120000);
        uri_ = p.readAllStandardOutput().trimmed().toStdString();
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    // Runs before the members are destroyed, so the cluster is stopped while its directory still
    // exists. It also runs when an ASSERT ends the test early.
    ~OwnServer() { Script("stop"); }
    const std::string& Location() const { return uri_; }
    void Halt() { Script("halt"); }
    void Resume() { Script("resume"); }

private:
    void Script(const char* what)
    {
        QProcess p;
        p.start(QStringLiteral(STRIVOLA_PG_TEST_SERVER), {what, QString::fromStdString(dir_)});
        p.waitForFinished(120000);
        EXPECT_EQ(p.exitCode(), 0) << what << ": " << p.readAllStandardError().toStdString();
    }
    // Must stay declared before dir_, whose initial value is a path inside it; members are built
    // in the order of declaration.
    QTemporaryDir tmp_;
    std::string dir_, uri_;
};

// ---- The test server itself ----------------------------------------------------

struct ScriptRun {
    int status = -1;
    std::string out, err;
};

ScriptRun PgTestServer(const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(STRIVOLA_PG_TEST_SERVER), args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

// A cluster that cannot be made says why, with the last lines of its log, and
// leaves nothing behind: neither the folder asked for nor its own.
TEST(PgTestServer, AFailedStartSaysWhyAndLeavesNothing)
{
    // Server programs that refuse, where the server's user (as root, another) may run them.
    QTemporaryDir fake;
    ASSERT_TRUE(fake.isValid());
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                          QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(fake.path(), everyone));
    for (const char* name : {"initdb", "pg_ctl", "postgres"}) {
        const QString path = fake.filePath(QString::fromLatin1(name));
        strivola::journal::testing::WriteFile(path.toStdString(),
                                              std::string("#!/bin/sh\necho \"") + name +
                                                  ": error: refused for the test\" >&2\nexit 1\n");
        ASSERT_TRUE(QFile::setPermissions(path, everyone));
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PG_BINDIR"), fake.path());
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(QStringLiteral("pg"));
    const ScriptRun run = PgTestServer({"start", dir}, env);
    if (run.err.find("there is no user postgres") != std::string::npos)
        GTEST_SKIP() << run.err;
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find("initdb: error: refused for the test"), std::string::npos) << run.err;
    EXPECT_FALSE(QFileInfo::exists(dir));
    // The log it quoted was in the cluster's own folder, which is gone too.
    const std::string quoted = "the last lines of ";
    const auto at = run.err.find(quoted);
    ASSERT_NE(at, std::string::npos) << run.err;
    const std::string log =
        run.err.substr(at + quoted.size(), run.err.find(':', at) - at - quoted.size());
    EXPECT_TRUE(log.ends_with("/initdb.log")) << log;
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(QString::fromStdString(log)).path())) << log;
}

// As root the server runs as its own user, who gets no way into the folders
// above the one asked for: those stay as they were, and the server still starts.
TEST(PgTestServer, LeavesTheFoldersAboveItAsTheyWere)
{
    QTemporaryDir tmp;  // only its owner may enter it
    ASSERT_TRUE(tmp.isValid());
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("private")));
    const QString parent = tmp.filePath(QStringLiteral("private"));
    ASSERT_TRUE(
        QFile::setPermissions(parent, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const auto before = {QFileInfo(tmp.path()).permissions(), QFileInfo(parent).permissions()};
    const QString dir = parent + QStringLiteral("/pg");
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const ScriptRun run = PgTestServer({"start", dir}, env);
    if (run.status == 77)
        GTEST_SKIP() << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    const auto after = {QFileInfo(tmp.path()).permissions(), QFileInfo(parent).permissions()};
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    if (run.status == 0) {
        const std::string uri = run.out.substr(0, run.out.find('\n'));
        EXPECT_NO_THROW(Journal::Open(uri).Rank()) << uri;
    }
    EXPECT_EQ(PgTestServer({"stop", dir}, env).status, 0);
    EXPECT_FALSE(QFileInfo::exists(dir));
}

TEST_F(JournalServer, TheServerStoppedGivesAMessageAndTheNextActionReconnects)
{
    // Declared before the Journal, so the Journal is closed first and the server stops after it.
    OwnServer server;
    ASSERT_FALSE(server.Location().empty());
    Journal j = Journal::Open(server.Location());
    const Athlete a = j.AddAthlete({0, "Иванов", Sex::Men, {}, "", ""});
    for (int day = 1; day <= 3; ++day)
        ASSERT_TRUE(j.AddResult(a.id, {{2024, 1, day}, {Grid::Men, 1, 0}, "10,50", ""}).result);
    server.Halt();
    // Tried twice because the state differs: the first attempt finds its open connection broken, a
    // later one has no working connection to begin with. Both must end in the same kind of error,
    // and two wordings are accepted.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            j.AddResult(a.id, {{2024, 2, 1}, {Grid::Men, 1, 0}, "10,50", ""});
            ADD_FAILURE() << "saved on a stopped server";
        } catch (const Error& e) {
            EXPECT_EQ(e.What(), Error::Kind::Connection) << e.what();
            EXPECT_TRUE(std::string(e.what()).starts_with("нет связи с сервером") ||
                        std::string(e.what()).starts_with("сервер не отвечает"))
                << e.what();
        }
    }
    EXPECT_THROW(j.Rank(), Error);
    server.Resume();
    // Everything acknowledged is there, and the journal works again.
    EXPECT_EQ(j.Results(a.id).size(), 3u);
    EXPECT_TRUE(j.AddResult(a.id, {{2024, 2, 1}, {Grid::Men, 1, 0}, "10,50", ""}).result);
    // Read through a new connection: the three from before the stop and the one saved after it.
    EXPECT_EQ(Journal::Open(server.Location()).Results(a.id).size(), 4u);
}

TEST_F(JournalServer, AnImportCutOffByTheServersStopIsNotThereAtAll)
{
    OwnServer server;
    ASSERT_FALSE(server.Location().empty());
    QTemporaryDir dir;
    const std::string csv = dir.filePath(QStringLiteral("big.csv")).toStdString();
    {
        std::string rows = "athlete,sex,date,event,result\r\n";
        // 500 athletes with 200 dates each, since i / 500 runs from 0 to 199; the last date is
        // 1950-08-04. No row repeats another, so all 100000 have to be written, which keeps the
        // import busy long enough to be interrupted.
        for (int i = 0; i < 100000; ++i)
            rows += "Б" + std::to_string(i % 500) + ",men," +
                    strivola::sheet::DateText(
                        {1950 + i / 500 / 336, 1 + i / 500 / 28 % 12, 1 + i / 500 % 28}) +
                    ",m1,\"10,50\"\r\n";
        strivola::journal::testing::WriteFile(csv, rows);
    }
    {
        // One result stored beforehand, so the check at the end can tell an undone import from a
        // journal that lost everything.
        Journal j = Journal::Open(server.Location());
        strivola::journal::testing::ImportText(
            j, "athlete,sex,date,event,result\r\nА,men,2024-01-01,m1,\"10,50\"\r\n");
    }
    QProcess p;
    p.start(QStringLiteral(STRIVOLA_CALC),
            {"journal", "--db", QString::fromStdString(server.Location()), "import",
             QString::fromStdString(csv)});
    ASSERT_TRUE(p.waitForStarted());
    // Gives the import time to get under way. The pause has to fall inside the run, so the number
    // of rows and this delay belong together.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const bool cut = p.state() == QProcess::Running;
    server.Halt();
    ASSERT_TRUE(p.waitForFinished(120000));
    // Losing the server must end in an ordinary exit with a message, not in a crash.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    const std::string err = p.readAllStandardError().toStdString();
    server.Resume();
    // The ranking has one entry for each athlete here, so its size shows whether athletes from the
    // file were stored.
    const std::int64_t n = Journal::Open(server.Location()).Rank().size();
    // After a cut only А may be there, hence 1. After a complete import it is the 500 athletes of
    // the file and А, hence 501.
    if (cut) {
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_TRUE(err.starts_with("strivola-calc: журнал " + server.Location() + ": ")) << err;
        EXPECT_EQ(n, 1) << "a part of the import is there";
    } else {
        EXPECT_EQ(n, 501);
    }
    // A run that was not cut fails the test even with 501 entries, because it has shown nothing
    // about an interrupted import.
    EXPECT_TRUE(cut) << "the import was over before the server stopped";
}

// A semicolon would end the option in the connection string Qt hands to
// libpq, and what follows would be read as options of its own.
TEST_F(JournalServer, ASemicolonInAnOptionOfTheAddressIsRefused)
{
    for (const char* tail : {"&application_name=a%3Bhost%3D/tmp", "&sslmode=disable;dbname=other",
                             "&options=-c%20a%3Db%3B"}) {
        try {
            Journal::Open(place.Location() + tail);
            ADD_FAILURE() << tail << " opened";
        } catch (const Error& e) {
            EXPECT_EQ(e.What(), Error::Kind::Usage) << tail;
            EXPECT_TRUE(std::string(e.what()).starts_with("адрес сервера: «;» в значении "))
                << e.what();
        }
    }
}

// The server's processes of this program's connections to a database.
std::string Backends(const std::string& database)
{
    return ServerSql("postgres", "SELECT pid FROM pg_stat_activity WHERE datname = '" + database +
                                     "' AND application_name = 'strivola'");
}

// The server's side of one connection of this program to a database:
// stopped, and always let go again.
class StoppedBackend {
public:
    // The newest one, other than that of pid `except`.
    explicit StoppedBackend(const std::string& database, const std::string& except = "0")
    {
        for (int i = 0; i < 200 && pid_ <= 0; ++i) {
            const std::string pid = ServerSql(
                "postgres", "SELECT pid FROM pg_stat_activity WHERE datname = '" + database +
                                "' AND application_name = 'strivola' AND pid <> " + except +
                                " ORDER BY backend_start DESC LIMIT 1");
            pid_ = pid.empty() ? 0 : std::stoi(pid);
            if (pid_ <= 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (pid_ > 0)
            ::kill(pid_, SIGSTOP);
    }
    ~StoppedBackend() { Resume(); }
    bool Found() const { return pid_ > 0; }
    void Resume()
    {
        if (pid_ > 0)
            ::kill(pid_, SIGCONT);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
};

// A server whose backend stops in the middle of the work (it still answers
// its socket, and runs nothing): the statement is given up after the limit
// with a message, and the next action, the server back, connects again.
TEST_F(JournalServer, AServerThatStopsAnsweringEndsTheCommandWithAMessage)
{
    OpenOptions quick;
    quick.answerMilliseconds = 1500;
    Journal j = place.Open(quick);
    const Athlete a = j.AddAthlete({0, "Иванов", Sex::Men, {}, "", ""});
    {
        StoppedBackend stopped(place.Database());
        ASSERT_TRUE(stopped.Found());
        try {
            j.AddResult(a.id, {{2024, 1, 1}, {Grid::Men, 1, 0}, "10,50", ""});
            ADD_FAILURE() << "saved on a stopped backend";
        } catch (const Error& e) {
            EXPECT_EQ(e.What(), Error::Kind::Connection) << e.what();
            EXPECT_EQ(std::string(e.what()), "сервер не ответил за 2 с: связь с ним прервана");
        }
    }
    EXPECT_TRUE(j.Results(a.id).empty());
    EXPECT_TRUE(j.AddResult(a.id, {{2024, 1, 1}, {Grid::Men, 1, 0}, "10,50", ""}).result);
    const std::string mine = Backends(place.Database());

    // strivola-calc, its limit from the environment: the import reads its
    // input, meets the stopped server and ends with status 1, storing nothing.
    QTemporaryDir home;
    QProcessEnvironment env = CalcEnvironment(home.path());
    env.insert(QStringLiteral("STRIVOLA_ANSWER_TIMEOUT"), QStringLiteral("1"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(STRIVOLA_CALC),
            {"journal", "--db", QString::fromStdString(place.Location()), "import", "-"});
    ASSERT_TRUE(p.waitForStarted());
    StoppedBackend stopped(place.Database(), mine);
    ASSERT_TRUE(stopped.Found());
    p.write("athlete,sex,date,event,result\r\nП,men,2024-01-01,m1,\"10,50\"\r\n");
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    stopped.Resume();
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(p.readAllStandardError().toStdString(),
              "strivola-calc: журнал " + place.Location() +
                  ": сервер не ответил за 1 с: связь с ним прервана\n");
    EXPECT_EQ(j.Athletes().size(), 1u);
}

// Work that grows with the input runs past the limit on a server's answer
// as long as it needs, while an ordinary statement as slow is still given
// up: a trigger makes every insert into the results wait longer than the
// limit, as adding millions of rows at once does.
TEST_F(JournalServer, AnImportLongerThanTheAnswerLimitIsNotTakenForALostConnection)
{
    OpenOptions quick;
    quick.answerMilliseconds = 400;
    Journal j = place.Open(quick);
    const Athlete a = j.AddAthlete({0, "Иванов", Sex::Men, {}, "", ""});
    ServerSql(place.Database(),
              "CREATE FUNCTION slow_insert() RETURNS trigger LANGUAGE plpgsql AS"
              " $$ BEGIN PERFORM pg_sleep(1.5); RETURN NULL; END $$;"
              " CREATE TRIGGER slow_insert BEFORE INSERT ON result"
              " FOR EACH STATEMENT EXECUTE FUNCTION slow_insert()");
    try {
        strivola::journal::testing::ImportText(
            j,
            "athlete,sex,date,event,result\r\nП,men,2024-01-01,m1,\"10,50\"\r\n"
            "П,men,2024-01-02,m1,\"10,60\"\r\n");
    } catch (const Error& e) {
        ADD_FAILURE() << e.what();
    }
    EXPECT_EQ(j.Rank().size(), 1u);
    try {
        j.AddResult(a.id, {{2024, 1, 1}, {Grid::Men, 1, 0}, "10,50", ""});
        ADD_FAILURE() << "a slow ordinary statement was waited for";
    } catch (const Error& e) {
        EXPECT_EQ(e.What(), Error::Kind::Connection) << e.what();
    }
    ServerSql(place.Database(), "DROP TRIGGER slow_insert ON result");
    EXPECT_TRUE(j.Results(a.id).empty());
    ASSERT_EQ(j.Athletes().size(), 2u);
}

// An administrator ending the program's connection, and a statement longer
// than the server allows: said in the user's words, not the server's.
TEST_F(JournalServer, WhatTheServersAdministratorDidIsSaidInTheUsersLanguage)
{
    Journal j = place.Open();
    const Athlete a = j.AddAthlete({0, "Иванов", Sex::Men, {}, "", ""});
    ServerSql("postgres", "SELECT pg_terminate_backend(" + Backends(place.Database()) + ")");
    try {
        j.Athletes();
        ADD_FAILURE() << "read over a closed connection";
    } catch (const Error& e) {
        EXPECT_EQ(e.What(), Error::Kind::Connection);
        EXPECT_EQ(std::string(e.what()), "администратор сервера закрыл соединение");
    }
    EXPECT_EQ(j.Athletes().size(), 1u);  // connected again

    // The athletes' table held by another session, the statement waits
    // until statement_timeout (shorter than the lock wait) ends it.
    const std::string name = "holder";
    {
        const ServerAddress admin = ParseServerLocation(place.Location());
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QString::fromStdString(name));
        db.setHostName(QString::fromStdString(admin.host));
        db.setDatabaseName(QString::fromStdString(admin.database));
        db.setUserName(QString::fromStdString(admin.user));
        ASSERT_TRUE(db.open());
        QSqlQuery hold(db);
        ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN")));
        ASSERT_TRUE(hold.exec(QStringLiteral("LOCK TABLE athlete IN ACCESS EXCLUSIVE MODE")));
        Journal timed = Journal::Open(place.Location() + "&options=-c%20statement_timeout%3D300");
        try {
            timed.Athletes();
            ADD_FAILURE() << "read under an exclusive lock";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "сервер прервал запрос: он шёл дольше, чем позволяет statement_timeout");
        }
        hold.exec(QStringLiteral("ROLLBACK"));
    }
    QSqlDatabase::removeDatabase(QString::fromStdString(name));
    EXPECT_EQ(j.Results(a.id).size(), 0u);
}

// Every line strivola-calc writes to standard error carries its prefix: a
// ~/.pgpass others may read (libpq's own warning), the server's warnings
// from options that turn standard_conforming_strings off, and a password on
// the command line, which every local user can see.
TEST_F(JournalServer, EveryLineOnStandardErrorIsTheProgramsOwn)
{
    place.Open();
    const auto loosePgpass = [](const QString& home) {
        QFile f(home + "/.pgpass");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("*:*:*:nobody:secret\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                         QFileDevice::ReadOther);
    };
    struct Case {
        const char* name;
        std::string location;
        std::function<void(const QString&)> home;
        std::string said;
    };
    const std::string withPassword = [&] {
        std::string l = place.Location();
        return l.insert(l.find('@'), ":not-needed");
    }();
    const std::vector<Case> cases = {
        {"LoosePgpass", place.Location(), loosePgpass, "файл паролей "},
        {"NonstandardStrings",
         place.Location() + "&options=-c%20standard_conforming_strings%3Doff",
         {},
         ""},
        {"PasswordInTheAddress", withPassword, {}, "пароль в адресе на командной строке видят все"},
    };
    for (const Case& c : cases) {
        const Calc r =
            RunCalc({"journal", "--db", QString::fromStdString(c.location), "rank"}, {}, c.home);
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        std::size_t lines = 0;
        for (std::size_t at = 0; at < r.err.size(); at = r.err.find('\n', at) + 1) {
            EXPECT_EQ(r.err.compare(at, 15, "strivola-calc: "), 0) << c.name << ": " << r.err;
            ++lines;
        }
        EXPECT_EQ(lines, c.said.empty() ? 0u : 1u) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(r.err.find("not-needed"), std::string::npos) << c.name;
        EXPECT_EQ(r.err.find("WARNING"), std::string::npos) << c.name;
    }
}

}  // namespace

/*
 * Gives the journal tests their surroundings: temporary folders, imports from a string, raw file
 * access, the sqlite3 shell and databases on a PostgreSQL test server. Place joins these for tests
 * that run on both stores: its constructor settles a location, Open passes that to Journal::Open,
 * and the destructor drops the server database it made. TestServer finds the server and ServerSql
 * runs statements on it; with no server, the reason stays in the Place for the test to skip with.
 */
#include "journal_support.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <unistd.h>

#include "journal/server.h"

namespace strivola::journal::testing {

// EXPECT, because GoogleTest's fatal assertions can't be used in a constructor. The directory is
// removed with the object.
Folder::Folder()
{
    EXPECT_TRUE(dir_.isValid());
}

std::string Folder::Path(const std::string& name) const
{
    return dir_.filePath(QString::fromStdString(name)).toStdString();
}

// Import pulls the text through the callback, which hands out the next piece and moves on. Ten
// bytes with a buffer of four go out as 4, 4, 2 and then 0, which means the end.
ImportReport ImportText(Journal& j, const std::string& csv)
{
    std::size_t at = 0;
    return j.Import([&](char* buffer, std::size_t size) {
        const std::size_t n = std::min(size, csv.size() - at);
        csv.copy(buffer, n, at);
        at += n;
        return static_cast<std::ptrdiff_t>(n);
    });
}

std::string Dump(const Journal& j)
{
    std::ostringstream out;
    // 17 significant digits tell any two different doubles apart, so equal dumps mean equal
    // values.
    out.precision(17);
    for (const Athlete& a : j.Athletes()) {
        out << a.name << '|' << int(a.sex) << '|' << a.birthYear.value_or(0) << '|' << a.group
            << '|' << a.note << '\n';
        for (const Result& r : j.Results(a.id))
            out << "  " << sheet::DateText(r.date) << '|' << sheet::EventId(r.event) << '|'
                << r.text << '|' << r.value << '|' << r.level << '|' << r.levelMen << '|' << r.note
                << '\n';
    }
    return out.str();
}

// A file that can't be opened gives an empty string, which TestServer relies on.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of this statement, so the bytes are there for the
    // next reader.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Arguments go to the program as a list, so the SQL needs no shell quoting. The output is trimmed,
// so a mode comes back as "wal" without its line end.
std::string Sqlite3(const std::string& path, const std::string& sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QString::fromStdString(path), QString::fromStdString(sql)});
    p.waitForFinished(60000);
    return p.readAllStandardOutput().trimmed().toStdString();
}

std::vector<StoreKind> Stores()
{
    return {StoreKind::Sqlite, StoreKind::Postgres};
}

std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info)
{
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

void PrintTo(StoreKind kind, std::ostream* out)
{
    *out << (kind == StoreKind::Sqlite ? "Sqlite" : "Postgres");
}

// An address in the environment wins over the uri file; an unset directory, a missing file and an
// empty one all end in `why`.
std::string TestServer(std::string& why)
{
    if (const char* uri = std::getenv("STRIVOLA_TEST_PG"); uri && *uri)
        return uri;
    const char* dir = std::getenv("STRIVOLA_TEST_PG_DIR");
    const std::string uri = dir ? FileBytes(std::string(dir) + "/uri") : std::string();
    if (uri.empty()) {
        why =
            "no PostgreSQL test server: scripts/pg-test-server skipped it (the server "
            "binaries of postgresql-15 are not installed); the server tests are skipped";
        return {};
    }
    // Only the first line counts; without a line end, find gives npos and the whole text is taken.
    return uri.substr(0, uri.find('\n'));
}

namespace {

// The same server with another database in its address.
std::string LocationOf(const std::string& server, const std::string& database)
{
    ServerAddress a = ParseServerLocation(server);
    a.database = database;
    return ServerLocation(a);
}

}  // namespace

std::string ServerSql(const std::string& database, const std::string& sql)
{
    std::string why;
    const std::string server = TestServer(why);
    EXPECT_FALSE(server.empty()) << why;
    const ServerAddress a = ParseServerLocation(LocationOf(server, database));
    // Qt connection names are global to the process, so each call takes a fresh one.
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("test-admin-%1").arg(++counter);
    std::string out;
    {
        // The handle and the query live in this block, as both must be gone before removeDatabase.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(QString::fromStdString(a.host));
        db.setDatabaseName(QString::fromStdString(a.database));
        db.setUserName(QString::fromStdString(a.user));
        if (!db.open()) {
            ADD_FAILURE() << db.lastError().text().toStdString();
        } else {
            QSqlQuery q(db);
            if (!q.exec(QString::fromStdString(sql)))
                ADD_FAILURE() << sql << ": " << q.lastError().text().toStdString();
            // Statements such as CREATE DATABASE return no rows, and a failed one is no select
            // either, so both leave the output empty.
            while (q.isSelect() && q.next())
                out += q.value(0).toString().toStdString() + '\n';
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!out.empty())
        out.pop_back();
    return out;
}

Place::Place(StoreKind kind) : kind_(kind)
{
    if (kind == StoreKind::Sqlite) {
        folder_ = std::make_unique<Folder>();
        location_ = folder_->Path("j.sqlite");
        return;
    }
    const std::string server = TestServer(missing_);
    if (server.empty())
        return;
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart, the counter the places within
    // one: t4711_1, t4711_2. Such names need no quoting in SQL.
    database_ = QStringLiteral("t%1_%2").arg(getpid()).arg(++counter).toStdString();
    // Sent to the postgres database, since the new one does not exist yet.
    ServerSql("postgres", "CREATE DATABASE " + database_);
    location_ = LocationOf(server, database_);
}

Place::~Place()
{
    // An empty name means that no server database was made. FORCE ends sessions still connected,
    // which would otherwise block the drop.
    if (!database_.empty())
        ServerSql("postgres", "DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
}

Journal Place::Open(const OpenOptions& options) const
{
    // With no server, `options` is passed over: a missing file opened read-only is an empty
    // journal and creates nothing on disk.
    if (!missing_.empty()) {
        // Something to hold until the test skips.
        OpenOptions ro;
        ro.readOnly = true;
        return Journal::Open("/nonexistent/strivola-skipped.sqlite", ro);
    }
    return Journal::Open(location_, options);
}

}  // namespace strivola::journal::testing

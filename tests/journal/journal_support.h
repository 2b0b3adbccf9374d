#pragma once

#include <QTemporaryDir>

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "journal/journal.h"

// What the journal's tests share: a folder of their own, an import from a
// text, and the whole journal as one comparable text.
namespace strivola::journal::testing {

class Folder {
public:
    Folder();
    std::string Path(const std::string& name) const;

private:
    QTemporaryDir dir_;
};

ImportReport ImportText(Journal& j, const std::string& csv);
// Every athlete and result with every stored field, ids apart.
std::string Dump(const Journal& j);
std::string FileBytes(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
// Runs the sqlite3 shell on a file; its output.
std::string Sqlite3(const std::string& path, const std::string& sql);

// The stores a journal's behaviour is tested on, one test run per store.
enum class StoreKind { Sqlite, Postgres };
std::vector<StoreKind> Stores();
std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info);
void PrintTo(StoreKind kind, std::ostream* out);

// The throwaway PostgreSQL server of this test run, started by
// scripts/pg-test-server as a CTest fixture: its URI (a superuser, no
// password), or empty with why in `why` when there is none: then the test
// skips, unless STRIVOLA_REQUIRE_PG is set (as on CI), when it fails.
std::string TestServer(std::string& why);

// A superuser's statement on the test server's database `database`
// (SQL of the test's own, never of what a test stores). Its first column's
// values, one a line.
std::string ServerSql(const std::string& database, const std::string& sql);

// A place for one journal on one store: a file in a folder of its own, or
// a new database on the test server, dropped at the end.
class Place {
public:
    explicit Place(StoreKind kind);
    ~Place();
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;
    // Why the place is missing (no server): the test skips with it.
    const std::string& Missing() const { return missing_; }
    const std::string& Location() const { return location_; }
    const std::string& Database() const { return database_; }  // a server's
    Journal Open(const OpenOptions& options = {}) const;

private:
    StoreKind kind_;
    std::unique_ptr<Folder> folder_;
    std::string location_, database_, missing_;
};

// In a test body: skips (or fails, where the server is required) when the
// place has no server.
#define STRIVOLA_NEED_PLACE(place)                  \
    do {                                            \
        if (!(place).Missing().empty()) {           \
            if (std::getenv("STRIVOLA_REQUIRE_PG")) \
                FAIL() << (place).Missing();        \
            GTEST_SKIP() << (place).Missing();      \
        }                                           \
    } while (0)

}  // namespace strivola::journal::testing

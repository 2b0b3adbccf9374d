#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "journal/answer_watch.h"
#include "journal/journal.h"

// One connection to the store of a journal, and what differs between the
// stores: SQLite today, a PostgreSQL server next. The journal's SQL is the
// SQL both understand; anything else is asked of the Dialect.
namespace strivola::journal {

struct Dialect {
    enum class Kind { Sqlite, Postgres };
    Kind kind = Kind::Sqlite;
    // The id column of a table: SQLite's rowid alias, or an identity column.
    std::string_view idColumn = "INTEGER PRIMARY KEY";
    // A transaction that takes the write lock at once, so that two writers
    // never both read and then find they may not write.
    std::string_view beginWrite = "BEGIN IMMEDIATE";
    // Taken at the start of an import or a migration so that two never
    // run at once (on SQLite the write lock does it): an import matches
    // its athletes by name against those stored, and two at once would both
    // add the same new one.
    std::string_view exclusiveLock = "";
    // Athletes are looked up by name. A server's B-tree holds keys of a few
    // kilobytes at most, and a name may be a mebibyte: there the index holds
    // the names' hashes.
    std::string_view nameIndex = "CREATE INDEX athlete_by_name ON athlete (name, sex)";
};

const Dialect& SqliteDialect();
const Dialect& PostgresDialect();

// Marks a SQLite file as a journal of this program (PRAGMA application_id),
// so that another program's database is never taken for an empty journal
// and written to: "STJR".
inline constexpr int kJournalApplicationId = 0x53544A52;

class Store {
public:
    // How long a statement may take to be answered. Ordinary ones answer in
    // seconds and are held to the limit of OpenOptions::answerMilliseconds;
    // those whose work grows with the journal or the input (an import's
    // rows added at once, an index built, a ranking) may take minutes on a
    // large journal and are waited for as long as they run.
    enum class Work { Ordinary, Bulk };

    // How a SQLite file is opened. Readers open it for writing too, though
    // they never write: only a connection that may write removes the
    // write-ahead files it made when it closes. On storage that is
    // read-only those files cannot be made at all; a file there with no
    // write-ahead log to read is opened as immutable.
    enum class FileAccess { ReadWrite, ReadOnly, Immutable };

    // Opens the file (never creating it; ":memory:" is a journal in memory)
    // or connects to the server of a postgresql:// location, and checks it
    // is a journal this program may read; the schema is made or migrated by
    // Journal::Open.
    Store(const std::string& path, const OpenOptions& options,
          FileAccess access = FileAccess::ReadWrite);
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();

    const Dialect& Sql() const { return *dialect_; }
    const std::string& Path() const { return path_; }
    bool ReadOnly() const { return readOnly_; }
    // Whether a Transaction is open on it.
    bool InTransaction() const { return inTransaction_; }
    void MakeReadOnly();  // reopens without write access
    // Refuses every change from now on with this reason, keeping the
    // connection (a journal in memory would be lost by reopening).
    void ForbidWrites(std::string reason = {});
    // Run at the start of every change, inside its transaction: a file's
    // schema is made or migrated by the first change, with it.
    void BeforeEveryChange(std::function<void(Store&)> setUp) { beforeChange_ = std::move(setUp); }
    // The file takes the write-ahead log after the first commit, so that a
    // change refused or rolled back leaves an empty file as it was.
    void WriteAheadAfterCommit() { walPending_ = true; }

    // The schema's version in the store (0: none yet).
    int Version();
    void SetVersion(int version);

    // A prepared statement, cached by its text. Throws Error.
    QSqlQuery& Prepare(const char* sql);
    // Binds values in order and runs it. Throws Error.
    QSqlQuery& Run(const char* sql, std::initializer_list<QVariant> values = {},
                   Work work = Work::Ordinary);
    // The next row of a query run: false at its end. A statement that stops
    // with an error throws it, so that a damaged journal is never read as a
    // shorter one.
    bool Next(QSqlQuery& query) const;
    void Exec(QSqlQuery& query, Work work = Work::Ordinary);
    void ExecDirect(const QString& sql, Work work = Work::Ordinary);
    // The dialect's exclusive lock, inside a transaction.
    void LockExclusive();

    // The error for a failed statement, its reason in Russian.
    Error Fault(const QSqlError& error) const;
    // The same from the store's own result code and text.
    Error Fault(int code, const std::string& detail) const;
    QSqlDatabase& Database() { return db_; }
    void RequireWritable() const;
    // Held while a call of libpq's own (a COPY) waits for the server: the
    // same limit on its answer as every statement's.
    Armed AnswerLimit() { return Armed(Watch(), socket_); }
    // What the connection's library said besides (a server's), a line each.
    const std::vector<std::string>& Warnings() const { return warnings_; }

    // Every change in one transaction: rolled back unless committed.
    class Transaction {
    public:
        explicit Transaction(Store& store);
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction();
        void Commit();

    private:
        Store& store_;
        bool open_ = true;
    };

private:
    void Connect(bool readOnly);
    // Closes the connection and forgets its name.
    void Release();
    void CheckIsJournal();
    // A server's connection lost by the last statement is made again before
    // the next one, outside a transaction.
    void Reconnect();

    // The limit on a server's answer to each statement, over the socket of
    // the connection: null for a file.
    AnswerWatch* Watch(Work work = Work::Ordinary)
    {
        return socket_ >= 0 && work == Work::Ordinary ? watch_.get() : nullptr;
    }

    std::string path_;
    OpenOptions options_;
    std::unique_ptr<AnswerWatch> watch_;
    int socket_ = -1;
    std::vector<std::string> warnings_;
    FileAccess access_ = FileAccess::ReadWrite;
    std::string forbidden_;
    std::function<void(Store&)> beforeChange_;
    bool walPending_ = false;
    const Dialect* dialect_;
    QString name_;
    QSqlDatabase db_;
    bool readOnly_ = false;
    bool inTransaction_ = false;
    mutable bool lost_ = false;
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

// Every page of one SQLite store into another (SQLite's backup).
void CopySqlite(Store& from, Store& to);

// Text between std::string (UTF-8) and the store.
inline QVariant Text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string Utf8(const QVariant& v)
{
    return v.toString().toStdString();
}

}  // namespace strivola::journal

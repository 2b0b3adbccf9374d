/*
 * Runs a journal's SQL over one named Qt connection to a SQLite file. The constructor connects,
 * then checks the file's mark before a caller can use the store. A statement passed to Run is
 * found or compiled by Prepare, bound, and executed by Exec; a failure at any step is thrown as
 * the Error that Fault builds. Transactions share the statement cache with the store and reset all
 * of it before they end.
 */
#include "journal/store.h"

#include <QSqlError>

#include <unordered_map>

#include "model/texts.h"

namespace strivola::journal {

const Dialect& SqliteDialect()
{
    static constexpr Dialect kSqlite{};
    return kSqlite;
}

// An unordered_map keeps its elements in place when it grows, so a query reference from Prepare
// survives later additions. It dangles once Connect clears the map.
struct Store::Cache {
    std::unordered_map<std::string, QSqlQuery> queries;
};

Store::Store(const std::string& path, const OpenOptions& options)
    : path_(path), options_(options), dialect_(&SqliteDialect()), cache_(std::make_unique<Cache>())
{
    // Unique while this store lives; Qt keeps its connections by name.
    name_ = QStringLiteral("strivola-journal-%1").arg(reinterpret_cast<quintptr>(this));
    Connect(options.readOnly);
    CheckIsJournal();
}

Store::~Store()
{
    // Cached queries refer to the connection, and so does db_. Both must let go before
    // removeDatabase, which otherwise warns that the connection is still in use.
    cache_.reset();
    if (db_.isValid())
        db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

void Store::Connect(bool readOnly)
{
    // Reopening reuses the same connection name, so the old queries and handle go first, in the
    // destructor's order.
    cache_->queries.clear();
    if (db_.isValid()) {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    if (!db_.isValid())
        throw Error(
            Error::Kind::Io,
            std::string(model::Tr("Journal", "нет драйвера SQLite (пакет libqt6sql6-sqlite)")));
    db_.setDatabaseName(QString::fromStdString(path_));
    QString connect = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options_.busyMilliseconds);
    if (readOnly)
        connect += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db_.setConnectOptions(connect);
    if (!db_.open())
        throw Fault(db_.lastError());
    // Set only after a successful open, so a failed one leaves the flag as it was.
    readOnly_ = readOnly;
}

void Store::MakeReadOnly()
{
    if (!readOnly_)
        Connect(true);
}

void Store::CheckIsJournal()
{
    // One statement, so one look: another program making the journal at
    // this moment is seen either before it began or after it was done.
    QSqlQuery& q =
        Run("SELECT (SELECT application_id FROM pragma_application_id),"
            " (SELECT count(*) FROM sqlite_master)");
    const bool read = q.next();
    const int id = read ? q.value(0).toInt() : 0;
    const bool empty = read && q.value(1).toLongLong() == 0;
    // Ends the read, which would otherwise keep its lock on the file; the values are copied out
    // before this.
    q.finish();
    // With id 0 the file must have no schema entries: a new file passes, one with three tables is
    // refused. With the journal's id the count does not matter.
    if (id == kJournalApplicationId || (id == 0 && empty))
        return;
    throw Error(Error::Kind::NotJournal,
                std::string(model::Tr("Journal", "в файле не журнал, а другая база SQLite")));
}

int Store::Version()
{
    QSqlQuery& q = Run("PRAGMA user_version");
    const int v = q.next() ? q.value(0).toInt() : 0;
    q.finish();
    return v;
}

// Writes the mark together with the version, because once tables exist CheckIsJournal accepts the
// file by its mark alone.
void Store::SetVersion(int version)
{
    // PRAGMA takes no bound values; the number is the program's own.
    ExecDirect(QStringLiteral("PRAGMA application_id = %1").arg(kJournalApplicationId));
    ExecDirect(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

QSqlQuery& Store::Prepare(const char* sql)
{
    auto [it, added] = cache_->queries.try_emplace(sql, db_);
    QSqlQuery& q = it->second;
    if (added) {
        q.setForwardOnly(true);
        if (!q.prepare(QString::fromUtf8(sql))) {
            // The error is built before the erase, which destroys q. Dropping the entry makes the
            // next call compile again instead of returning an unprepared query.
            const Error e = Fault(q.lastError());
            cache_->queries.erase(it);
            throw e;
        }
    }
    return q;
}

// The first value goes to the first placeholder, and so on. The result is the cached query itself,
// so running the same text again discards rows still being read from it.
QSqlQuery& Store::Run(const char* sql, std::initializer_list<QVariant> values)
{
    QSqlQuery& q = Prepare(sql);
    int i = 0;
    for (const QVariant& v : values)
        q.bindValue(i++, v);
    Exec(q);
    return q;
}

void Store::Exec(QSqlQuery& query)
{
    if (!query.exec())
        throw Fault(query.lastError());
}

void Store::ExecDirect(const QString& sql)
{
    QSqlQuery q(db_);
    if (!q.exec(sql))
        throw Fault(q.lastError());
}

Error Store::Fault(const QSqlError& error) const
{
    bool known = false;
    const int code = error.nativeErrorCode().toInt(&known);
    const std::string detail = error.databaseText().isEmpty() ? error.text().toStdString()
                                                              : error.databaseText().toStdString();
    return Fault(known ? code : -1, detail);
}

Error Store::Fault(int code, const std::string& detail) const
{
    // The low byte of an extended SQLite code is its primary code: 261 & 0xff is 5, so it is
    // reported as busy. Negative codes skip the mask, which could turn -251 into 5 as well.
    switch (code < 0 ? code : code & 0xff) {
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED
            return Error(Error::Kind::Busy,
                         std::string(model::Tr("Journal", "журнал занят другой программой")));
        case 8:  // SQLITE_READONLY
            return Error(Error::Kind::Io, std::string(model::Tr(
                                              "Journal", "нет права записи в файл или его папку")));
        case 11:  // SQLITE_CORRUPT
            return Error(Error::Kind::Damaged, std::string(model::Tr("Journal", "файл повреждён")));
        case 13:  // SQLITE_FULL
            return Error(Error::Kind::Full,
                         std::string(model::Tr("Journal", "нет места на диске")));
        case 14:  // SQLITE_CANTOPEN
            return Error(Error::Kind::Io,
                         model::Arg(model::Tr("Journal", "файл не открывается (%1)"), detail));
        case 26:  // SQLITE_NOTADB
            return Error(Error::Kind::NotJournal,
                         std::string(model::Tr("Journal", "это не файл журнала (не база SQLite)")));
        case 10:  // SQLITE_IOERR
            return Error(Error::Kind::Io,
                         model::Arg(model::Tr("Journal", "ошибка ввода-вывода (%1)"), detail));
        default:
            return Error(Error::Kind::Io, detail);
    }
}

void Store::RequireWritable() const
{
    if (readOnly_)
        throw Error(Error::Kind::ReadOnly,
                    std::string(model::Tr("Journal", "журнал открыт только для чтения")));
}

// If the check or the BEGIN throws, the destructor does not run, so no ROLLBACK is sent for a
// transaction that never began.
Store::Transaction::Transaction(Store& store) : store_(store)
{
    store_.RequireWritable();
    store_.ExecDirect(QString::fromUtf8(store_.Sql().beginWrite.data(),
                                        static_cast<qsizetype>(store_.Sql().beginWrite.size())));
}

Store::Transaction::~Transaction()
{
    if (!open_)
        return;
    // Statements still stepping would keep the rollback from ending the
    // transaction.
    for (auto& [sql, q] : store_.cache_->queries)
        q.finish();
    QSqlQuery q(store_.db_);
    q.exec(QStringLiteral("ROLLBACK"));
}

void Store::Transaction::Commit()
{
    // Resets every cached statement, so rows from Run must be read before this call.
    for (auto& [sql, q] : store_.cache_->queries)
        q.finish();
    store_.ExecDirect(QStringLiteral("COMMIT"));
    // Reached only when COMMIT succeeded; after a failed one the destructor still rolls back.
    open_ = false;
}

}  // namespace strivola::journal

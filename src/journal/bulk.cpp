/*
 * Writes an import's athletes and results into the journal by a route fixed when each writer is
 * constructed. On SQLite both writers step statements prepared on the driver's own handle.
 * Elsewhere athletes go through Qt, while results are collected for COPY into a temporary table on
 * a PostgreSQL handle, or otherwise for INSERTs of many rows. An athlete's id from Named or Add is
 * what a result row refers to. Insert stores a row at once or holds it, Flush sends the held rows,
 * and Finish has to come last because the held rows and the counts depend on it.
 */
#include "journal/bulk.h"

#include <QSqlDriver>

#include <charconv>
#include <libpq-fe.h>
#include <optional>
#include <sqlite3.h>

#include "journal/rows.h"

namespace strivola::journal {

namespace {

// The column list is shared by the single-row, batch and INSERT ... SELECT statements. A changed
// order has to be followed in every bind sequence, in Finish's SELECT and in Batch::kColumns.
#define STRIVOLA_INSERT_RESULT_COLUMNS                                                 \
    "INSERT INTO result (athlete_id, held_on, event, result, value, level, level_men," \
    " note)"
#define STRIVOLA_INSERT_RESULT STRIVOLA_INSERT_RESULT_COLUMNS " VALUES "

// A row as a SQLite statement of its own.
constexpr const char* kInsert =
    STRIVOLA_INSERT_RESULT "(?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING";
// The note of the stored result a skipped row repeats.
constexpr const char* kStoredNote =
    "SELECT note FROM result WHERE athlete_id = ? AND held_on = ? AND event = ? AND result = ?";

sqlite3* SqliteHandle(QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    // The type name is checked before the cast because the variant's data is read as a raw
    // pointer. Any other type gives null, and the caller falls back to Qt.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    // constData points at the pointer stored in the variant, not at the database, hence the extra
    // dereference. The handle stays the driver's and is not closed here.
    return *static_cast<sqlite3* const*>(v.constData());
}

PGconn* PostgresHandle(Store& store)
{
    if (store.Sql().kind != Dialect::Kind::Postgres)
        return nullptr;
    const QVariant v = store.Database().driver()->handle();
    // Qt 6 names the type by libpq's struct behind the typedef.
    if (!v.isValid() ||
        (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(v.constData());
}

sqlite3* SqliteHandle(Store& store)
{
    return store.Sql().kind == Dialect::Kind::Sqlite ? SqliteHandle(store.Database()) : nullptr;
}

// The caller owns the statement and finalizes it. The persistent flag tells SQLite that it will be
// kept and run many times.
sqlite3_stmt* PrepareNative(Store& store, sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK)
        throw store.Fault(rc, sqlite3_errmsg(db));
    return stmt;
}

// SQLITE_STATIC makes SQLite read the caller's bytes without copying, so they must stay unchanged
// until the statement has been stepped. Parameters count from 1, and the length is passed, so no
// terminating zero is needed.
void BindText(sqlite3_stmt* s, int i, std::string_view v)
{
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
}

constexpr const char* kAthletesNamed =
    "SELECT id, birth_year, grp, note FROM athlete WHERE name = ? AND sex = ?";
// A macro rather than a constant, so that Add can append RETURNING id by joining literals.
#define STRIVOLA_ADD_ATHLETE \
    "INSERT INTO athlete (name, sex, birth_year, grp, note) VALUES (?, ?, ?, ?, ?)"
constexpr const char* kAddAthlete = STRIVOLA_ADD_ATHLETE;

}  // namespace

struct AthleteWriter::Native {
    sqlite3* db = nullptr;
    sqlite3_stmt* named = nullptr;
    sqlite3_stmt* add = nullptr;
};

AthleteWriter::AthleteWriter(Store& store) : store_(store)
{
    sqlite3* db = SqliteHandle(store);
    if (!db)
        return;
    native_ = std::make_unique<Native>();
    native_->db = db;
    native_->named = PrepareNative(store, db, kAthletesNamed);
    native_->add = PrepareNative(store, db, kAddAthlete);
}

// The statements go before the connection does: SQLite will not fully close a database that still
// has unfinalized statements. The writer must therefore not outlive the store's connection.
AthleteWriter::~AthleteWriter()
{
    if (native_) {
        sqlite3_finalize(native_->named);
        sqlite3_finalize(native_->add);
    }
}

// Several athletes may share a name and sex, so every match is returned, and an empty vector means
// none. Columns are read by position, in the order of kAthletesNamed.
std::vector<AthleteWriter::Known> AthleteWriter::Named(const std::string& name, Sex sex)
{
    std::vector<Known> out;
    if (!native_) {
        QSqlQuery& q = store_.Run(kAthletesNamed, {Text(name), Text(sheet::SexId(sex))});
        while (store_.Next(q)) {
            Known k{q.value(0).toLongLong(), std::nullopt, Utf8(q.value(2)), Utf8(q.value(3))};
            // An unknown birth year stays empty; toInt alone would turn NULL into the year 0.
            if (!q.value(1).isNull())
                k.birthYear = q.value(1).toInt();
            out.push_back(std::move(k));
        }
        q.finish();
        return out;
    }
    sqlite3_stmt* s = native_->named;
    BindText(s, 1, name);
    BindText(s, 2, sheet::SexId(sex));
    int rc;
    // The text is fetched before its length, so that the byte count is that of the UTF-8 form. A
    // NULL column becomes an empty string.
    const auto text = [&](int i) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        return std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(s, i)));
    };
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        Known k{sqlite3_column_int64(s, 0), std::nullopt, text(2), text(3)};
        if (sqlite3_column_type(s, 1) != SQLITE_NULL)
            k.birthYear = sqlite3_column_int(s, 1);
        out.push_back(std::move(k));
    }
    // Reset on success and failure alike, so that the statement can be bound again for the next
    // name; rc keeps the outcome of the last step.
    sqlite3_reset(s);
    // An error is never the end of the rows.
    if (rc != SQLITE_DONE)
        throw store_.Fault(rc, sqlite3_errmsg(native_->db));
    return out;
}

// Looks for no existing athlete: each call inserts, so a caller that wants no second entry asks
// Named first.
std::int64_t AthleteWriter::Add(const sheet::ImportRow& row)
{
    if (!native_) {
        // RETURNING brings the new id back with the insert, without a second round trip.
        QSqlQuery& q =
            store_.Run(STRIVOLA_ADD_ATHLETE " RETURNING id",
                       {Text(row.athlete), Text(sheet::SexId(row.sex)),
                        BirthYearValue(row.birthYear), Text(row.group), Text(row.athleteNote)});
        if (!store_.Next(q))
            throw store_.Fault(q.lastError());
        const std::int64_t id = q.value(0).toLongLong();
        q.finish();
        return id;
    }
    sqlite3_stmt* s = native_->add;
    BindText(s, 1, row.athlete);
    BindText(s, 2, sheet::SexId(row.sex));
    // NULL is bound explicitly because bindings survive a reset: without it, an athlete with no
    // birth year would get the one bound for an earlier athlete.
    if (row.birthYear)
        sqlite3_bind_int(s, 3, *row.birthYear);
    else
        sqlite3_bind_null(s, 3);
    BindText(s, 4, row.group);
    BindText(s, 5, row.athleteNote);
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE)
        throw store_.Fault(rc, sqlite3_errmsg(native_->db));
    // The row id is remembered per connection, so it is read before anything else inserts on it.
    return sqlite3_last_insert_rowid(native_->db);
}

struct ResultInserter::Native {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_stmt* note = nullptr;
};

// Rows written in COPY's text format into a temporary table, a megabyte at a
// time, each piece one COPY of its own so that the connection is free for
// the athletes' statements between them; at the end one INSERT moves them
// into the journal in the file's order, each added unless it is there.
struct ResultInserter::Copy {
    // The size is checked after a whole row, so a piece may pass 1,048,576 bytes by part of its
    // last row, and no row is split between two COPYs.
    static constexpr std::size_t kPiece = 1 << 20;
    PGconn* conn = nullptr;
    std::string rows;
    std::int64_t count = 0;

    // Tab ends a column and newline a row in this format, so those characters inside a text are
    // escaped. Doubling the backslash also keeps a note reading \N from being taken as NULL.
    void Field(std::string_view text)
    {
        for (const char c : text) {
            switch (c) {
                case '\\':
                    rows += "\\\\";
                    break;
                case '\t':
                    rows += "\\t";
                    break;
                case '\n':
                    rows += "\\n";
                    break;
                case '\r':
                    rows += "\\r";
                    break;
                default:
                    rows += c;
            }
        }
        rows += '\t';
    }
    // to_chars ignores the locale and writes a double in the shortest form that reads back to the
    // same value. 32 characters are enough for that and for any 64-bit integer.
    template <typename Number>
    void Field(Number value)
    {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        rows.append(text, end);
        rows += '\t';
    }
    // Turns the tab after the last field into the row's end, so at least one Field must come
    // first.
    void EndRow() { rows.back() = '\n'; }
};

// The error of a libpq result that failed, as Qt's driver would report it.
Error CopyFault(Store& store, PGconn* conn, PGresult* result)
{
    // The result may be null, when sending failed before there was one; the message then comes
    // from the connection and the state is empty.
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QString text = QString::fromUtf8(result ? PQresultErrorMessage(result) : "");
    const QString detail = text.isEmpty() ? QString::fromUtf8(PQerrorMessage(conn)) : text;
    return store.Fault(QSqlError(QString(), detail, QSqlError::StatementError,
                                 QString::fromLatin1(state ? state : "")));
}

// Rows held for one statement of many, with the statement's text for a full
// batch made once.
struct ResultInserter::Batch {
    static constexpr int kRows = 500;
    static constexpr int kColumns = 8;
    // Held flat, row after row: value i is column i % 8 of row i / 8. A full batch binds 500 * 8 =
    // 4000 values.
    std::vector<QVariant> values;
    std::vector<bool> counted;  // Row::counted of each row held
    int rows = 0;
    std::string full;

    static std::string Text(int rows)
    {
        std::string sql = STRIVOLA_INSERT_RESULT;
        for (int i = 0; i < rows; ++i)
            sql += i ? ", (?, ?, ?, ?, ?, ?, ?, ?)" : "(?, ?, ?, ?, ?, ?, ?, ?)";
        // Equal rows within the statement, as against stored ones, are
        // added once: each row returned is one added.
        return sql + " ON CONFLICT DO NOTHING RETURNING 1";
    }
};

ResultInserter::ResultInserter(Store& store) : store_(store)
{
    // ON COMMIT DROP needs a transaction already open: outside one, the table would vanish as soon
    // as it was made, before the first COPY.
    if (PGconn* conn = PostgresHandle(store)) {
        // Dropped with the transaction, whether it commits or not.
        store.ExecDirect(QStringLiteral(
            "CREATE TEMPORARY TABLE import_result (n BIGINT NOT NULL, athlete_id BIGINT NOT NULL,"
            " held_on TEXT NOT NULL, event TEXT NOT NULL, result TEXT NOT NULL,"
            " value DOUBLE PRECISION NOT NULL, level DOUBLE PRECISION NOT NULL,"
            " level_men DOUBLE PRECISION NOT NULL, note TEXT NOT NULL, counted BOOLEAN NOT NULL)"
            " ON COMMIT DROP"));
        copy_ = std::make_unique<Copy>();
        copy_->conn = conn;
        // The 65,536 bytes beyond a piece leave room for the row that crosses the limit, usually
        // without a reallocation.
        copy_->rows.reserve(Copy::kPiece + (1 << 16));
        return;
    }
    sqlite3* db = SqliteHandle(store);
    if (!db) {
        batch_ = std::make_unique<Batch>();
        batch_->values.reserve(Batch::kRows * Batch::kColumns);
        batch_->full = Batch::Text(Batch::kRows);
        return;
    }
    native_ = std::make_unique<Native>();
    native_->db = db;
    native_->stmt = PrepareNative(store, db, kInsert);
    native_->note = PrepareNative(store, db, kStoredNote);
}

// Held rows are not sent from here: without Finish they are lost.
ResultInserter::~ResultInserter()
{
    if (native_) {
        sqlite3_finalize(native_->stmt);
        sqlite3_finalize(native_->note);
    }
}

void ResultInserter::Insert(const Row& r)
{
    if (copy_) {
        Copy& c = *copy_;
        // The number restarts from 1 for each inserter and gives Finish the file's order. COPY
        // names no columns, so the fields must follow the order of the temporary table.
        c.Field(++c.count);
        c.Field(r.athlete);
        c.Field(r.date);
        c.Field(r.event);
        c.Field(r.text);
        c.Field(r.value);
        c.Field(r.level);
        c.Field(r.levelMen);
        c.Field(r.note);
        // The explicit string_view picks the escaping overload; a plain literal would match the
        // number template.
        c.Field(r.counted ? std::string_view("t") : std::string_view("f"));
        c.EndRow();
        if (c.rows.size() >= Copy::kPiece)
            Flush();
        return;
    }
    if (batch_) {
        for (QVariant v : {QVariant(qlonglong(r.athlete)), journal::Text(r.date),
                           journal::Text(r.event), journal::Text(r.text), QVariant(r.value),
                           QVariant(r.level), QVariant(r.levelMen), journal::Text(r.note)})
            batch_->values.push_back(std::move(v));
        batch_->counted.push_back(r.counted);
        if (++batch_->rows == Batch::kRows)
            Flush();
        return;
    }
    sqlite3_stmt* s = native_->stmt;
    const auto text = [&](int i, std::string_view v) { BindText(s, i, v); };
    sqlite3_bind_int64(s, 1, r.athlete);
    text(2, r.date);
    text(3, r.event);
    text(4, r.text);
    sqlite3_bind_double(s, 5, r.value);
    sqlite3_bind_double(s, 6, r.level);
    sqlite3_bind_double(s, 7, r.levelMen);
    text(8, r.note);
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE)
        throw store_.Fault(rc, sqlite3_errmsg(native_->db));
    // One change means the row was stored; a conflict leaves the count at 0.
    if (sqlite3_changes(native_->db) == 1) {
        ++added_;
        return;
    }
    ++skipped_;
    if (r.counted)
        return;
    // A repeat keeps the stored note; one with another note is counted, so
    // that nothing is dropped unseen.
    sqlite3_stmt* n = native_->note;
    sqlite3_bind_int64(n, 1, r.athlete);
    for (const auto& [i, v] : {std::pair{2, r.date}, std::pair{3, r.event}, std::pair{4, r.text}})
        sqlite3_bind_text(n, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
    const int found = sqlite3_step(n);
    if (found == SQLITE_ROW) {
        const auto* note = reinterpret_cast<const char*>(sqlite3_column_text(n, 0));
        const std::string_view stored(note ? note : "",
                                      static_cast<std::size_t>(sqlite3_column_bytes(n, 0)));
        // The view points into SQLite's memory, which the reset below invalidates, so the
        // comparison comes first.
        if (stored != r.note)
            ++otherNotes_;
    }
    sqlite3_reset(n);
    if (found != SQLITE_ROW && found != SQLITE_DONE)
        throw store_.Fault(found, sqlite3_errmsg(native_->db));
}

void ResultInserter::Flush()
{
    if (copy_) {
        Copy& c = *copy_;
        if (c.rows.empty())
            return;
        // These libpq calls bypass Qt, so the answer limit is armed here. It is disarmed on
        // leaving the scope, by a throw too.
        const Armed limit = store_.AnswerLimit();
        PGresult* r = PQexec(c.conn, "COPY import_result FROM STDIN");
        if (PQresultStatus(r) != PGRES_COPY_IN) {
            const Error e = CopyFault(store_, c.conn, r);
            PQclear(r);
            throw e;
        }
        PQclear(r);
        const bool sent =
            PQputCopyData(c.conn, c.rows.data(), static_cast<int>(c.rows.size())) == 1 &&
            PQputCopyEnd(c.conn, nullptr) == 1;
        c.rows.clear();
        // The COPY's own result, then the end of results.
        std::optional<Error> failed;
        if (!sent)
            failed = CopyFault(store_, c.conn, nullptr);
        // libpq takes no new command until its results are read to the null, so the loop goes on
        // after a failure and keeps the first error. The error is built before PQclear frees its
        // message.
        while ((r = PQgetResult(c.conn)) != nullptr) {
            if (!failed && PQresultStatus(r) != PGRES_COMMAND_OK)
                failed = CopyFault(store_, c.conn, r);
            PQclear(r);
        }
        if (failed)
            throw *failed;
        return;
    }
    if (!batch_ || batch_->rows == 0)
        return;
    // Only a short last batch needs its own text: 1,203 rows go as two full batches of 500 and one
    // of 203.
    const std::string last =
        batch_->rows == Batch::kRows ? std::string() : Batch::Text(batch_->rows);
    QSqlQuery& q = store_.Prepare(last.empty() ? batch_->full.c_str() : last.c_str());
    for (std::size_t i = 0; i < batch_->values.size(); ++i)
        q.bindValue(static_cast<int>(i), batch_->values[i]);
    store_.Exec(q);
    std::int64_t added = 0;
    while (store_.Next(q))
        ++added;
    q.finish();
    added_ += added;
    // With 203 rows sent and 200 returned, 3 were skipped. Only then can a stored note differ, so
    // a batch added whole costs no second query.
    skipped_ += batch_->rows - added;
    if (added < batch_->rows)
        CountOtherNotes();
    batch_->values.clear();
    batch_->counted.clear();
    batch_->rows = 0;
}

// Reads the batch's values, so Flush calls it before clearing them.
void ResultInserter::CountOtherNotes()
{
    // The rows of the batch whose stored result (theirs when added, an
    // earlier one when skipped) has another note.
    constexpr const char* kRow =
        "(CAST(? AS BIGINT), CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS TEXT))";
    // Bare parameters in VALUES carry no type, so the casts let the id compare with a BIGINT
    // column.
    std::string sql = "SELECT count(*) FROM result x JOIN (VALUES ";
    int rows = 0;
    for (int i = 0; i < batch_->rows; ++i) {
        if (batch_->counted[static_cast<std::size_t>(i)])
            continue;
        sql += rows++ ? std::string(", ") + kRow : kRow;
    }
    // A VALUES list without rows is not valid SQL.
    if (rows == 0)
        return;
    sql +=
        ") AS v ON x.athlete_id = v.column1 AND x.held_on = v.column2 AND x.event = v.column3"
        " AND x.result = v.column4 WHERE x.note <> v.column5";
    QSqlQuery& q = store_.Prepare(sql.c_str());
    // Positions advance only for values bound, five to a row. The second row's note is value 15:
    // it goes to position 9, or to 4 when the first row was counted and left out.
    int at = 0;
    for (std::size_t i = 0; i < batch_->values.size(); ++i) {
        const std::size_t column = i % Batch::kColumns;
        if (batch_->counted[i / Batch::kColumns])
            continue;
        if (column <= 3 || column == Batch::kColumns - 1)  // the key and the note
            q.bindValue(at++, batch_->values[i]);
    }
    store_.Exec(q);
    if (store_.Next(q))
        otherNotes_ += q.value(0).toLongLong();
    q.finish();
}

void ResultInserter::Finish()
{
    Flush();
    // The other routes are done after the flush. For COPY the rows so far lie only in the
    // temporary table; ordering by n makes the first of equal rows the one stored.
    if (!copy_ || copy_->count == 0)
        return;
    // Equal rows of the file, as against stored ones, are added once; the
    // count of rows the statement added is the import's.
    QSqlQuery& q = store_.Run(STRIVOLA_INSERT_RESULT_COLUMNS
                              " SELECT athlete_id, held_on, event, result, value, level,"
                              " level_men, note FROM import_result ORDER BY n"
                              " ON CONFLICT DO NOTHING",
                              {}, Store::Work::Bulk);
    const std::int64_t added = q.numRowsAffected(), rows = copy_->count;
    q.finish();
    added_ += added;
    skipped_ += rows - added;
    copy_->count = 0;
    // Nothing was skipped, so each stored note is the row's own.
    if (added == rows)
        return;
    // The rows whose stored result (theirs when added, an earlier one when
    // skipped) has another note.
    QSqlQuery& n = store_.Run(
        "SELECT count(*) FROM import_result v JOIN result x ON x.athlete_id = v.athlete_id"
        " AND x.held_on = v.held_on AND x.event = v.event AND x.result = v.result"
        " WHERE NOT v.counted AND x.note <> v.note");
    if (store_.Next(n))
        otherNotes_ += n.value(0).toLongLong();
    n.finish();
}

}  // namespace strivola::journal

#include "journal/bulk.h"

#include <QSqlDriver>

#include <sqlite3.h>

namespace strivola::journal {

namespace {

#define STRIVOLA_INSERT_RESULT                                                         \
    "INSERT INTO result (athlete_id, held_on, event, result, value, level, level_men," \
    " note) VALUES "

// A row as a SQLite statement of its own.
constexpr const char* kInsert =
    STRIVOLA_INSERT_RESULT "(?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING";
// The note of the stored result a skipped row repeats.
constexpr const char* kStoredNote =
    "SELECT note FROM result WHERE athlete_id = ? AND held_on = ? AND event = ? AND result = ?";

sqlite3* SqliteHandle(QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

}  // namespace

struct ResultInserter::Native {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_stmt* note = nullptr;
};

// Rows held for one statement of many, with the statement's text for a full
// batch made once.
struct ResultInserter::Batch {
    static constexpr int kRows = 500;
    static constexpr int kColumns = 8;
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
    sqlite3* db =
        store.Sql().kind == Dialect::Kind::Sqlite ? SqliteHandle(store.Database()) : nullptr;
    if (!db) {
        batch_ = std::make_unique<Batch>();
        batch_->values.reserve(Batch::kRows * Batch::kColumns);
        batch_->full = Batch::Text(Batch::kRows);
        return;
    }
    native_ = std::make_unique<Native>();
    native_->db = db;
    for (auto [sql, stmt] :
         {std::pair{kInsert, &native_->stmt}, std::pair{kStoredNote, &native_->note}}) {
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK)
            throw store.Fault(rc, sqlite3_errmsg(db));
    }
}

ResultInserter::~ResultInserter()
{
    if (native_) {
        sqlite3_finalize(native_->stmt);
        sqlite3_finalize(native_->note);
    }
}

void ResultInserter::Insert(const Row& r)
{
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
    const auto text = [&](int i, std::string_view v) {
        sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
    };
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
        if (stored != r.note)
            ++otherNotes_;
    }
    sqlite3_reset(n);
    if (found != SQLITE_ROW && found != SQLITE_DONE)
        throw store_.Fault(found, sqlite3_errmsg(native_->db));
}

void ResultInserter::Flush()
{
    if (!batch_ || batch_->rows == 0)
        return;
    const std::string last =
        batch_->rows == Batch::kRows ? std::string() : Batch::Text(batch_->rows);
    QSqlQuery& q = store_.Prepare(last.empty() ? batch_->full.c_str() : last.c_str());
    for (std::size_t i = 0; i < batch_->values.size(); ++i)
        q.bindValue(static_cast<int>(i), batch_->values[i]);
    store_.Exec(q);
    std::int64_t added = 0;
    while (q.next())
        ++added;
    q.finish();
    added_ += added;
    skipped_ += batch_->rows - added;
    if (added < batch_->rows)
        CountOtherNotes();
    batch_->values.clear();
    batch_->counted.clear();
    batch_->rows = 0;
}

void ResultInserter::CountOtherNotes()
{
    // The rows of the batch whose stored result (theirs when added, an
    // earlier one when skipped) has another note.
    constexpr const char* kRow =
        "(CAST(? AS BIGINT), CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS TEXT))";
    std::string sql = "SELECT count(*) FROM result x JOIN (VALUES ";
    int rows = 0;
    for (int i = 0; i < batch_->rows; ++i) {
        if (batch_->counted[static_cast<std::size_t>(i)])
            continue;
        sql += rows++ ? std::string(", ") + kRow : kRow;
    }
    if (rows == 0)
        return;
    sql +=
        ") AS v ON x.athlete_id = v.column1 AND x.held_on = v.column2 AND x.event = v.column3"
        " AND x.result = v.column4 WHERE x.note <> v.column5";
    QSqlQuery& q = store_.Prepare(sql.c_str());
    int at = 0;
    for (std::size_t i = 0; i < batch_->values.size(); ++i) {
        const std::size_t column = i % Batch::kColumns;
        if (batch_->counted[i / Batch::kColumns])
            continue;
        if (column <= 3 || column == Batch::kColumns - 1)  // the key and the note
            q.bindValue(at++, batch_->values[i]);
    }
    store_.Exec(q);
    if (q.next())
        otherNotes_ += q.value(0).toLongLong();
    q.finish();
}

void ResultInserter::Finish()
{
    Flush();
}

}  // namespace strivola::journal

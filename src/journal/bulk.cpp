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
};

// Rows held for one statement of many, with the statement's text for a full
// batch made once.
struct ResultInserter::Batch {
    static constexpr int kRows = 500;
    static constexpr int kColumns = 8;
    std::vector<QVariant> values;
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
    const int rc =
        sqlite3_prepare_v3(db, kInsert, -1, SQLITE_PREPARE_PERSISTENT, &native_->stmt, nullptr);
    if (rc != SQLITE_OK)
        throw store.Fault(rc, sqlite3_errmsg(db));
}

ResultInserter::~ResultInserter()
{
    if (native_)
        sqlite3_finalize(native_->stmt);
}

void ResultInserter::Insert(const Row& r)
{
    if (batch_) {
        for (QVariant v : {QVariant(qlonglong(r.athlete)), journal::Text(r.date),
                           journal::Text(r.event), journal::Text(r.text), QVariant(r.value),
                           QVariant(r.level), QVariant(r.levelMen), journal::Text(r.note)})
            batch_->values.push_back(std::move(v));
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
    if (sqlite3_changes(native_->db) == 1)
        ++added_;
    else
        ++skipped_;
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
    while (store_.Next(q))
        ++added;
    q.finish();
    added_ += added;
    skipped_ += batch_->rows - added;
    batch_->values.clear();
    batch_->rows = 0;
}

void ResultInserter::Finish()
{
    Flush();
}

}  // namespace strivola::journal

#include "journal/bulk.h"

#include <QSqlDriver>

#include <sqlite3.h>

namespace strivola::journal {

namespace {

constexpr const char* kInsert =
    "INSERT INTO result (athlete_id, held_on, event, result, value, level, level_men,"
    " note) VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING";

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

ResultInserter::ResultInserter(Store& store) : store_(store)
{
    sqlite3* db =
        store.Sql().kind == Dialect::Kind::Sqlite ? SqliteHandle(store.Database()) : nullptr;
    if (!db)
        return;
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

bool ResultInserter::Insert(const Row& r)
{
    if (!native_) {
        QSqlQuery& q =
            store_.Run(kInsert, {qlonglong(r.athlete), Text(r.date), Text(r.event), Text(r.text),
                                 r.value, r.level, r.levelMen, Text(r.note)});
        return q.numRowsAffected() == 1;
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
    return sqlite3_changes(native_->db) == 1;
}

}  // namespace strivola::journal

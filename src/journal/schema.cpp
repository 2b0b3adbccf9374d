/*
 * Makes and migrates the journal's tables. The schema is kept as lists of SQL statements, one per
 * version, so a new journal runs them all while an older one runs just the steps after its own
 * version. MigrateSchema decides whether anything is to be done and opens the transaction;
 * MigrateInside does the work in it and writes the new version number last. The index on results
 * stands apart from the versions and can be dropped, made again or found missing without changing
 * the version.
 */
#include "journal/schema.h"

#include <QSqlQuery>

#include "model/texts.h"
#include "sheet/journal_row.h"

namespace strivola::journal {

namespace {

// Replaces each {id} with the dialect's id column. The search starts from the beginning every
// time, so idColumn must not itself contain {id}, or the loop would not end.
std::string Sub(std::string text, const Dialect& sql)
{
    const std::string id = "{id}";
    for (std::size_t at; (at = text.find(id)) != std::string::npos;)
        text.replace(at, id.size(), sql.idColumn);
    return text;
}

// The order matters: result refers to athlete, and the name index needs its table. A column added
// here would not reach journals already made, since migration does not run this list for them; it
// belongs in a later step. The UNIQUE rule makes a second entry of the same athlete, date, event
// and result text fail.
std::vector<std::string> Version1(const Dialect& sql)
{
    return {
        Sub("CREATE TABLE athlete ("
            " id {id},"
            " name TEXT NOT NULL,"
            " sex TEXT NOT NULL CHECK (sex IN ('men', 'women')),"
            " birth_year INTEGER CHECK (birth_year BETWEEN 1800 AND 9999),"
            " grp TEXT NOT NULL DEFAULT '',"
            " note TEXT NOT NULL DEFAULT '')",
            sql),
        std::string(sql.nameIndex),
        Sub("CREATE TABLE result ("
            " id {id},"
            " athlete_id BIGINT NOT NULL REFERENCES athlete (id) ON DELETE CASCADE,"
            " held_on TEXT NOT NULL CHECK (length(held_on) = 10),"
            " event TEXT NOT NULL,"
            " result TEXT NOT NULL,"
            " value DOUBLE PRECISION NOT NULL,"
            " note TEXT NOT NULL DEFAULT '',"
            " UNIQUE (athlete_id, held_on, event, result))",
            sql),
    };
}

// Version 2: each result's level on its athlete's scale and on the men's.
std::vector<std::string> To2()
{
    // Rows already stored need a value for a NOT NULL column, hence the default; 0 is a
    // placeholder until FillLevels overwrites it.
    return {
        "ALTER TABLE result ADD COLUMN level DOUBLE PRECISION NOT NULL DEFAULT 0",
        "ALTER TABLE result ADD COLUMN level_men DOUBLE PRECISION NOT NULL DEFAULT 0",
    };
}

// Version 3: row versions and the count of changes.
std::vector<std::string> To3()
{
    // Existing rows start at version 1. The CHECK on id holds change_mark to a single row, which
    // the INSERT makes with its count at 0.
    return {
        "ALTER TABLE athlete ADD COLUMN version BIGINT NOT NULL DEFAULT 1",
        "ALTER TABLE result ADD COLUMN version BIGINT NOT NULL DEFAULT 1",
        "CREATE TABLE change_mark (id INTEGER PRIMARY KEY CHECK (id = 1), mark BIGINT NOT NULL)",
        "INSERT INTO change_mark (id, mark) VALUES (1, 0)",
    };
}

// Each athlete's results by level, best first, then by date and entry: an
// athlete's best of a period is the first of them in the period.
std::vector<std::string> Indexes()
{
    // IF NOT EXISTS lets this run on a journal that already has the index. It needs level_men, so
    // it must come after the step to version 2.
    return {
        "CREATE INDEX IF NOT EXISTS result_best ON result"
        " (athlete_id, level_men DESC, held_on, id)",
    };
}

// Looks for result_best by name alone. An index added to Indexes must be looked for here too, or
// journals lacking it would pass as complete.
bool HasIndexes(Store& store)
{
    QSqlQuery& q = store.Sql().kind == Dialect::Kind::Postgres
                       ? store.Run("SELECT to_regclass('result_best') IS NOT NULL")
                       : store.Run(
                             "SELECT count(*) > 0 FROM sqlite_master"
                             " WHERE type = 'index' AND name = 'result_best'");
    const bool there = store.Next(q) && q.value(0).toBool();
    q.finish();
    return there;
}

void RunAll(Store& store, const std::vector<std::string>& statements,
            Store::Work work = Store::Work::Ordinary)
{
    for (const std::string& s : statements)
        store.ExecDirect(QString::fromStdString(s), work);
}

// The levels of every stored result, worked out by the model from the
// result as stored.
void FillLevels(Store& store)
{
    struct Row {
        qlonglong id;
        model::Sex sex;
        std::string event;
        std::string text;
    };
    // The rows are gathered before the first UPDATE, so that the table is not changed under a
    // query still reading it.
    std::vector<Row> rows;
    {
        QSqlQuery& q = store.Run(
            "SELECT r.id, a.sex, r.event, r.result FROM result r"
            " JOIN athlete a ON a.id = r.athlete_id");
        while (store.Next(q)) {
            rows.push_back({q.value(0).toLongLong(),
                            Utf8(q.value(1)) == "women" ? model::Sex::Women : model::Sex::Men,
                            Utf8(q.value(2)), Utf8(q.value(3))});
        }
        q.finish();
    }
    for (const Row& r : rows) {
        const auto event = sheet::ReadEvent(r.event, r.sex);
        const auto mark = event ? sheet::EvaluateMark(r.sex, *event, r.text) : sheet::MarkOutcome{};
        // An event that can't be read ends here too, through an empty outcome. Throwing abandons
        // the whole migration, so no row is left with the placeholder level.
        if (!mark.mark)
            throw Error(
                Error::Kind::Damaged,
                model::Args(model::Tr("Journal", "результат «%1» (%2) не читается: файл повреждён"),
                            {r.text, r.event}));
        store.Run("UPDATE result SET level = ?, level_men = ? WHERE id = ?",
                  {mark.mark->level, mark.mark->levelMen, r.id});
    }
}

}  // namespace

// Gives the tables and columns without the index of Indexes. Version 2, for example, is the
// Version1 list followed by To2. A new step has to be added both here and in MigrateInside.
std::vector<std::string> SchemaStatements(const Dialect& sql, int version)
{
    std::vector<std::string> all = Version1(sql);
    if (version >= 2) {
        for (std::string& s : To2())
            all.push_back(std::move(s));
    }
    if (version >= 3) {
        for (std::string& s : To3())
            all.push_back(std::move(s));
    }
    return all;
}

// Expects the caller to hold the transaction and, where two programs may meet, the exclusive lock.
void MigrateInside(Store& store)
{
    // Another program may have made or migrated it since the first look.
    const int from = store.Version();
    if (from > kSchemaVersion)
        return;
    if (from == kSchemaVersion) {
        if (!HasIndexes(store))
            RunAll(store, Indexes(), Store::Work::Bulk);
        return;
    }
    if (from == 0) {
        RunAll(store, SchemaStatements(store.Sql(), kSchemaVersion));
    } else {
        // From version 1 both steps run; from version 2 only To3. The levels are filled right
        // after their columns are added.
        if (from < 2) {
            RunAll(store, To2());
            FillLevels(store);
        }
        if (from < 3)
            RunAll(store, To3());
    }
    RunAll(store, Indexes(), Store::Work::Bulk);
    store.SetVersion(kSchemaVersion);
}

void MigrateSchema(Store& store)
{
    const int version = store.Version();
    if (version > kSchemaVersion)
        return;
    if (version == kSchemaVersion) {
        AddMissingIndexes(store);
        return;
    }
    // If anything below throws, t is destroyed uncommitted and the journal stays at its old
    // version.
    Store::Transaction t(store);
    store.LockExclusive();
    MigrateInside(store);
    t.Commit();
}

bool SetIndexesAside(Store& store)
{
    if (store.Sql().kind != Dialect::Kind::Sqlite || !HasIndexes(store))
        return false;
    // The inner LIMIT 1 stops at the first row, so a large table is not counted through.
    QSqlQuery& q = store.Run("SELECT count(*) = 0 FROM (SELECT 1 FROM result LIMIT 1)");
    const bool empty = store.Next(q) && q.value(0).toBool();
    // The statement is finished before the DROP, which SQLite refuses while a query is still
    // reading.
    q.finish();
    if (!empty)
        return false;
    store.ExecDirect(QStringLiteral("DROP INDEX result_best"));
    return true;
}

void MakeIndexes(Store& store)
{
    RunAll(store, Indexes(), Store::Work::Bulk);
}

void AddMissingIndexes(Store& store)
{
    if (store.ReadOnly() || HasIndexes(store))
        return;
    try {
        Store::Transaction t(store);
        store.LockExclusive();
        RunAll(store, Indexes(), Store::Work::Bulk);
        t.Commit();
    } catch (const Error&) {
        // The journal is whole without them, only slower to rank: a file
        // that may not be written now, a server's role that does not own
        // the tables, another program holding the journal.
    }
}

}  // namespace strivola::journal

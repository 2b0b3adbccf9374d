#include "journal/journal.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <iterator>

#include "journal/impl.h"
#include "journal/journal_file.h"
#include "journal/postgres.h"
#include "journal/rows.h"
#include "journal/schema.h"
#include "journal/server.h"
#include "model/texts.h"

namespace strivola::journal {

namespace {

// Throws std::invalid_argument rather than returning a refusal. AddAthlete, UpdateAthlete and
// Restore call it before they begin a transaction, so a bad athlete never reaches the database.
void CheckAthlete(const Athlete& a)
{
    // find_first_not_of gives npos for an empty name as well as for one of spaces and tabs only,
    // so one test covers both.
    if (!sheet::IsJournalText(a.name) || a.name.find_first_not_of(" \t") == std::string::npos)
        throw std::invalid_argument(model::Arg(model::Tr("Journal", "имя спортсмена пусто или %1"),
                                               model::Tr("Journal", sheet::kJournalTextMessage)));
    if (!sheet::IsJournalText(a.group) || !sheet::IsJournalText(a.note))
        throw std::invalid_argument(Said(sheet::kJournalTextMessage));
    // A missing year passes, and the two limits themselves are accepted: only a year below the
    // first or above the last throws.
    if (a.birthYear &&
        (*a.birthYear < sheet::kFirstJournalYear || *a.birthYear > sheet::kLastJournalYear))
        throw std::invalid_argument(
            std::string(model::Tr("Journal", "год рождения — от 1800 до 9999")));
}

// The id breaks ties between namesakes, so the order is total and repeated reads list them alike.
// It is the order AthletePage asks for in SQL with ORDER BY a.name, a.id; change one only together
// with the other.
void ByName(std::vector<Athlete>& athletes)
{
    std::sort(athletes.begin(), athletes.end(), [](const Athlete& x, const Athlete& y) {
        return std::tie(x.name, x.id) < std::tie(y.name, y.id);
    });
}

std::string SexText(Sex sex)
{
    return std::string(sheet::SexId(sex));
}

}  // namespace

Journal::Journal(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// The move operations and the destructor are defaulted here and not in the header, because
// destroying a unique_ptr<Impl> needs the complete Impl. A moved-from Journal holds a null impl_,
// which the methods dereference unchecked, so it may only be assigned to or destroyed.
Journal::Journal(Journal&&) noexcept = default;
Journal& Journal::operator=(Journal&&) noexcept = default;
Journal::~Journal() = default;

std::string Journal::DefaultLocation()
{
    // The window's data folder, ~/.local/share/strivola/, spelt out: the
    // command line has no application object to name it.
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // A relative XDG_DATA_HOME is to be ignored (the XDG rule): the journal
    // must not depend on the folder the program was started in.
    if (data.isEmpty() || QDir::isRelativePath(data))
        data = QDir(QDir::homePath()).filePath(QStringLiteral(".local/share"));
    return QDir(data).filePath(QStringLiteral("strivola/journal.sqlite")).toStdString();
}

namespace {

// What a file with no journal yet reads as: an empty one, in memory.
std::unique_ptr<Store> EmptyJournal()
{
    auto s = std::make_unique<Store>(":memory:", OpenOptions{});
    MigrateSchema(*s);
    s->ForbidWrites();
    return s;
}

// An older journal brought to this version in memory, so that reading it
// never writes to the file.
std::unique_ptr<Store> MigratedCopy(Store& file)
{
    auto s = std::make_unique<Store>(":memory:", OpenOptions{});
    CopySqlite(file, *s);
    MigrateSchema(*s);
    s->ForbidWrites();
    return s;
}

QString Absolute(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath();
}

}  // namespace

void Journal::Impl::CheckWhole(Store& store)
{
    if (store.Sql().kind != Dialect::Kind::Sqlite)
        return;
    QSqlQuery& q = store.Run("PRAGMA quick_check(1)");
    const bool ok = store.Next(q) && q.value(0).toString() == QLatin1String("ok");
    q.finish();
    if (!ok)
        throw store.Fault(11, "quick_check");  // SQLITE_CORRUPT
}

void Journal::Impl::ReadyForChanges(Store& store)
{
    // (With the indexes that make reading faster, which a journal of an
    // earlier release lacks.)
    store.BeforeEveryChange([](Store& s) { MigrateInside(s); });
    // A new file gets pages larger than SQLite's default: a journal is
    // mostly one long table and its index, which then take fewer pages to
    // grow and to write. (Only a file with nothing in it yet takes the
    // setting.)
    store.ExecDirect(QStringLiteral("PRAGMA page_size = 16384"));
    // WAL: readers never wait for a writer, and a killed writer leaves the
    // last commit whole.
    store.WriteAheadAfterCommit();
    store.ExecDirect(QStringLiteral("PRAGMA foreign_keys = ON"));
}

void Journal::Impl::Load()
{
    writer.reset();
    store.reset();
    stage = Stage::Ready;
    readOnlyReason.clear();
    storageRefusesChanges = false;
    if (const std::string why = NotAFileReason(path); !why.empty())
        throw Error(Error::Kind::Io, why);
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists()) {
        if (!defaultPlace && !QFileInfo(info.absolutePath()).isDir())
            throw Error(Error::Kind::Io, std::string(model::Tr("Journal", "нет такой папки")));
        store = EmptyJournal();
        stage = Stage::Missing;
        seen = {-1, {}};
        return;
    }
    Store::FileAccess access = Store::FileAccess::ReadWrite;
    const auto left = [this](const char* tail) {
        const QFileInfo f(QString::fromStdString(path + tail));
        return f.exists() && f.size() > 0;
    };
    if (OnReadOnlyStorage(path)) {
        // No write-ahead files can be made there; a log left in one is read
        // through SQLite's read-only opening, and so is a file beside an
        // unfinished change's rollback journal, which an immutable opening
        // would skip and read the change's pages as if it had been made.
        readOnlyReason = ReadOnlyStorageMessage();
        storageRefusesChanges = true;
        access = left("-wal") || left("-journal") ? Store::FileAccess::ReadOnly
                                                  : Store::FileAccess::Immutable;
    } else if (!FolderTakesFiles(path)) {
        // A club's journal that this user may read but not write: SQLite
        // cannot make its write-ahead files in that folder. While its owner
        // has it open they are there, and the read-only opening shares them;
        // with none there no program has it open and nothing changes it.
        readOnlyReason = Said(kNoWriteRightMessage);
        storageRefusesChanges = true;
        access = QFileInfo::exists(QString::fromStdString(path + "-shm")) || left("-wal") ||
                         left("-journal")
                     ? Store::FileAccess::ReadOnly
                     : Store::FileAccess::Immutable;
    }
    auto file = std::make_unique<Store>(path, options, access);
    if (options.checkWhole)
        CheckWhole(*file);
    const int version = file->Version();
    if (version > kSchemaVersion) {
        file->MakeReadOnly();
        storageRefusesChanges = false;  // a reader hears of a newer schema
        readOnlyReason = model::Args(Said(kNewerSchemaMessage),
                                     {std::to_string(version), std::to_string(kSchemaVersion)});
    } else if (version < kSchemaVersion) {
        store = version == 0 ? EmptyJournal() : MigratedCopy(*file);
        stage = Stage::Unmade;
        seen = {info.size(), info.lastModified()};
        return;
    }
    if (!readOnlyReason.empty())
        file->ForbidWrites(readOnlyReason);
    else if (options.readOnly)
        file->ForbidWrites();
    else
        ReadyForChanges(*file);
    file->ExecDirect(QStringLiteral("PRAGMA foreign_keys = ON"));
    store = std::move(file);
}

void Journal::Impl::RequireWritable() const
{
    if (!readOnlyReason.empty())
        throw Error(Error::Kind::ReadOnly, readOnlyReason);
    if (options.readOnly)
        throw Error(Error::Kind::ReadOnly,
                    std::string(model::Tr("Journal", "журнал открыт только для чтения")));
}

void Journal::Impl::Follow()
{
    if (server || stage == Stage::Ready)
        return;
    // Not while the first change is under way: it may still be refused,
    // and its schema rolled back with it.
    if (writer && writer->InTransaction())
        return;
    if (writer && writer->Version() >= kSchemaVersion) {
        // The first change made the file's schema: read it from now on.
        store = std::move(writer);
        stage = Stage::Ready;
        return;
    }
    const QFileInfo info(QString::fromStdString(path));
    const std::pair<qint64, QDateTime> now{info.exists() ? info.size() : -1, info.lastModified()};
    if (now == seen)
        return;
    seen = now;
    if (stage == Stage::Unmade || info.exists())
        Load();
}

Store& Journal::Impl::Writing()
{
    if (server || stage == Stage::Ready)
        return *store;
    RequireWritable();
    if (stage == Stage::Missing) {
        // Made beside its name and put in place whole: a reader meets no
        // journal or all of it, and two programs making it at once both
        // end up in the one put there first.
        JournalFolder folder(path, defaultPlace);
        {
            NewJournalFile made(path);
            {
                Store s(made.Path(), options);
                s.ExecDirect(QStringLiteral("PRAGMA page_size = 16384"));
                s.ExecDirect(QStringLiteral("PRAGMA journal_mode = WAL"));
                MigrateSchema(s);
            }
            made.Place();
        }
        folder.Keep();
        Load();
        if (stage == Stage::Ready) {
            RequireWritable();
            return *store;
        }
    }
    if (!writer) {
        writer = std::make_unique<Store>(path, options);
        ReadyForChanges(*writer);
    }
    return *writer;
}

Journal Journal::Open(const std::string& location, const OpenOptions& options)
{
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    if (IsServerLocation(location)) {
        impl->server = true;
        impl->location = ShownLocation(location);
        impl->store = std::make_unique<Store>(location, options);
        impl->readOnlyReason = postgres::Prepare(*impl->store, options);
        return Journal(std::move(impl));
    }
    if (location.empty())
        throw Error(Error::Kind::Usage, std::string(model::Tr("Journal", "путь к журналу пуст")));
    impl->location = location;
    impl->path = location;
    impl->defaultPlace = Absolute(location) == Absolute(DefaultLocation());
    impl->Load();
    return Journal(std::move(impl));
}

void Journal::CheckWhole() const
{
    if (!impl_->server && impl_->stage == Impl::Stage::Ready)
        Impl::CheckWhole(*impl_->store);
}

Journal Journal::Create(const std::string& path, bool* existed)
{
    if (IsServerLocation(path))
        throw Error(Error::Kind::Usage,
                    std::string(model::Tr("Journal", "новый журнал делается только в файле")));
    const QFileInfo before(QString::fromStdString(path));
    const bool hadBytes = before.exists() && before.size() > 0;
    OpenOptions options;
    options.checkWhole = true;  // a damaged file is refused, not made over
    Journal journal = Open(path, options);
    Impl& impl = *journal.impl_;
    // Open refused what is not a journal and what is damaged: a file with
    // bytes in it that is left is a journal of its own, never written here.
    if (existed)
        *existed = hadBytes;
    if (hadBytes)
        return journal;
    // An empty commit makes the schema: a missing file whole beside its
    // name, an empty one in place.
    {
        Store& s = impl.Writing();
        Store::Transaction t(s);
        t.Commit();
    }
    impl.Follow();
    return journal;
}

const std::string& Journal::Location() const
{
    return impl_->location;
}

bool Journal::OnlyChangesRefused() const
{
    return impl_->storageRefusesChanges;
}

bool Journal::ReadOnly() const
{
    if (impl_->server)
        return impl_->store->ReadOnly();
    return impl_->options.readOnly || !impl_->readOnlyReason.empty();
}

const std::string& Journal::ReadOnlyReason() const
{
    // For a file, only a newer schema fills this in; one opened read-only at the caller's wish has
    // ReadOnly() true and an empty reason.
    return impl_->readOnlyReason;
}

const std::vector<std::string>& Journal::Warnings() const
{
    return impl_->store->Warnings();
}

int Journal::SchemaVersion() const
{
    return impl_->store->Version();
}

std::vector<Athlete> Journal::Athletes(const AthleteFilter& filter) const
{
    Store& s = impl_->Reading();
    QSqlQuery& q = s.Run("SELECT " STRIVOLA_ATHLETE_COLUMNS " FROM athlete a");
    const QString part = QString::fromStdString(filter.name);
    std::vector<Athlete> out;
    while (impl_->store->Next(q)) {
        Athlete a = AthleteAt(q);
        if (!filter.group.empty() && a.group != filter.group)
            continue;
        if (!part.isEmpty() && !QString::fromStdString(a.name).contains(part, Qt::CaseInsensitive))
            continue;
        out.push_back(std::move(a));
    }
    q.finish();
    ByName(out);
    return out;
}

std::vector<Athlete> Journal::AthletePage(const AthleteFilter& filter, std::int64_t offset,
                                          std::int64_t limit) const
{
    if (!filter.name.empty()) {
        // The name part ignores case beyond ASCII, which SQLite's own matching does not.
        std::vector<Athlete> all = Athletes(filter);
        const auto from = std::min<std::size_t>(all.size(), static_cast<std::size_t>(offset));
        const auto to = std::min<std::size_t>(all.size(), from + static_cast<std::size_t>(limit));
        return {std::make_move_iterator(all.begin() + from),
                std::make_move_iterator(all.begin() + to)};
    }
    Store& s = impl_->Reading();
    // SQLite's binary order of the names is the byte order ByName sorts by.
    QSqlQuery& q = filter.group.empty()
                       ? s.Run("SELECT " STRIVOLA_ATHLETE_COLUMNS
                               " FROM athlete a ORDER BY a.name, a.id LIMIT ? OFFSET ?",
                               {qlonglong(limit), qlonglong(offset)})
                       : s.Run("SELECT " STRIVOLA_ATHLETE_COLUMNS
                               " FROM athlete a WHERE a.grp = ? ORDER BY a.name, a.id"
                               " LIMIT ? OFFSET ?",
                               {Text(filter.group), qlonglong(limit), qlonglong(offset)});
    std::vector<Athlete> out;
    while (impl_->store->Next(q))
        out.push_back(AthleteAt(q));
    q.finish();
    return out;
}

std::int64_t Journal::AthleteCount(const AthleteFilter& filter) const
{
    if (!filter.name.empty())
        return static_cast<std::int64_t>(Athletes(filter).size());
    Store& s = impl_->Reading();
    QSqlQuery& q = filter.group.empty()
                       ? s.Run("SELECT count(*) FROM athlete")
                       : s.Run("SELECT count(*) FROM athlete WHERE grp = ?", {Text(filter.group)});
    const std::int64_t n = impl_->store->Next(q) ? q.value(0).toLongLong() : 0;
    q.finish();
    return n;
}

std::vector<std::string> Journal::Groups() const
{
    QSqlQuery& q = impl_->Reading().Run("SELECT DISTINCT grp FROM athlete WHERE grp <> ''");
    std::vector<std::string> out;
    while (impl_->store->Next(q))
        out.push_back(Utf8(q.value(0)));
    q.finish();
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<Athlete> Journal::FindAthlete(std::int64_t id) const
{
    QSqlQuery& q = impl_->Reading().Run(
        "SELECT " STRIVOLA_ATHLETE_COLUMNS " FROM athlete a WHERE a.id = ?", {qlonglong(id)});
    std::optional<Athlete> a;
    if (impl_->store->Next(q))
        a = AthleteAt(q);
    q.finish();
    return a;
}

std::vector<Athlete> Journal::AthletesNamed(const std::string& name, std::optional<Sex> sex) const
{
    QSqlQuery& q = impl_->Reading().Run(
        "SELECT " STRIVOLA_ATHLETE_COLUMNS " FROM athlete a WHERE a.name = ?", {Text(name)});
    std::vector<Athlete> out;
    while (impl_->store->Next(q)) {
        Athlete a = AthleteAt(q);
        if (!sex || a.sex == *sex)
            out.push_back(std::move(a));
    }
    q.finish();
    ByName(out);
    return out;
}

Athlete Journal::AddAthlete(Athlete athlete)
{
    CheckAthlete(athlete);
    Store& s = impl_->Writing();
    Store::Transaction t(s);
    QSqlQuery& q = s.Run(
        "INSERT INTO athlete (name, sex, birth_year, grp, note) VALUES (?, ?, ?, ?, ?)"
        " RETURNING id",
        {Text(athlete.name), Text(SexText(athlete.sex)), BirthYearValue(athlete.birthYear),
         Text(athlete.group), Text(athlete.note)});
    if (!impl_->store->Next(q))
        throw s.Fault(q.lastError());
    athlete.id = q.value(0).toLongLong();
    q.finish();
    t.Commit();
    return athlete;
}

AthleteOutcome Journal::UpdateAthlete(const Athlete& athlete)
{
    CheckAthlete(athlete);
    Store& s = impl_->Writing();
    Store::Transaction t(s);
    const auto old = FindAthlete(athlete.id);
    if (!old)
        throw Error(Error::Kind::NotFound, Said(kAthleteGoneMessage));
    if (old->sex != athlete.sex) {
        QSqlQuery& q =
            s.Run("SELECT count(*) FROM result WHERE athlete_id = ?", {qlonglong(athlete.id)});
        const bool has = impl_->store->Next(q) && q.value(0).toLongLong() > 0;
        q.finish();
        if (has)
            throw std::invalid_argument(std::string(
                model::Tr("Journal", "пол не меняется, пока у спортсмена есть результаты")));
    }
    // The version is checked by the UPDATE itself: on a server, one that
    // waited for another's change sees that change's version.
    QSqlQuery& q = s.Run(
        "UPDATE athlete SET name = ?, sex = ?, birth_year = ?, grp = ?, note = ?,"
        " version = version + 1 WHERE id = ? AND (? = 0 OR version = ?) RETURNING version",
        {Text(athlete.name), Text(SexText(athlete.sex)), BirthYearValue(athlete.birthYear),
         Text(athlete.group), Text(athlete.note), qlonglong(athlete.id), qlonglong(athlete.version),
         qlonglong(athlete.version)});
    AthleteOutcome out;
    if (!impl_->store->Next(q)) {
        q.finish();
        out.message = Said(kConflictMessage);
        out.current = FindAthlete(athlete.id);
        if (!out.current)
            throw Error(Error::Kind::NotFound, Said(kAthleteGoneMessage));
        return out;
    }
    Athlete saved = athlete;
    saved.version = q.value(0).toLongLong();
    q.finish();
    t.Commit();
    out.athlete = std::move(saved);
    return out;
}

DeletedAthlete Journal::DeleteAthlete(std::int64_t id, std::int64_t version)
{
    Store& s = impl_->Writing();
    Store::Transaction t(s);
    const auto a = FindAthlete(id);
    if (!a)
        throw Error(Error::Kind::NotFound, Said(kAthleteGoneMessage));
    DeletedAthlete gone{*a, Results(id)};
    s.Run("DELETE FROM result WHERE athlete_id = ?", {qlonglong(id)});
    // The version is checked by the DELETE itself, as by an UPDATE: on a
    // server, one that waited for another's change sees its version (and
    // the results' deletion is rolled back with the refusal).
    QSqlQuery& q = s.Run("DELETE FROM athlete WHERE id = ? AND (? = 0 OR version = ?) RETURNING id",
                         {qlonglong(id), qlonglong(version), qlonglong(version)});
    const bool deleted = q.next();
    q.finish();
    if (!deleted)
        throw Error(Error::Kind::Conflict, Said(kConflictMessage));
    t.Commit();
    return gone;
}

namespace {

// Writes a result back with its own id, text and levels, without evaluating the mark again; the
// caller holds the transaction. The version is raised to at least 1, because 0 means "not checked"
// to EditResult: 0 is stored as 1, while 4 stays 4.
void InsertResult(Store& s, const Result& r)
{
    s.Run(
        "INSERT INTO result (id, athlete_id, held_on, event, result, value, level, level_men,"
        " note, version) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {qlonglong(r.id), qlonglong(r.athlete), Text(sheet::DateText(r.date)),
         Text(sheet::EventId(r.event)), Text(r.text), r.value, r.level, r.levelMen, Text(r.note),
         qlonglong(std::max<std::int64_t>(r.version, 1))});
}

}  // namespace

void Journal::Restore(const DeletedAthlete& deleted)
{
    const Athlete& a = deleted.athlete;
    CheckAthlete(a);
    Store& s = impl_->Writing();
    Store::Transaction t(s);
    s.Run(
        "INSERT INTO athlete (id, name, sex, birth_year, grp, note, version)"
        " VALUES (?, ?, ?, ?, ?, ?, ?)",
        {qlonglong(a.id), Text(a.name), Text(SexText(a.sex)), BirthYearValue(a.birthYear),
         Text(a.group), Text(a.note), qlonglong(std::max<std::int64_t>(a.version, 1))});
    for (const Result& r : deleted.results)
        InsertResult(s, r);
    t.Commit();
}

std::vector<Result> Journal::Results(std::int64_t athlete) const
{
    QSqlQuery& q = impl_->Reading().Run("SELECT " STRIVOLA_RESULT_COLUMNS
                                        " FROM result r WHERE r.athlete_id = ?"
                                        " ORDER BY r.held_on, r.id",
                                        {qlonglong(athlete)});
    std::vector<Result> out;
    while (impl_->store->Next(q))
        out.push_back(ResultAt(q));
    q.finish();
    return out;
}

namespace {

constexpr const char* kDuplicate =
    STRIVOLA_TEXT("Journal", "Такой результат в этот день уже записан");

// The checks of a typed result for an athlete: the event fits the sex, the
// note is journal text, and the result is one the model can carry.
ResultOutcome Checked(const Athlete& a, const ResultFields& f, Result& r)
{
    // Refuses in two ways: a wrong event or note throws, while a mark the model does not take
    // comes back as a message. Callers treat an empty message as success, and r is left untouched
    // on any refusal.
    ResultOutcome out;
    if (!sheet::EventFits(f.event, a.sex))
        throw std::invalid_argument(std::string(model::Tr("Journal", "вид другого пола")));
    if (!sheet::IsJournalText(f.note))
        throw std::invalid_argument(Said(sheet::kJournalTextMessage));
    sheet::MarkOutcome m = sheet::EvaluateMark(a.sex, f.event, f.typed);
    if (!m.mark) {
        out.refusal = m.refusal;
        out.message = std::move(m.message);
        return out;
    }
    // The stored text is the model's canonical one, not what was typed. The id and version are not
    // set here; the callers fill them in.
    r.athlete = a.id;
    r.date = f.date;
    r.event = f.event;
    r.text = std::move(m.mark->text);
    r.value = m.mark->value;
    r.level = m.mark->level;
    r.levelMen = m.mark->levelMen;
    r.note = f.note;
    return out;
}

}  // namespace

ResultOutcome Journal::AddResult(std::int64_t athlete, const ResultFields& fields)
{
    Store& s = impl_->Writing();
    Store::Transaction t(s);
    const auto a = FindAthlete(athlete);
    if (!a)
        throw Error(Error::Kind::NotFound, Said(kAthleteGoneMessage));
    Result r;
    ResultOutcome out = Checked(*a, fields, r);
    if (!out.message.empty())
        return out;
    QSqlQuery& q = s.Run(
        "INSERT INTO result (athlete_id, held_on, event, result, value, level, level_men, note)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING RETURNING id",
        {qlonglong(r.athlete), Text(sheet::DateText(r.date)), Text(sheet::EventId(r.event)),
         Text(r.text), r.value, r.level, r.levelMen, Text(r.note)});
    if (!impl_->store->Next(q)) {
        q.finish();
        out.message = model::Tr("Journal", kDuplicate);
        return out;
    }
    r.id = q.value(0).toLongLong();
    r.version = 1;
    q.finish();
    t.Commit();
    out.result = std::move(r);
    return out;
}

ResultOutcome Journal::EditResult(std::int64_t result, const ResultFields& fields)
{
    Store& s = impl_->Writing();
    Store::Transaction t(s);
    QSqlQuery& q = s.Run("SELECT athlete_id FROM result WHERE id = ?", {qlonglong(result)});
    const std::optional<qlonglong> owner =
        impl_->store->Next(q) ? std::optional<qlonglong>(q.value(0).toLongLong()) : std::nullopt;
    q.finish();
    const auto a = owner ? FindAthlete(*owner) : std::nullopt;
    if (!a)
        throw Error(Error::Kind::NotFound, Said(kResultGoneMessage));
    Result r;
    ResultOutcome out = Checked(*a, fields, r);
    if (!out.message.empty())
        return out;
    r.id = result;
    QSqlQuery& u = s.Run(
        "UPDATE result SET held_on = ?, event = ?, result = ?, value = ?, level = ?,"
        " level_men = ?, note = ?, version = version + 1 WHERE id = ? AND (? = 0 OR version = ?)"
        " AND NOT EXISTS (SELECT 1 FROM result o"
        " WHERE o.athlete_id = ? AND o.held_on = ? AND o.event = ? AND o.result = ?"
        " AND o.id <> ?) RETURNING version",
        {Text(sheet::DateText(r.date)), Text(sheet::EventId(r.event)), Text(r.text), r.value,
         r.level, r.levelMen, Text(r.note), qlonglong(result), qlonglong(fields.version),
         qlonglong(fields.version), qlonglong(r.athlete), Text(sheet::DateText(r.date)),
         Text(sheet::EventId(r.event)), Text(r.text), qlonglong(result)});
    if (!impl_->store->Next(u)) {
        u.finish();
        // Another's save since the result was read, or a copy of another
        // result: the stored row tells which.
        QSqlQuery& c = s.Run("SELECT " STRIVOLA_RESULT_COLUMNS " FROM result r WHERE r.id = ?",
                             {qlonglong(result)});
        if (!impl_->store->Next(c))
            throw Error(Error::Kind::NotFound, Said(kResultGoneMessage));
        Result stored = ResultAt(c);
        c.finish();
        if (fields.version != 0 && stored.version != fields.version) {
            out.message = Said(kConflictMessage);
            out.current = std::move(stored);
        } else {
            out.message = kDuplicate;
        }
        return out;
    }
    r.version = u.value(0).toLongLong();
    u.finish();
    t.Commit();
    out.result = std::move(r);
    return out;
}

std::int64_t Journal::ChangeMark() const
{
    impl_->Follow();
    QSqlQuery& q = impl_->Reading().Run("SELECT mark FROM change_mark");
    const std::int64_t mark = impl_->store->Next(q) ? q.value(0).toLongLong() : 0;
    q.finish();
    return mark;
}

Result Journal::DeleteResult(std::int64_t result, std::int64_t version)
{
    Store& s = impl_->Writing();
    Store::Transaction t(s);
    QSqlQuery& q = s.Run("SELECT " STRIVOLA_RESULT_COLUMNS " FROM result r WHERE r.id = ?",
                         {qlonglong(result)});
    if (!impl_->store->Next(q))
        throw Error(Error::Kind::NotFound, Said(kResultGoneMessage));
    Result r = ResultAt(q);
    q.finish();
    QSqlQuery& d = s.Run("DELETE FROM result WHERE id = ? AND (? = 0 OR version = ?) RETURNING id",
                         {qlonglong(result), qlonglong(version), qlonglong(version)});
    const bool deleted = d.next();
    d.finish();
    if (!deleted)
        throw Error(Error::Kind::Conflict, Said(kConflictMessage));
    t.Commit();
    return r;
}

void Journal::RestoreResult(const Result& result)
{
    Store& s = impl_->Writing();
    Store::Transaction t(s);
    InsertResult(s, result);
    t.Commit();
}

}  // namespace strivola::journal

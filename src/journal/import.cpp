#include <QTemporaryFile>

#include <algorithm>
#include <deque>
#include <functional>
#include <future>
#include <optional>
#include <thread>
#include <unordered_map>

#include "journal/bulk.h"
#include "journal/impl.h"
#include "journal/journal.h"
#include "journal/journal_file.h"
#include "journal/rows.h"
#include "journal/schema.h"
#include "model/texts.h"
#include "sheet/limits.h"

// The import of a CSV file: every row checked, all of it stored in one
// transaction or nothing. The file is read twice, a chunk at a time: first
// every row is checked with no lock taken, so that a file with a bad row is
// refused however long it is and another program may change the journal
// meanwhile; then, under the journal's lock, the rows are read and checked
// again and each is stored as soon as it is, so that memory holds the
// athletes and a few batches of rows whatever the file's size. A row that
// fits several namesakes is found against the journal: while storing, where
// it stops the storing, the checks go on to list every bad row, and the
// transaction is rolled back; or, in a file refused already, by a reading
// of the journal as it stands, which takes no lock.
namespace strivola::journal {

namespace {

using Known = AthleteWriter::Known;

// A row that gives the athlete a birth year, a group or a note other than
// the stored one: the stored one is kept, and the row counted.
bool Differs(const sheet::ImportRow& row, const Known& k)
{
    return (row.birthYear && row.birthYear != k.birthYear) ||
           (!row.group.empty() && row.group != k.group) ||
           (!row.athleteNote.empty() && row.athleteNote != k.note);
}

std::string Key(const std::string& name, Sex sex)
{
    return name + '\n' + (sex == Sex::Men ? 'm' : 'w');
}

// Athletes are matched by name and sex, and by birth year when both the
// row and the athlete have one. A journal of up to kHeld athletes is held
// whole, so that a name not held is a new athlete; past that the athletes
// are looked up by the name's index, and only the last kHeld names looked
// at are held, so that memory does not grow with the journal. Unless told
// to store, a new athlete gets an id of its own as if it were added; with
// no journal (no writer) every athlete is new.
class AthleteMatch {
public:
    static constexpr std::size_t kHeld = 1 << 16;

    AthleteMatch(Store* s, AthleteWriter* writer, bool store) : writer_(writer), store_(store)
    {
        if (!s) {
            whole_ = true;
            return;
        }
        QSqlQuery& count = s->Run("SELECT count(*) FROM athlete");
        const bool small = s->Next(count) && count.value(0).toLongLong() <= qlonglong(kHeld);
        count.finish();
        if (!small)
            return;
        QSqlQuery& q = s->Run("SELECT " STRIVOLA_ATHLETE_COLUMNS " FROM athlete a");
        while (s->Next(q)) {
            const Athlete a = AthleteAt(q);
            known_[Key(a.name, a.sex)].push_back({a.id, a.birthYear, a.group, a.note});
        }
        q.finish();
        whole_ = true;
    }

    // The athlete's id, made when new; 0 when the row fits several. kept
    // counts a row whose athlete's details differ from the stored ones.
    std::int64_t Of(const sheet::ImportRow& row, const std::string& key, std::int64_t& added,
                    std::int64_t& kept)
    {
        std::vector<Known>& all = Held(row, key);
        const Known* match = nullptr;
        int count = 0;
        const auto pick = [&](auto fits) {
            for (const Known& k : all) {
                if (fits(k)) {
                    match = &k;
                    ++count;
                }
            }
        };
        if (row.birthYear) {
            pick([&](const Known& k) { return k.birthYear == row.birthYear; });
            if (count == 0)
                pick([](const Known& k) { return !k.birthYear; });
        } else {
            pick([](const Known&) { return true; });
        }
        if (count > 1)
            return 0;
        if (match) {
            if (Differs(row, *match))
                ++kept;
            return match->id;
        }
        const std::int64_t id = store_ ? writer_->Add(row) : --unstored_;
        all.push_back({id, row.birthYear, row.group, row.athleteNote});
        ++added;
        return id;
    }

private:
    // Every athlete of the row's name and sex, as held or looked up.
    std::vector<Known>& Held(const sheet::ImportRow& row, const std::string& key)
    {
        if (whole_) {
            std::vector<Known>& all = known_[key];
            if (known_.size() <= kHeld)
                return all;
            // Grown past what is held: from now on names are looked up.
            whole_ = false;
            known_.clear();
        } else if (const auto at = known_.find(key); at != known_.end()) {
            return at->second;
        }
        if (known_.size() >= kHeld)
            known_.clear();
        if (!writer_)
            return known_[key];
        return known_[key] = writer_->Named(row.athlete, row.sex);
    }

    AthleteWriter* writer_;
    bool store_;
    std::int64_t unstored_ = 0;
    bool whole_ = false;
    std::unordered_map<std::string, std::vector<Known>> known_;
};

sheet::RowProblem Ambiguous(std::int64_t line)
{
    return {line, "birth_year", sheet::Refusal::Format,
            std::string(model::Tr("Journal",
                                  "спортсменов с таким именем несколько: укажите год рождения"))};
}

void Add(ImportReport& report, sheet::RowProblem problem)
{
    ++report.problemCount;
    if (report.problems.size() < kMaxReportedProblems)
        report.problems.push_back(std::move(problem));
}

}  // namespace

namespace {

// A run of records, checked on a worker thread while the next run is read
// and the one before is stored. Batches go round and round, their strings
// refilled rather than made anew.
struct Batch {
    struct Checked {
        std::int64_t line = 0;
        bool ok = false;
        sheet::ImportRow row;
        sheet::RowProblem problem;
        // What the storing thread looks up and binds, made here.
        std::string key, date, event;
    };
    std::size_t count = 0;
    std::vector<std::vector<std::string>> records;
    std::vector<std::int64_t> lines;
    std::vector<Checked> checked;

    void Check(const sheet::ImportHeader& header)
    {
        if (checked.size() < count)
            checked.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            Checked& c = checked[i];
            c.line = lines[i];
            c.ok = header.Check(records[i], c.line, c.row, c.problem);
            if (c.ok) {
                c.key = Key(c.row.athlete, c.row.sex);
                if (c.row.athleteOnly)
                    continue;
                c.date = sheet::DateText(c.row.date);
                c.event = sheet::EventId(c.row.event);
            }
        }
    }
};

constexpr std::size_t kBatchRows = 1024;

std::size_t CheckThreads()
{
    const unsigned n = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(n > 1 ? n - 1 : 1, 1, 4);
}

}  // namespace

namespace {

// What reading a file ended in, besides its rows.
struct ReadOutcome {
    bool headed = false;
    bool failed = false;                    // the source failed
    std::optional<sheet::RowProblem> stop;  // the CSV or its header is bad here
};

// Reads source to its end or its first fault, the rows checked on other
// threads; each checked row goes to each, in the file's order.
ReadOutcome ReadChecked(const sheet::CsvReader::Source& source,
                        const std::function<void(Batch::Checked&)>& each)
{
    ReadOutcome out;
    sheet::CsvReader reader(source, sheet::kMaxCellText);
    sheet::ImportHeader header;
    // Batches in file order: checked on other threads, passed on here in turn.
    std::deque<std::future<std::unique_ptr<Batch>>> pending;
    std::vector<std::unique_ptr<Batch>> spare;
    const std::size_t inFlight = 2 * CheckThreads();
    const auto passOldest = [&] {
        std::unique_ptr<Batch> b = pending.front().get();
        pending.pop_front();
        for (std::size_t i = 0; i < b->count; ++i)
            each(b->checked[i]);
        b->count = 0;
        spare.push_back(std::move(b));
    };
    const auto fresh = [&] {
        if (spare.empty())
            return std::make_unique<Batch>();
        auto b = std::move(spare.back());
        spare.pop_back();
        return b;
    };
    auto batch = fresh();
    const auto launch = [&] {
        if (batch->count == 0)
            return;
        pending.push_back(std::async(std::launch::async, [&header, b = std::move(batch)]() mutable {
            b->Check(header);
            return std::move(b);
        }));
        while (pending.size() > inFlight)
            passOldest();
        batch = fresh();
    };
    try {
        for (;;) {
            if (batch->records.size() == batch->count) {
                batch->records.emplace_back();
                batch->lines.emplace_back();
            }
            std::vector<std::string>& fields = batch->records[batch->count];
            const auto status = reader.Next(fields);
            if (status == sheet::CsvReader::Status::End)
                break;
            if (status == sheet::CsvReader::Status::ReadError) {
                out.failed = true;
                break;
            }
            if (status == sheet::CsvReader::Status::BadSyntax) {
                out.stop =
                    sheet::RowProblem{reader.Line(), "", sheet::Refusal::Format, reader.Problem()};
                break;
            }
            if (!out.headed) {
                out.stop = header.Read(fields, reader.Line());
                if (out.stop)
                    break;
                out.headed = true;
                continue;
            }
            batch->lines[batch->count++] = reader.Line();
            if (batch->count == kBatchRows)
                launch();
        }
        launch();
        while (!pending.empty())
            passOldest();
    } catch (...) {
        // The workers hold the header: let them finish before it goes.
        for (auto& f : pending)
            f.wait();
        throw;
    }
    return out;
}

// The problems that end a read, after the rows' own.
void Conclude(ImportReport& report, const ReadOutcome& read)
{
    if (read.stop)
        Add(report, *read.stop);
    if (!read.headed && report.problemCount == 0)
        Add(report, {1, "", sheet::Refusal::Format,
                     std::string(model::Tr("Journal", "нет строки заголовка"))});
}

// Every row checked as the import checks it, with no journal at hand: the
// report of a file to refuse, or of none to refuse (nothing imported yet).
ImportReport CheckRows(const sheet::CsvReader::Source& source)
{
    ImportReport report;
    const ReadOutcome read = ReadChecked(source, [&](Batch::Checked& c) {
        if (!c.ok)
            Add(report, std::move(c.problem));
    });
    if (read.failed) {
        report.readFailure = std::string(model::Tr("Journal", "ошибка чтения"));
        return report;
    }
    Conclude(report, read);
    return report;
}

// The first row before line `before` that fits several namesakes, as storing
// would find it: against the journal as it stands (read, never locked; none
// when s is null) and the athletes the rows before it add. Storing stops at
// the first bad row, so that a refused file lists one such row at most, and
// only before its first bad row.
std::optional<sheet::RowProblem> FirstAmbiguous(Store* s, const sheet::CsvReader::Source& source,
                                                std::int64_t before)
{
    std::optional<AthleteWriter> writer;
    if (s)
        writer.emplace(*s);
    AthleteMatch athletes(s, writer ? &*writer : nullptr, false);
    std::optional<sheet::RowProblem> found;
    std::int64_t added = 0, kept = 0;
    ReadChecked(source, [&](Batch::Checked& c) {
        if (found || !c.ok || c.line >= before)
            return;
        if (athletes.Of(c.row, c.key, added, kept) == 0 && !c.row.athleteOnly)
            found = Ambiguous(c.line);
    });
    return found;
}

// The import into one store, committed only when it adds something.
ImportReport ImportInto(Store& s, const sheet::CsvReader::Source& source)
{
    ImportReport report;
    // Room for the pages a large import changes, so that the index pages it
    // touches again and again are written once at the commit rather than
    // spilled to the write-ahead log on the way; well inside the memory an
    // import may take.
    const auto cache = [&](int kibibytes) {
        if (s.Sql().kind == Dialect::Kind::Sqlite)
            s.ExecDirect(QStringLiteral("PRAGMA cache_size = -%1").arg(kibibytes));
    };
    cache(65536);
    Store::Transaction t(s);
    s.LockExclusive();
    const bool indexesAside = SetIndexesAside(s);
    AthleteWriter athleteWriter(s);
    AthleteMatch athletes(&s, &athleteWriter, true);
    ResultInserter insert(s);
    std::int64_t athleteRows = 0;
    const auto store = [&](Batch::Checked& c) {
        if (!c.ok) {
            Add(report, std::move(c.problem));
            return;
        }
        if (report.problemCount > 0)
            return;
        const std::int64_t keptBefore = report.keptDetails;
        const std::int64_t athlete =
            athletes.Of(c.row, c.key, report.athletesAdded, report.keptDetails);
        if (c.row.athleteOnly) {
            // The athlete is there now (or was, maybe under several
            // namesakes): the row adds no result, as a repeat adds none.
            ++athleteRows;
            return;
        }
        if (athlete == 0) {
            Add(report, Ambiguous(c.line));
            return;
        }
        const sheet::JournalMark& m = c.row.mark;
        insert.Insert({athlete, c.date, c.event, m.text, c.row.note, m.value, m.level, m.levelMen,
                       report.keptDetails != keptBefore});
    };

    const ReadOutcome read = ReadChecked(source, store);
    if (read.failed) {
        report.readFailure = std::string(model::Tr("Journal", "ошибка чтения"));
        return report;
    }
    Conclude(report, read);
    if (report.problemCount > 0) {
        report.athletesAdded = 0;
        report.keptDetails = 0;
        return report;
    }
    insert.Finish();
    if (indexesAside) {
        // SQLite sorts the entries in as much memory as its page cache may
        // take, on top of the pages the load holds: a smaller cache for the
        // sort keeps the two well inside what an import may take.
        cache(16384);
        MakeIndexes(s);
        cache(65536);
    }
    report.added = insert.Added();
    report.skipped = insert.Skipped() + athleteRows;
    report.keptDetails += insert.OtherNotes();
    // An import that adds nothing leaves the file as it was.
    if (report.added > 0 || report.athletesAdded > 0)
        t.Commit();
    report.imported = true;
    return report;
}

}  // namespace

ImportReport Journal::Import(const sheet::CsvReader::Source& source,
                             const std::function<bool()>& rewind)
{
    Impl& impl = *impl_;
    // The checks come after what refuses the journal itself, as they always
    // did, and before anything is locked or made.
    Store* existing = nullptr;
    std::optional<JournalFolder> folder;
    if (impl.server || impl.stage != Impl::Stage::Missing) {
        existing = &impl.Writing();
        // A damaged journal is refused before anything is written to it.
        Impl::CheckWhole(*existing);
    } else {
        impl.RequireWritable();
        folder.emplace(impl.path, impl.defaultPlace);
    }
    // A source that cannot go back to its start is kept aside as it is
    // checked, and read again from there.
    QTemporaryFile spool;
    const auto spoolFault = [&] {
        return Error(Error::Kind::Io, model::Arg(model::Tr("Journal", "файл не создаётся (%1)"),
                                                 spool.errorString().toStdString()));
    };
    if (!rewind && !spool.open())
        throw spoolFault();
    bool spoolFailed = false;
    ImportReport checked =
        CheckRows(rewind ? source : [&](char* buffer, std::size_t size) -> std::ptrdiff_t {
            const std::ptrdiff_t n = source(buffer, size);
            if (n > 0 && spool.write(buffer, n) != n)
                spoolFailed = true;
            return n;
        });
    if (!checked.readFailure.empty())
        return checked;
    const bool kept = !spoolFailed && (rewind || spool.flush());
    // The checked rows once more from their start, false when they cannot be.
    const sheet::CsvReader::Source again = [&](char* buffer, std::size_t size) -> std::ptrdiff_t {
        if (rewind)
            return source(buffer, size);
        return static_cast<std::ptrdiff_t>(spool.read(buffer, static_cast<qint64>(size)));
    };
    const auto restart = [&] { return rewind ? rewind() : spool.seek(0); };
    const auto unread = [] {
        ImportReport report;
        report.readFailure = std::string(model::Tr("Journal", "ошибка чтения"));
        return report;
    };
    if (checked.problemCount > 0) {
        if (!kept || !restart())
            return checked;
        // The journal as read: a file yet to be made or migrated is read
        // from its copy, since the file itself may have no tables yet.
        if (auto first = FirstAmbiguous(impl.store.get(), again, checked.problems.front().line)) {
            checked.problems.insert(checked.problems.begin(), std::move(*first));
            ++checked.problemCount;
            if (checked.problems.size() > kMaxReportedProblems)
                checked.problems.pop_back();
        }
        return checked;
    }
    if (!kept)
        throw spoolFault();
    if (!restart())
        return unread();
    if (existing)
        return ImportInto(*existing, again);
    // A new journal: the import makes it beside its name, and a refused
    // one leaves neither the file nor its folder. The rows are read again
    // in case another program puts its journal there first.
    ImportReport report;
    {
        NewJournalFile made(impl.path);
        {
            Store s(made.Path(), impl.options);
            s.ExecDirect(QStringLiteral("PRAGMA page_size = 16384"));
            s.ExecDirect(QStringLiteral("PRAGMA journal_mode = WAL"));
            Impl::ReadyForChanges(s);
            report = ImportInto(s, again);
            if (!report.imported || (report.added == 0 && report.athletesAdded == 0))
                return report;
        }
        if (made.Place()) {
            folder->Keep();
            impl.Load();
            return report;
        }
    }
    folder->Keep();
    folder.reset();
    impl.Load();
    if (!restart())
        return unread();
    return Import(again, restart);
}

}  // namespace strivola::journal

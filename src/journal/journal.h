#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/texts.h"
#include "sheet/csv.h"
#include "sheet/journal_import.h"
#include "sheet/journal_row.h"

// The athletes' journal: every result of every athlete, kept in a database,
// each with its level on the athlete's own scale and on the men's.
//
// The front door for the command line and the window:
//
//   Journal j = Journal::Open(path);                   // or DefaultLocation()
//   j.Athletes({"иван", "Группа 1"})                   // list, filtered by name part and group
//   j.Groups()                                         // every group named, sorted
//   Athlete a = j.AddAthlete({...});                   // gets its id
//   j.UpdateAthlete(a);                                // rename, change sex/year/group/note
//   DeletedAthlete gone = j.DeleteAthlete(a.id);       // with its results ...
//   j.Restore(gone);                                   // ... back with the same ids (undo)
//   j.Results(a.id)                                    // by date, then as entered
//   ResultOutcome r = j.AddResult(a.id, {date, event, "10,50", note});
//   j.EditResult(r.result->id, {..., r.result->version})  // refused when another
//                                                      // saved it since: r.current
//   j.ChangeMark()                                     // changes when anyone changes it
//   j.EditResult(resultId, {...}); j.DeleteResult(id, version) -> Result; j.RestoreResult(result)
//   j.Profile(a.id)                                    // best per event, percent of the best
//   j.Rank({from, to, sex, group})                     // places, ties share a place
//   j.ForEachRanked(query, f)                          // the same, a row at a time
//   j.Import(source) -> ImportReport                   // all or nothing
//   j.ExportCsv(sink); j.ForEachExported(f)            // everything out
//
// A location is a SQLite file's path or a PostgreSQL server's
// postgresql://USER@HOST:PORT/DATABASE (see journal/server.h); the journal
// behaves the same on both. Every change is one transaction. A fault of the store (a file that is
// not a journal, damaged, full, read-only, busy) throws journal::Error with a Russian reason; a
// typed result that the program refuses comes back as a value with the program's usual message, as
// in the main window. A Journal belongs to the thread that opened it.
namespace strivola::journal {

using model::Sex;
using sheet::JournalDate;
using sheet::JournalEvent;

class Error : public std::runtime_error {
public:
    enum class Kind {
        Io,          // cannot open or read or write the file
        NotJournal,  // not SQLite, or SQLite without a journal in it
        Damaged,
        Newer,       // a schema newer than this program knows: opened read-only
        ReadOnly,    // a change asked of a journal opened read-only
        Busy,        // another program held the journal longer than the busy timeout
        Full,        // the disk or the file's size limit
        NotFound,    // an athlete or result id that is not (or no longer) there
        Usage,       // a location this program cannot open
        Connection,  // the server is not found, does not answer, or went away
        Password,    // the server wants a password, or another one
        Conflict,    // another user changed or added the same record first
    };
    Error(Kind kind, const std::string& reason) : std::runtime_error(reason), kind_(kind) {}
    Kind What() const noexcept { return kind_; }

private:
    Kind kind_;
};

struct Athlete {
    std::int64_t id = 0;
    std::string name;
    Sex sex = Sex::Men;
    std::optional<int> birthYear;
    std::string group;
    std::string note;
    // The row's version as read: a change made from it is refused once
    // another user has saved the athlete since. 0: not checked.
    std::int64_t version = 0;
};

struct Result {
    std::int64_t id = 0;
    std::int64_t athlete = 0;
    JournalDate date;
    JournalEvent event;
    std::string text;  // canonical, with sheet::kJournalSeparator for a mark
    double value = 0;
    double level = 0;     // on the athlete's own scale
    double levelMen = 0;  // on the men's scale
    std::string note;
    std::int64_t version = 0;  // as Athlete::version
};

// A result as typed: the text in the event's notation, a mark with a comma
// or a dot.
struct ResultFields {
    JournalDate date;
    JournalEvent event;
    std::string typed;
    std::string note;
    // For EditResult: the version of the result the change was made from
    // (Result::version); 0 saves over whatever is stored.
    std::int64_t version = 0;
};

// The message of a change refused because another user saved the same
// record since it was read.
inline constexpr const char* kConflictMessage =
    STRIVOLA_TEXT("Journal", "Запись изменена другим пользователем");
// What every store says when the record asked for was deleted meanwhile,
// and of a journal newer or older than this program.
inline constexpr const char* kAthleteGoneMessage =
    STRIVOLA_TEXT("Journal", "спортсмена уже нет в журнале");
inline constexpr const char* kResultGoneMessage =
    STRIVOLA_TEXT("Journal", "результата уже нет в журнале");
inline constexpr const char* kNewerSchemaMessage = STRIVOLA_TEXT(
    "Journal",
    "схема журнала версии %1 новее известной программе (%2): журнал открыт только для чтения");
// Why a journal on storage mounted read-only takes no change.
inline constexpr const char* kReadOnlyStorageMessage =
    STRIVOLA_TEXT("Journal", "диск доступен только для чтения");
// Why a journal that the user may read but not write takes no change.
inline constexpr const char* kNoWriteRightMessage =
    STRIVOLA_TEXT("Journal", "нет права записи в файл или его папку");
inline constexpr const char* kOldSchemaReadOnlyMessage = STRIVOLA_TEXT(
    "Journal", "журнал старой версии %1 нужно обновить, а он открыт только для чтения");

// One of the messages above in the user's language.
inline std::string Said(const char* message)
{
    return std::string(model::Tr("Journal", message));
}

// A typed result accepted (result) or refused (status 3 or 4 and the message
// the main window shows for it). A change refused because another user saved
// the result first carries kConflictMessage and the stored result in
// current, to be shown instead of the typed one.
struct ResultOutcome {
    std::optional<Result> result;
    sheet::Refusal refusal = sheet::Refusal::Format;
    std::string message;
    std::optional<Result> current;
};

// An athlete saved (athlete, with its new version) or refused because
// another user saved it first: kConflictMessage and the stored one.
struct AthleteOutcome {
    std::optional<Athlete> athlete;
    std::string message;
    std::optional<Athlete> current;
};

struct DeletedAthlete {
    Athlete athlete;
    std::vector<Result> results;
};

struct AthleteFilter {
    std::string name;   // a part of the name, any case; empty: every name
    std::string group;  // exactly this group; empty: every group
};

// The best result of one event and its level as a percentage of the
// athlete's best level, both on the athlete's own scale.
struct Best {
    JournalEvent event;
    std::string text;
    double value = 0;
    JournalDate date;
    double level = 0;
    double percent = 0;
};

struct RankQuery {
    std::optional<JournalDate> from;  // inclusive
    std::optional<JournalDate> to;    // inclusive
    std::optional<Sex> sex;
    std::optional<std::string> group;
};

// One athlete's best result on the men's scale in the period.
struct RankRow {
    std::int64_t place = 0;  // equal levels share a place: 1, 1, 3
    std::int64_t athlete = 0;
    std::string name;
    Sex sex = Sex::Men;
    std::optional<int> birthYear;  // what tells namesakes apart
    std::string group;
    double levelMen = 0;
    JournalEvent event;
    std::string text;
    double value = 0;
    JournalDate date;
};

struct ImportReport {
    bool imported = false;  // false: nothing was stored
    std::int64_t added = 0;
    std::int64_t skipped = 0;  // rows equal to stored ones (or to earlier rows)
    std::int64_t athletesAdded = 0;
    // Rows that gave a stored athlete another birth year, group or note, or
    // a stored result another note: the stored ones are kept.
    std::int64_t keptDetails = 0;
    // Every refused row in file order, up to kMaxReportedProblems of them;
    // problemCount counts them all.
    std::vector<sheet::RowProblem> problems;
    std::int64_t problemCount = 0;
    // A read error of the source (status 1), then nothing was stored.
    std::string readFailure;
};
inline constexpr std::size_t kMaxReportedProblems = 1000;
// The part of an import's summary that counts ImportReport::keptDetails.
inline constexpr const char* kKeptDetailsMessage = STRIVOLA_TEXT(
    "Journal", "строк с другим годом рождения, группой или примечанием (оставлены записанные): %1");

// One exported result with its athlete, for a writer of JSON or CSV; an
// athlete with no results comes once, with result null.
struct ExportedResult {
    const Athlete& athlete;
    const Result* result;
};

struct OpenOptions {
    bool readOnly = false;  // never write, even to a journal this program could
    // Read every page of a file before it opens (SQLite's quick check), so
    // that a damaged one is refused whole rather than met page by page.
    bool checkWhole = false;
    int busyMilliseconds = 5000;
    // On a server: a statement the server has not answered within this is
    // given up with its connection (Error::Kind::Connection), so that a
    // stopped server ends a command within a minute; 0 waits for ever.
    // Work that grows with the journal or the input (an import's rows
    // added at once, an index, a ranking, an export) is not held to it.
    int answerMilliseconds = 50000;
    // A server's password, asked by the window; never kept. Empty: the one
    // in the location, else libpq's PGPASSWORD or ~/.pgpass.
    std::string password;
};

class Journal {
public:
    // A file path, or a server's location. Opening a file only reads it: a
    // missing or empty file, or an older schema, reads as the journal it
    // would be, and the first change makes or migrates it (a missing one
    // whole, with its folder only in the default place). A folder, a device
    // or a pipe is refused; a file on read-only storage is read-only with
    // ReadOnlyReason. On a server the journal is made on first use if the
    // user may, and a user who may only read gets a read-only journal with
    // ReadOnlyReason.
    static Journal Open(const std::string& location, const OpenOptions& options = {});
    // Makes a new, empty journal at this file path and opens it: the one
    // place a journal file is written without a change asked of it. A
    // journal already there (of any schema) is opened as it is, never
    // overwritten, and `existed` says so; a file that is not a journal, or
    // a damaged one, is refused with why; an empty file becomes the journal.
    static Journal Create(const std::string& path, bool* existed = nullptr);
    // journal.sqlite in the user's data folder: $XDG_DATA_HOME/strivola/,
    // ~/.local/share/strivola/ by default.
    static std::string DefaultLocation();

    Journal(Journal&&) noexcept;
    Journal& operator=(Journal&&) noexcept;
    ~Journal();

    const std::string& Location() const;  // a server's with its password masked
    // Reads every page of a file (SQLite's quick check): Error (Damaged)
    // when one does not read. What OpenOptions::checkWhole does, for a
    // journal opened without it.
    void CheckWhole() const;
    bool ReadOnly() const;  // opened read-only, asked for or for a newer schema
    // Why a journal opened for writing is read-only (a newer schema,
    // read-only storage), in the user's language; empty otherwise.
    const std::string& ReadOnlyReason() const;
    // Whether that reason is the storage's (read-only, or not the user's to
    // write): it refuses changes only, and a reader need not hear of it.
    bool OnlyChangesRefused() const;
    int SchemaVersion() const;
    // What a server's client library said while connecting, besides its
    // answer (a password file it refused), a line each, in the user's
    // language where the program knows it.
    const std::vector<std::string>& Warnings() const;

    std::vector<Athlete> Athletes(const AthleteFilter& filter = {}) const;  // by name
    // Athletes(filter) a page at a time, for a list that shows them as it
    // scrolls: the rows [offset, offset + limit) of that order, and their
    // count. Without a name part only the page is read.
    std::vector<Athlete> AthletePage(const AthleteFilter& filter, std::int64_t offset,
                                     std::int64_t limit) const;
    std::int64_t AthleteCount(const AthleteFilter& filter) const;
    std::vector<std::string> Groups() const;
    std::optional<Athlete> FindAthlete(std::int64_t id) const;
    // Athletes named exactly name (of that sex, if given).
    std::vector<Athlete> AthletesNamed(const std::string& name,
                                       std::optional<Sex> sex = std::nullopt) const;
    // A name must be non-blank journal text; otherwise std::invalid_argument.
    Athlete AddAthlete(Athlete athlete);
    // Changing the sex is refused (std::invalid_argument) while the athlete
    // has results: their events and levels belong to the old sex. With a
    // version, refused when another saved the athlete since.
    AthleteOutcome UpdateAthlete(const Athlete& athlete);
    // With a version (Athlete::version), refused with Error::Kind::Conflict
    // and kConflictMessage when another user saved the athlete since.
    DeletedAthlete DeleteAthlete(std::int64_t id, std::int64_t version = 0);
    void Restore(const DeletedAthlete& deleted);

    std::vector<Result> Results(std::int64_t athlete) const;  // by date, then id
    ResultOutcome AddResult(std::int64_t athlete, const ResultFields& fields);
    ResultOutcome EditResult(std::int64_t result, const ResultFields& fields);
    // With a version (Result::version), refused as DeleteAthlete is when
    // another user changed the result since it was read.
    Result DeleteResult(std::int64_t result, std::int64_t version = 0);
    void RestoreResult(const Result& result);

    // A number that changes whenever anyone (this program or another)
    // commits a change to the journal: a window compares it on each
    // activation and reads again when it moved.
    std::int64_t ChangeMark() const;

    std::vector<Best> Profile(std::int64_t athlete) const;  // by level, best first
    std::vector<RankRow> Rank(const RankQuery& query = {}) const;
    // The same rows one at a time, in order, none held: each returns false
    // to stop, and then so does ForEachRanked.
    bool ForEachRanked(const RankQuery& query,
                       const std::function<bool(const RankRow&)>& each) const;

    // Reads CSV from source (see sheet::CsvReader::Source): every row is
    // checked, and one bad row stores nothing. The rows are checked before
    // the journal is locked and read again to be stored: rewind, when given,
    // puts source back at its start (false when it cannot); without it the
    // bytes are kept aside in a temporary file as they are first read.
    ImportReport Import(const sheet::CsvReader::Source& source,
                        const std::function<bool()>& rewind = {});
    // Every result in the import format, header first, one chunk at a time
    // (an athlete with no results as a row with date, event and result empty)
    // to sink (which returns false to stop: then ExportCsv returns false).
    // Marks carry decimalSeparator.
    bool ExportCsv(const std::function<bool(std::string_view)>& sink,
                   std::string_view decimalSeparator) const;
    // Every result by athlete name, then date, and every athlete with none.
    void ForEachExported(const std::function<void(const ExportedResult&)>& each) const;

private:
    struct Impl;
    explicit Journal(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace strivola::journal

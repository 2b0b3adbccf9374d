// The journal under load on a PostgreSQL server: many writers at once for a
// while, then a count of what is there against what each was told.
//
//   journal_load --calc STRIVOLA-CALC [--seconds 60] [--writers 50]
//
// The server is the one in STRIVOLA_TEST_PG (scripts/pg-test-server run
// sets it). Half the writers are importers, each running
// `strivola-calc journal import` again and again on files of new rows; the
// other half are editors, each a process of this program working through
// the journal's calls: adding results and changing a few results that
// every editor changes, each change made from the copy it read, so that
// many are refused as changed by another. Every writer notes what it was
// told was saved; at the end every such row is there exactly once, nothing
// else is, each contested result has exactly one saved change per version
// and shows the last one, and the counts add up. Exit 0 when so.
#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "journal/journal.h"
#include "sheet/journal_row.h"

namespace {

using namespace strivola::journal;
using Clock = std::chrono::steady_clock;
using strivola::model::Sex;
using strivola::sheet::Grid;

// Each of these athletes holds one result, and every editor changes that same small set. Fewer of
// them would mean more refused changes, more of them fewer.
constexpr int kContested = 8;

// A date of its own for each number, so that no two rows of one athlete
// are equal.
strivola::sheet::JournalDate DateOf(long n)
{
    // Months are cut to 28 days, so every day number is valid in any month and no leap-year rule
    // is needed. For n = 400 the year is 1900 + 1, the month 1 + 14 % 12 = 3 and the day 1 + 8,
    // giving 1901-03-09. Years keep four digits up to n = 2721599.
    return {1900 + static_cast<int>(n / 336), 1 + static_cast<int>(n / 28 % 12),
            1 + static_cast<int>(n % 28)};
}

// A writer's notes, one line per answer it received. Coordinate reads them back by their first
// word, so a new kind of line needs a branch there too, or it counts as an error.
struct Ack {
    std::ofstream out;
    explicit Ack(const std::string& path) : out(path, std::ios::app) {}
    void Line(const std::string& s)
    {
        out << s << '\n';
        // Flushed line by line, so that what was acknowledged is already in the file if the writer
        // dies later.
        out.flush();
    }
};

// A writer's text: a letter and numbers joined by '-'.
std::string Tag(char letter, long a, long b = -1, long c = -1)
{
    // Negative numbers are left out: Tag('C', 2) is "C2" and Tag('i', 3, 0, 17) is "i3-0-17". The
    // text has no spaces, which lets Coordinate read a note back with >>.
    std::ostringstream tag;
    tag << letter << a;
    for (const long n : {b, c})
        if (n >= 0)
            tag << '-' << n;
    return tag.str();
}

// The note of row r of an importer's file seq, as Importer writes it.
std::string ImportNote(int k, long seq, long r)
{
    // Coordinate rebuilds the notes of a whole file from k, seq and the row count with this same
    // function, so the importer needs to note only one line per file.
    return Tag('i', k, seq, r);
}

// Runs strivola-calc; its exit status and standard output.
int Run(const std::vector<std::string>& args, std::string& output)
{
    // The child writes its standard output into this pipe and the parent collects it. Since execv
    // does not search PATH, args[0] has to be a path to the program.
    int pipeFd[2];
    if (pipe(pipeFd) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFd[1], 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(pipeFd[0]);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit leaves without flushing the stream buffers copied
        // from the parent, which would otherwise be written twice.
        _exit(127);
    }
    // The parent has to drop its own write end, or read would never see the end of the output and
    // the loop below would hang.
    close(pipeFd[1]);
    char buffer[4096];
    // The output is drained before waitpid: a child that fills the pipe blocks until someone
    // reads, and would never exit if the parent were already waiting for it.
    for (ssize_t n; (n = read(pipeFd[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    close(pipeFd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gives 128 plus its number, as a shell does, so SIGKILL (9) reads
    // as 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int Importer(int k, const std::string& uri, const std::string& calc, double seconds,
             const std::string& dir)
{
    Ack ack(dir + "/ack-i" + std::to_string(k));
    // The seed depends only on k, so each importer draws its own sequence and draws the same one
    // in every run.
    std::mt19937 random(static_cast<unsigned>(1000 + k));
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    const std::string file = dir + "/import-" + std::to_string(k) + ".csv";
    // The clock is looked at only between files, so the last import may finish after the time is
    // up.
    for (long seq = 0; Clock::now() < end; ++seq) {
        // From 20 to 199 rows. Staying below 200 matters: rows are dated from seq * 200 + r, so
        // file 3 uses the numbers 600 to 799 at most and never meets the dates of file 4.
        const int rows = 20 + static_cast<int>(random() % 180);
        {
            // The inner block closes the stream before strivola-calc is started, so that it finds
            // the whole file on disk.
            std::ofstream csv(file, std::ios::trunc);
            csv << "athlete,sex,date,event,result,note\r\n";
            for (int r = 0; r < rows; ++r)
                csv << "I" << k << ",men," << strivola::sheet::DateText(DateOf(seq * 200 + r))
                    << ",m1,\"10," << 10 + random() % 90 << "\"," << ImportNote(k, seq, r)
                    << "\r\n";
        }
        std::string out;
        const int status = Run({calc, "journal", "--db", uri, "import", file}, out);
        // The closing comma belongs to the match: without it an answer of 200 rows would also pass
        // for 20.
        const std::string told = "импортировано результатов: " + std::to_string(rows) + ",";
        if (status == 0 && out.starts_with(told))
            ack.Line("import " + std::to_string(seq) + " " + std::to_string(rows));
        else
            ack.Line("failed " + std::to_string(seq) + " " + std::to_string(status));
    }
    return 0;
}

int Editor(int k, const std::string& uri, double seconds, const std::string& dir)
{
    Ack ack(dir + "/ack-e" + std::to_string(k));
    std::mt19937 random(static_cast<unsigned>(2000 + k));
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    try {
        Journal j = Journal::Open(uri);
        // The id 0 goes in with the new athlete, and the one that comes back carries the id used
        // for all of this editor's additions.
        const Athlete me = j.AddAthlete({0, Tag('E', k), Sex::Men, {}, "", ""});
        ack.Line("athlete " + std::to_string(me.id));
        std::vector<Athlete> contested;
        for (const Athlete& a : j.Athletes())
            if (a.name.starts_with("C"))
                contested.push_back(a);
        // n grows on every turn, whether it adds, edits or fails, so no date or note of this
        // editor is used twice.
        for (long n = 0; Clock::now() < end; ++n) {
            try {
                // About half the turns add a result of the editor's own, which no other writer
                // touches; the rest go for a contested one.
                if (random() % 2 == 0) {
                    const std::string note = Tag('e', k, n);
                    const ResultOutcome o =
                        j.AddResult(me.id, {DateOf(n), {Grid::Men, 1, 0}, "10,50", note});
                    ack.Line(o.result ? "add " + note : "refused " + o.message);
                    continue;
                }
                const Athlete& c = contested[random() % contested.size()];
                // A contested athlete has exactly one result. Were it gone, at() would throw
                // std::out_of_range, which ends the editor as "fatal" instead of being passed
                // over.
                const Result seen = j.Results(c.id).at(0);
                // Another editor's change may land between this read and the
                // save: then the save is refused with the stored value.
                const std::string note = Tag('w', k, n);
                // The version that was read goes along with the change; it is what lets the
                // journal tell that the stored result has moved on since.
                const ResultOutcome o = j.EditResult(
                    seen.id, {seen.date, seen.event, "10," + std::to_string(10 + random() % 90),
                              note, seen.version});
                // The new version is noted with the note text, so that Coordinate can put the
                // changes of all editors in order and see whether two of them got the same one.
                if (o.result)
                    ack.Line("edit " + std::to_string(seen.id) + " " +
                             std::to_string(o.result->version) + " " + note);
                else if (o.current)
                    ack.Line("conflict");
                else
                    ack.Line("refused " + o.message);
            } catch (const Error& e) {
                // An Error ends only this turn. Coordinate merely counts "busy", while "error"
                // makes the whole run fail.
                ack.Line(std::string(e.What() == Error::Kind::Busy ? "busy " : "error ") +
                         e.what());
            }
        }
    } catch (const std::exception& e) {
        ack.Line(std::string("fatal ") + e.what());
        return 1;
    }
    return 0;
}

std::vector<std::string> Lines(const std::string& path)
{
    // A file that was never created gives an empty list; a writer that failed to start shows up
    // through its exit status instead.
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

int Coordinate(const std::string& self, const std::string& uri, const std::string& calc,
               double seconds, int writers)
{
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char dirTemplate[] = "/tmp/strivola-load.XXXXXX";
    const std::string dir = mkdtemp(dirTemplate);
    std::map<std::int64_t, std::int64_t> contestedIds;  // result id -> athlete id
    {
        // The block ends the life of this Journal before the forks below, so no child inherits an
        // open one.
        Journal j = Journal::Open(uri);
        for (int c = 0; c < kContested; ++c) {
            const Athlete a = j.AddAthlete({0, Tag('C', c), Sex::Men, {}, "", ""});
            const auto r = j.AddResult(a.id, {{2024, 1, 1}, {Grid::Men, 1, 0}, "10,50", "начало"});
            contestedIds[r.result->id] = a.id;
        }
    }
    // An odd number gives the extra writer to the editors: 51 makes 25 importers and 26 editors.
    const int importers = writers / 2, editors = writers - importers;
    std::vector<pid_t> children;
    const auto start = Clock::now();
    for (int w = 0; w < writers; ++w) {
        const bool importer = w < importers;
        const int k = importer ? w : w - importers;
        const pid_t pid = fork();
        if (pid == 0) {
            // main recognises a writer by exactly these seven arguments in this order. Editors get
            // calc too, although they don't use it, so that both kinds share the same positions.
            const std::vector<std::string> args = {self,
                                                   importer ? "--importer" : "--editor",
                                                   std::to_string(k),
                                                   uri,
                                                   calc,
                                                   std::to_string(seconds),
                                                   dir};
            std::vector<char*> argv;
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            // Each writer starts the program afresh rather than going on in a copy of the
            // coordinator with its Qt application object.
            execv(self.c_str(), argv.data());
            _exit(127);
        }
        children.push_back(pid);
    }
    int crashed = 0;
    for (const pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        // Adds 1 for a writer that was killed, could not be started (127) or returned anything but
        // 0, as an editor does after "fatal".
        crashed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Taken after the last writer has ended, so the rates cover the time really spent, including
    // operations that ran past the limit.
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    // What every writer was told.
    std::set<std::string> expectedNotes;
    // One entry per importer with at least one saved import. The number of entries tells how many
    // importers' athletes to expect.
    std::map<int, int> importerRows;
    std::int64_t imports = 0, importsFailed = 0, importRows = 0, adds = 0, edits = 0, conflicts = 0,
                 busy = 0, errors = 0, refused = 0;
    std::map<std::int64_t, std::map<std::int64_t, std::string>> editsOf;  // id -> version -> note
    int problems = 0;
    const auto problem = [&](const std::string& what) {
        // All problems are counted, but only the first 20 are printed, so one broken run does not
        // flood the output.
        if (++problems <= 20)
            std::fprintf(stderr, "journal_load: %s\n", what.c_str());
    };
    std::set<std::string> failedNotes;
    for (int k = 0; k < importers; ++k) {
        for (const std::string& line : Lines(dir + "/ack-i" + std::to_string(k))) {
            std::istringstream in(line);
            std::string what;
            long seq = 0, n = 0;
            in >> what >> seq >> n;
            if (what == "import") {
                ++imports;
                importRows += n;
                importerRows[k] += static_cast<int>(n);
                for (long r = 0; r < n; ++r)
                    expectedNotes.insert(ImportNote(k, seq, r));
            } else {
                ++importsFailed;
                // Row 0 stands for the whole file, as every file has at least 20 rows. Its other
                // rows, if present, are caught as never reported saved.
                failedNotes.insert(ImportNote(k, seq, 0));
            }
        }
    }
    for (int k = 0; k < editors; ++k) {
        for (const std::string& line : Lines(dir + "/ack-e" + std::to_string(k))) {
            std::istringstream in(line);
            std::string what;
            in >> what;
            if (what == "add") {
                std::string note;
                in >> note;
                ++adds;
                expectedNotes.insert(note);
            } else if (what == "edit") {
                std::int64_t id = 0, version = 0;
                std::string note;
                in >> id >> version >> note;
                ++edits;
                // emplace keeps the first note and reports false if the version is already taken,
                // which means that two editors were both told their change made it.
                if (!editsOf[id].emplace(version, note).second)
                    problem("two saved changes made version " + std::to_string(version) +
                            " of result " + std::to_string(id));
            } else if (what == "conflict") {
                ++conflicts;
            } else if (what == "busy") {
                ++busy;
            } else if (what == "refused") {
                ++refused;
            } else if (what == "athlete") {
            } else {
                ++errors;
                problem("editor " + std::to_string(k) + ": " + line);
            }
        }
    }

    // What is there.
    Journal j = Journal::Open(uri);
    std::map<std::string, int> notes;
    std::int64_t results = 0, athletes = 0;
    for (const Athlete& a : j.Athletes()) {
        ++athletes;
        for (const Result& r : j.Results(a.id)) {
            ++results;
            if (contestedIds.count(r.id)) {
                const auto& saved = editsOf[r.id];
                // A result starts at version 1 and each saved change adds one, so three saved
                // changes must leave it at version 4.
                if (r.version != 1 + static_cast<std::int64_t>(saved.size()))
                    problem("result " + std::to_string(r.id) + " is at version " +
                            std::to_string(r.version) + " after " + std::to_string(saved.size()) +
                            " saved changes");
                // The map is ordered by version, so its last entry is the newest change, whichever
                // editor made it and in whatever order the files were read.
                const std::string last = saved.empty() ? "начало" : saved.rbegin()->second;
                if (r.note != last)
                    problem("result " + std::to_string(r.id) + " shows " + r.note +
                            ", the last saved change was " + last);
                continue;
            }
            // Counted rather than put in a set, so that a row saved twice is seen as well as one
            // that is missing.
            ++notes[r.note];
        }
    }
    for (const std::string& n : expectedNotes) {
        const auto it = notes.find(n);
        if (it == notes.end())
            problem("saved but missing: " + n);
        else if (it->second != 1)
            problem("there " + std::to_string(it->second) + " times: " + n);
    }
    for (const auto& [n, count] : notes) {
        if (!expectedNotes.count(n))
            problem("there, but never reported saved: " + n);
    }
    for (const std::string& n : failedNotes) {
        if (notes.count(n))
            problem("a part of a failed import is there: " + n);
    }
    // Changes add no rows: 8 contested, 5000 imported and 300 added make 5308. The sum holds only
    // if the journal was empty at the start, and the same goes for the athletes.
    const std::int64_t expectedResults = kContested + importRows + adds;
    if (results != expectedResults)
        problem("results: " + std::to_string(results) +
                ", reported saved: " + std::to_string(expectedResults));
    const std::int64_t expectedAthletes =
        kContested + editors + static_cast<std::int64_t>(importerRows.size());
    if (athletes != expectedAthletes)
        problem("athletes: " + std::to_string(athletes) + ", expected " +
                std::to_string(expectedAthletes));
    if (crashed)
        problem(std::to_string(crashed) + " writers did not end well");
    // A run in which nothing was saved would pass the comparisons above, so it is counted as a
    // failure of its own.
    if (imports == 0 || edits == 0 || adds == 0)
        problem("a kind of writer saved nothing");

    std::printf(
        "journal_load: %d writers (%d importers running strivola-calc, %d editors) for %.1f s\n"
        "  imports saved %lld (%lld rows), imports refused %lld\n"
        "  results added one at a time %lld, contested changes saved %lld, refused as changed "
        "by another %lld, busy %lld, other refusals %lld, errors %lld\n"
        "  rows written per second: %.0f (imported %.0f, added %.0f, changed %.0f)\n"
        "  checked: %lld results, %lld athletes; problems: %d\n",
        writers, importers, editors, elapsed, static_cast<long long>(imports),
        static_cast<long long>(importRows), static_cast<long long>(importsFailed),
        static_cast<long long>(adds), static_cast<long long>(edits),
        static_cast<long long>(conflicts), static_cast<long long>(busy),
        static_cast<long long>(refused), static_cast<long long>(errors),
        (importRows + adds + edits) / elapsed, importRows / elapsed, adds / elapsed,
        edits / elapsed, static_cast<long long>(results), static_cast<long long>(athletes),
        problems);
    // What the writers noted is kept for a look when something is wrong.
    if (problems == 0) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    } else {
        std::fprintf(stderr, "journal_load: the writers' notes are in %s\n", dir.c_str());
    }
    return problems == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::vector<std::string> args(argv, argv + argc);
    char self[4096];
    // readlink does not end the text with a zero byte, so one byte is kept free for it. The path
    // serves to start the writers however this program was called.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return 2;
    self[n] = '\0';
    // The writers' forms are looked for before the options, since their arguments are positional.
    if (args.size() == 7 && args[1] == "--importer")
        return Importer(std::stoi(args[2]), args[3], args[4], std::stod(args[5]), args[6]);
    if (args.size() == 7 && args[1] == "--editor")
        return Editor(std::stoi(args[2]), args[3], std::stod(args[5]), args[6]);
    std::string calc;
    double seconds = 60;
    int writers = 50;
    // Options are taken in pairs. A last option without a value is ignored, and so is a pair with
    // an unknown name.
    for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--calc")
            calc = args[i + 1];
        else if (args[i] == "--seconds")
            seconds = std::stod(args[i + 1]);
        else if (args[i] == "--writers")
            writers = std::stoi(args[i + 1]);
    }
    const char* uri = std::getenv("STRIVOLA_TEST_PG");
    // With fewer than two writers the halving would leave no importer. Wrong usage exits with 2,
    // which keeps it apart from 1 for a failed check.
    if (calc.empty() || !uri || !*uri || writers < 2) {
        std::fprintf(stderr,
                     "usage: STRIVOLA_TEST_PG=URI journal_load --calc STRIVOLA-CALC [--seconds S] "
                     "[--writers N]\n");
        return 2;
    }
    return Coordinate(self, uri, calc, seconds, writers);
}

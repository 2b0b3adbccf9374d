// Any command line and any standard input for strivola-calc, and a check of
// what it writes. The input is a byte of switches, two bytes of a write
// limit, then the arguments as NUL-separated fields up to an empty one, and
// the rest is standard input.
//
// Never a crash; the exit status is a documented one, and a refusal says
// why and writes no answer; every text written is valid UTF-8; --json
// writes one JSON value (an object but for the forecast's list) and --batch
// one JSON object for each line read; an output stream that fails part way
// leaves a beginning of what would have been written, nothing else. In the
// language --lang asks for.
//
// The journal subcommand runs on a journal of its own, made afresh for each
// input in a folder of the fuzzer's (the working folder while it runs, so
// that "import in.csv" reads the standard input's text from a file): every
// --db names it, and a command line with a path elsewhere is not run.
//
// The work per input is bounded: at most kMaxLines batch lines, at most
// kMaxDistances distance rows and forecasts of at most 40 years, since each
// line's answer holds every distance row.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <variant>
#include <vector>

#include "cli/mode_journal.h"
#include "cli/options.h"
#include "cli/run.h"
#include "cli/status.h"
#include "cli/table.h"
#include "fake_io.h"
#include "json_check.h"
#include "lang/language.h"
#include "lang/translation.h"
#include "model/texts.h"
#include "sheet/messages.h"

namespace {

using namespace strivola::cli;
using strivola::cli::testing::FakeSink;
using strivola::cli::testing::FakeSource;
using strivola::fuzzing::IsJsonObject;
using strivola::fuzzing::IsJsonValue;
using strivola::fuzzing::IsUtf8;

constexpr std::size_t kMaxArgs = 16;
constexpr std::size_t kMaxLines = 32;
constexpr std::size_t kMaxDistances = 16;

// Names the broken promise, so that a crash report says which one it was.
void Check(bool ok, const char* promise)
{
    if (ok)
        return;
    std::fprintf(stderr, "cli_fuzz: %s\n", promise);
    std::abort();
}

// Takes `room` bytes, then fails, as a full disk or a closed pipe would: a
// write that does not fit leaves what fitted, and every later one fails.
class FailingSink : public ByteSink {
public:
    explicit FailingSink(std::size_t room) : room_(room) {}
    const std::string& written() const { return written_; }

    bool Write(std::string_view bytes) override
    {
        if (failed_)
            return false;
        const std::size_t take = std::min(bytes.size(), room_ - written_.size());
        written_.append(bytes.substr(0, take));
        failed_ = take < bytes.size();
        return !failed_;
    }
    std::string Failure() const override { return "No space left on device"; }

private:
    std::size_t room_;
    std::string written_;
    bool failed_ = false;
};

struct Input {
    std::vector<std::string> args = {"strivola-calc"};
    std::string stdinText;
    std::string localeSeparator = ",";
    bool failWrites = false;
    std::size_t writeRoom = 0;
    bool journalFilled = false;  // the journal holds the standard input's rows
};

Input Split(const std::uint8_t* data, std::size_t size)
{
    Input in;
    const std::string all(reinterpret_cast<const char*>(data), size);
    std::size_t pos = std::min<std::size_t>(3, size);
    if (size >= 3) {
        in.failWrites = data[0] & 1;
        in.localeSeparator = (data[0] & 2) ? "." : ",";
        in.journalFilled = data[0] & 4;
        in.writeRoom = static_cast<std::size_t>(data[1]) << 8 | data[2];
    }
    while (pos < all.size() && in.args.size() < kMaxArgs) {
        const std::size_t end = std::min(all.find('\0', pos), all.size());
        if (end == pos) {
            ++pos;
            break;
        }
        in.args.push_back(all.substr(pos, end - pos));
        pos = end + 1;
    }
    if (pos < all.size())
        in.stdinText = all.substr(pos);
    return in;
}

// The lines a reader of standard input sees: a last line without its
// newline still counts, an empty rest after the last newline does not.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

std::string FirstLines(const std::string& text, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t n = 0; n < count && end < text.size(); ++n)
        end = std::min(text.find('\n', end), text.size() - 1) + 1;
    return text.substr(0, end);
}

bool TooSlow(const Options& o)
{
    const auto& [first, last, step] = o.period;
    if (o.mode == Mode::Forecast && step != 0 && last > first && (last - first) / step > 40)
        return true;
    if (o.mode == Mode::Table) {
        const auto rows = strivola::sheet::ReadRange(o.question, o.range);
        if (const auto* r = std::get_if<strivola::sheet::ResultRange>(&rows); r && r->count > 40)
            return true;
    }
    return o.question.metres.size() > kMaxDistances;
}

// The exit status a batch's objects call for: 0 when every line was
// answered, else that of the first refused line.
int BatchStatus(const std::vector<std::string_view>& objects)
{
    for (std::string_view line : objects) {
        if (line.find("\"error\":\"format\"") != std::string_view::npos)
            return kExitFormat;
        if (line.find("\"error\":\"range\"") != std::string_view::npos)
            return kExitRange;
    }
    return kExitDone;
}

void CheckOutput(const Options& o, const std::string& stdinText, int status, const std::string& out,
                 const std::string& err)
{
    // Nothing fails to read or write here, so 1 is never right.
    Check(status == kExitDone || status == kExitUsage || status == kExitFormat ||
              status == kExitRange,
          "a documented exit status");
    // A batch and a table say why in the refused line's or row's place.
    Check(status == kExitDone || o.batch || o.mode == Mode::Table || !err.empty(),
          "a refusal says why");
    Check(status == kExitDone || o.batch || o.mode == Mode::Table || out.empty(),
          "a refusal writes no answer");
    Check(IsUtf8(out), "standard output is UTF-8");
    Check(IsUtf8(err), "standard error is UTF-8");
    const bool json = o.format == Format::Json && o.mode != Mode::Help && o.mode != Mode::Version;
    if (o.mode == Mode::Equivalence && o.batch) {
        const auto lines = Lines(stdinText);
        const auto written = Lines(out);
        Check(written.size() == lines.size(), "one batch answer per line");
        Check(out.empty() || out.back() == '\n', "batch answers end with a newline");
        for (std::string_view line : written) {
            Check(IsJsonObject(line), "each batch answer is a JSON object");
            if (line.find("\"error\":") != std::string_view::npos)
                Check(line.find("\"line\":") != std::string_view::npos &&
                          line.find("\"input\":") != std::string_view::npos,
                      "a refused batch line names its line and input");
        }
        Check(status == BatchStatus(written), "a batch's status is that of its first refusal");
        return;
    }
    if (status != kExitDone)
        return;
    if (json) {
        // A table writes its array a row a line, as the rows come.
        Check(!out.empty() && out.back() == '\n' &&
                  (o.mode == Mode::Table || out.find('\n') == out.size() - 1),
              "--json writes one line");
        // A forecast and a table are lists, the rest are objects.
        Check(o.mode == Mode::Forecast || o.mode == Mode::Table ? IsJsonValue(out)
                                                                : IsJsonObject(out),
              "--json writes one JSON value");
    }
}

// The start of the message of a failed write, in the language in force:
// the message with no reason in it.
std::string WriteFailureSaid()
{
    return strivola::sheet::WriteErrorMessage("");
}

// The folder the journal runs in, made once for the fuzzer's process.
const std::filesystem::path& JournalFolder()
{
    static const std::filesystem::path folder = [] {
        // In TMPDIR, which scripts/fuzz empties after each target: libFuzzer
        // ends some of its processes without running atexit.
        const char* tmp = std::getenv("TMPDIR");
        std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/strivola-cli-fuzz-XXXXXX";
        if (!mkdtemp(name.data()))
            std::abort();
        // The default journal too is in it.
        setenv("XDG_DATA_HOME", name.c_str(), 1);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(JournalFolder(), ec);
        });
        return std::filesystem::path(name);
    }();
    return folder;
}

// The journal made afresh, with the standard input's rows when filled,
// so that a ranking or an export has something to show; and the standard
// input's text in "in.csv".
void FreshJournal(const std::string& db, const Input& in)
{
    const auto& folder = JournalFolder();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove_all(entry.path(), ec);
    std::ofstream(folder / "in.csv", std::ios::binary) << in.stdinText;
    if (in.journalFilled) {
        FakeSource rows(in.stdinText, std::string::npos);
        FakeSink said;
        std::ostringstream err;
        RunJournal({"strivola-calc", "journal", "--db", db, "import", "-"}, ",", rows, said, err);
    }
}

int RunJournalOnce(const std::vector<std::string>& args, const std::string& db, const Input& in,
                   ByteSink& out, std::ostream& err)
{
    FreshJournal(db, in);
    FakeSource input(in.stdinText, std::string::npos);
    // In the journal's folder for the run only: the fuzzer reads its
    // corpus by paths relative to its own.
    const int home = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (home < 0 || ::chdir(JournalFolder().c_str()) != 0)
        std::abort();
    const int status = RunJournal(args, in.localeSeparator, input, out, err);
    if (::fchdir(home) != 0)
        std::abort();
    ::close(home);
    return status;
}

void FuzzJournal(std::vector<std::string> args, const Input& in)
{
    const auto isDb = [&](std::size_t i) {
        return args[i].starts_with("--db=") || (i > 1 && args[i - 1] == "--db");
    };
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i].find('/') != std::string::npos && !isDb(i))
            return;
    }
    // Every journal named is the fuzzer's own, never a server.
    const std::string db = (JournalFolder() / "j.sqlite").string();
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (isDb(i))
            args[i] = args[i].starts_with("--db=") ? "--db=" + db : db;
    }
    args.insert(args.begin() + 2, {"--db", db});
    FakeSink out;
    std::ostringstream err;
    const int status = RunJournalOnce(args, db, in, out, err);
    Check(status == kExitDone || status == kExitIo || status == kExitUsage ||
              status == kExitFormat || status == kExitRange || status == kExitNotFound,
          "a documented exit status of the journal");
    Check(status == kExitDone || !err.str().empty(), "the journal's refusal says why");
    Check(status != kExitUsage || out.text.empty(), "a journal command refused writes nothing");
    Check(IsUtf8(out.text), "the journal's standard output is UTF-8");
    Check(IsUtf8(err.str()), "the journal's standard error is UTF-8");
    const bool json = std::find(args.begin(), args.end(), "--json") != args.end() &&
                      std::find(args.begin(), args.end(), "--help") == args.end() &&
                      std::find(args.begin(), args.end(), "-h") == args.end() &&
                      std::find(args.begin(), args.end(), "--") == args.end();
    if (status == kExitDone && json)
        Check(IsJsonValue(out.text) && out.text.find('\n') == out.text.size() - 1,
              "the journal's --json writes one JSON value on one line");
    if (in.failWrites && in.writeRoom < out.text.size()) {
        FailingSink cut(in.writeRoom);
        std::ostringstream cutErr;
        const int cutStatus = RunJournalOnce(args, db, in, cut, cutErr);
        Check(out.text.compare(0, cut.written().size(), cut.written()) == 0,
              "a failed write of the journal leaves a beginning of the output");
        Check(cutStatus == kExitIo, "a failed write of the journal is a failure");
        Check(cutErr.str().find(WriteFailureSaid()) != std::string::npos,
              "a failed write of the journal says so");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in = Split(data, size);
    // The language is chosen before anything is read, as the program does.
    static const strivola::lang::Translation english(strivola::lang::Language::English);
    QStringList arguments;
    for (const std::string& arg : in.args)
        arguments << QString::fromUtf8(QByteArray::fromStdString(arg));
    const auto language = strivola::lang::AskedLanguage(arguments);
    strivola::model::UseTexts(language == strivola::lang::Language::English ? &english : nullptr);
    if (const auto journal = JournalArguments(in.args)) {
        in.stdinText = FirstLines(in.stdinText, kMaxLines);
        FuzzJournal(*journal, in);
        return 0;
    }
    const ParsedArguments parsed = ParseArguments(in.args, 2026, in.localeSeparator);
    if (!parsed.ok) {
        Check(!parsed.error.empty(), "a refused command line says why");
        Check(IsUtf8(parsed.error), "the command line's refusal is UTF-8");
        return 0;
    }
    const Options& o = parsed.options;
    if (TooSlow(o))
        return 0;
    in.stdinText = FirstLines(in.stdinText, kMaxLines);

    FakeSource input(in.stdinText, std::string::npos);
    FakeSink out;
    std::ostringstream err;
    const int status = Run(o, input, out, err);
    CheckOutput(o, in.stdinText, status, out.text, err.str());

    if (in.failWrites && in.writeRoom < out.text.size()) {
        FakeSource again(in.stdinText, std::string::npos);
        FailingSink cut(in.writeRoom);
        std::ostringstream cutErr;
        const int cutStatus = Run(o, again, cut, cutErr);
        Check(out.text.compare(0, cut.written().size(), cut.written()) == 0,
              "a failed write leaves a beginning of the output");
        Check(cutStatus == kExitIo, "a failed write is a failure");
        Check(cutErr.str().find(WriteFailureSaid()) != std::string::npos, "a failed write says so");
    }
    return 0;
}

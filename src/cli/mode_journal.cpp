/*
 * Runs the journal subcommand from argument words to exit status. JournalArguments brings the
 * command line into a form with "journal" second, Parse turns that into a JournalArgs or an error
 * text, and RunJournal opens the input, then the journal, and hands both to Dispatch. Import reads
 * its source through callbacks the journal calls; the other commands format what the journal
 * returns and write it to the sink. Faults inside the journal travel as journal::Error up to the
 * one handler in RunJournal, while bad arguments, failed input and failed output become a message
 * and a status where they are noticed.
 */
#include "cli/mode_journal.h"

#include <QTemporaryFile>
#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "cli/journal_output.h"
#include "cli/option_scan.h"
#include "cli/status.h"
#include "cli/utf8.h"
#include "journal/journal.h"
#include "journal/server.h"
#include "model/texts.h"
#include "sheet/messages.h"

namespace strivola::cli {

// This text is kept in step by hand with Parse, which accepts the commands and options, and with
// Athlete, whose kExitNotFound appears here as code 5. A new option has to be added in both
// places.
std::string_view JournalUsageText()
{
    return model::Tr(
        "Cli",
        "Журнал спортсменов:\n"
        "  strivola-calc journal [--db ПУТЬ] import ФАЙЛ|-          CSV в журнал, всё или "
        "ничего\n"
        "  strivola-calc journal [--db ПУТЬ] export [--csv|--json]  весь журнал\n"
        "  strivola-calc journal [--db ПУТЬ] athlete ИМЯ [--sex men|women] [--birth-year ГОД]\n"
        "                [--csv|--json]\n"
        "  strivola-calc journal [--db ПУТЬ] rank [--from ДАТА] [--to ДАТА] [--sex men|women]\n"
        "                [--group ГРУППА] [--csv|--json]\n"
        "\n"
        "CSV (RFC 4180, UTF-8, строка заголовка): столбцы athlete, sex, date, event, result\n"
        "и по желанию birth_year, group, note, athlete_note в любом порядке. sex: men|women\n"
        "(м|ж); date: ГГГГ-ММ-ДД или ДД.ММ.ГГГГ; event: m1..m20, w1..w16, название вида\n"
        "по-русски или по-английски в любом регистре (длина, long jump, 100 m) или\n"
        "дистанция в метрах (1500, 21097,5, d21097.5). Строка с пустыми date, event и\n"
        "result — спортсмен без результатов: добавляется, если его нет; так же export\n"
        "пишет спортсменов без результатов. Другие год рождения, группа или примечание\n"
        "у записанного спортсмена или результата не меняют записанных: такие строки\n"
        "считаются в итоге. По умолчанию журнал — journal.sqlite в ~/.local/share/strivola/.\n"
        "\n"
        "athlete: тёзок различают --sex и --birth-year; спортсмена нет — код 5.\n"
        "\n"
        "Журнал на сервере PostgreSQL: --db postgresql://ПОЛЬЗОВАТЕЛЬ@СЕРВЕР:ПОРТ/БАЗА\n"
        "(или postgresql:///БАЗА?host=/run/postgresql для сокета). Пароль — из PGPASSWORD\n"
        "или ~/.pgpass: пароль в адресе на командной строке видят все пользователи машины\n"
        "(ps, /proc). Журнал создаётся при первом обращении. Команда, которой сервер\n"
        "не ответил за 50 с, прерывается (другой срок в секундах —\n"
        "в STRIVOLA_ANSWER_TIMEOUT).\n");
}

std::optional<std::vector<std::string>> JournalArguments(const std::vector<std::string>& args)
{
    // The plain form needs no change. The size check also covers an empty command line, where
    // args[1] does not exist.
    if (args.size() > 1 && args[1] == "journal")
        return args;
    // "--lang en journal ..." or "--lang=en journal ...": the language is in
    // force already, and the journal checks its value as its own.
    const std::size_t journalAt = args.size() > 1 && args[1].starts_with("--lang=") ? 2 : 3;
    // The size test comes first because journalAt is 3 even for a line with no options. For
    // "strivola-calc --lang en" there are 3 words, 3 > 3 fails, and the line is left to the
    // ordinary calculator.
    if (args.size() > journalAt && args[journalAt] == "journal" &&
        SplitOption(args[1]).name == "--lang") {
        // Moves the language option behind "journal", so that args[1] is "journal" as RunJournal
        // expects and Parse, which starts at index 2, meets the option. {strivola-calc, --lang,
        // en, journal, rank} has journalAt 3 and becomes {strivola-calc, journal, --lang, en,
        // rank}.
        std::vector<std::string> journal = {args[0], args[journalAt]};
        // Takes the words before "journal": one for "--lang=en", two for "--lang en".
        journal.insert(journal.end(), args.begin() + 1,
                       args.begin() + static_cast<std::ptrdiff_t>(journalAt));
        journal.insert(journal.end(), args.begin() + static_cast<std::ptrdiff_t>(journalAt) + 1,
                       args.end());
        return journal;
    }
    return std::nullopt;
}

namespace {

// The parsed command line. An optional left empty means the option was not given, which is what
// Parse relies on when it refuses options that do not belong to the command.
struct JournalArgs {
    enum class Command { None, Import, Export, Athlete, Rank, Help };
    Command command = Command::None;
    // Empty means no --db was given, and RunJournal then takes the default location; Parse refuses
    // an explicitly empty path, so the two cases cannot be confused.
    std::string db;
    std::string operand;  // the file of import, the name of athlete
    std::optional<model::Sex> sex;
    std::optional<int> birthYear;
    std::optional<sheet::JournalDate> from, to;
    // An empty text is kept as a value of its own, distinct from no --group at all.
    std::optional<std::string> group;
    JournalFormat format = JournalFormat::Text;
    // Needed because format starts as Text: it tells a chosen format from the default, both to
    // refuse --csv with --json and to refuse either for import.
    bool formatGiven = false;
    // The import's input is standard input or a pipe: read whole before the
    // journal's lock is taken.
    bool spool = false;
};

// An error text, or empty.
std::string Parse(const std::vector<std::string>& args, JournalArgs& a)
{
    using C = JournalArgs::Command;
    // Collects the words that are not options: the command first, then its operand. Options may
    // stand before, between or after them, so the command is known only once the loop is done.
    std::vector<std::string> words;
    for (std::size_t i = 2; i < args.size(); ++i) {
        // Whatever follows "--" is a plain word, so an athlete's name or a file name may begin
        // with a dash.
        if (args[i] == "--") {
            words.insert(words.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                         args.end());
            break;
        }
        const OptionWord option = SplitOption(args[i]);
        const std::string& w = option.name;
        // Fetches the option's value from "--name=value" or from the next word, returning an error
        // text or nothing. In the second form it advances i, so the loop does not read the value
        // again as a word. The next word is taken whatever it looks like: "--db --csv" makes
        // "--csv" the path.
        const auto value = [&](std::string& into) -> std::string {
            if (option.value) {
                into = *option.value;
                return {};
            }
            if (i + 1 >= args.size())
                return model::Arg(model::Tr("Cli", "у %1 нет значения"), w);
            into = args[++i];
            return {};
        };
        const bool flag = w == "--help" || w == "-h" || w == "--csv" || w == "--json";
        // Without this check "--csv=x" would pass as "--csv" and its value would be dropped
        // silently.
        if (flag && option.value)
            return TakesNoValue(w);
        std::string v;
        // Help ends the parsing at once: the words after it are not checked and no command is
        // required, but a mistake before it is still reported.
        if (w == "--help" || w == "-h") {
            a.command = C::Help;
            return {};
        }
        if (w == "--db") {
            if (auto why = value(a.db); !why.empty())
                return why;
            if (a.db.empty())
                return std::string(model::Tr("Cli", "путь --db пуст"));
        } else if (w == "--sex") {
            if (auto why = value(v); !why.empty())
                return why;
            // The reader gives an empty result for a word it does not know. The word is quoted
            // back through ValidUtf8, since command line bytes need not be valid UTF-8.
            a.sex = sheet::ReadSex(v);
            if (!a.sex)
                return model::Arg(model::Tr("Cli", "--sex: men или women, а не «%1»"),
                                  ValidUtf8(v));
        } else if (w == "--birth-year") {
            if (auto why = value(v); !why.empty())
                return why;
            a.birthYear = sheet::ReadBirthYear(v);
            if (!a.birthYear)
                return model::Arg(model::Tr("Cli", "--birth-year: год от 1800 до 9999, а не «%1»"),
                                  ValidUtf8(v));
        } else if (w == "--from" || w == "--to") {
            if (auto why = value(v); !why.empty())
                return why;
            const auto d = sheet::ReadDate(v);
            if (!d)
                return model::Args(
                    model::Tr("Cli", "%1: дата ГГГГ-ММ-ДД или ДД.ММ.ГГГГ, а не «%2»"),
                    {w, ValidUtf8(v)});
            (w == "--from" ? a.from : a.to) = d;
        } else if (w == "--lang") {
            // Chosen before the arguments are read; only its value is checked here.
            if (auto why = value(v); !why.empty())
                return why;
            if (v != "ru" && v != "en")
                return model::Arg(model::Tr("Cli", "--lang принимает ru или en: %1"), ValidUtf8(v));
        } else if (w == "--group") {
            if (auto why = value(v); !why.empty())
                return why;
            a.group = v;
        } else if (w == "--csv" || w == "--json") {
            const JournalFormat f = w == "--csv" ? JournalFormat::Csv : JournalFormat::Json;
            // Repeating the same format is accepted; only two different ones conflict. For options
            // with a value a repeat replaces the earlier one.
            if (a.formatGiven && a.format != f)
                return std::string(model::Tr("Cli", "укажите только один из --csv и --json"));
            a.format = f;
            a.formatGiven = true;
        } else if (w.size() > 1 && w[0] == '-' && w != "-") {
            // A lone "-" is not an option: it falls through to the words, where import takes it as
            // standard input.
            return model::Arg(model::Tr("Cli", "неизвестный параметр журнала: %1"),
                              ValidUtf8(args[i]));
        } else {
            words.push_back(args[i]);
        }
    }
    if (words.empty())
        return std::string(
            model::Tr("Cli", "укажите, что сделать с журналом: import, export, athlete или rank"));
    const std::string& cmd = words[0];
    // Import and athlete take exactly one operand, export and rank none. The count below includes
    // the command itself, so "athlete Анна Иванова" gives 3 words against the 2 expected and is
    // refused; a name with a space has to be quoted.
    const std::size_t operands = cmd == "import" || cmd == "athlete" ? 1 : 0;
    if (cmd == "import")
        a.command = C::Import;
    else if (cmd == "export")
        a.command = C::Export;
    else if (cmd == "athlete")
        a.command = C::Athlete;
    else if (cmd == "rank")
        a.command = C::Rank;
    else
        return model::Arg(model::Tr("Cli", "неизвестная команда журнала: %1"), ValidUtf8(cmd));
    // With no operands expected, a wrong count means at least two words, as an empty list was
    // refused above; words[1] therefore exists for the message.
    if (words.size() != operands + 1)
        return operands == 0
                   ? model::Args(model::Tr("Cli", "%1: лишнее «%2»"), {cmd, ValidUtf8(words[1])})
                   : model::Arg(a.command == C::Import
                                    ? model::Tr("Cli", "%1: укажите один ФАЙЛ или -")
                                    : model::Tr("Cli", "%1: укажите одно ИМЯ"),
                                cmd);
    if (operands)
        a.operand = words[1];
    const bool rank = a.command == C::Rank;
    // These checks wait until the command is known, because "--group" may come before "rank" on
    // the line. An option the command would ignore is an error, so that nobody takes an unfiltered
    // answer for a filtered one.
    if (!rank && (a.from || a.to || a.group))
        return std::string(model::Tr("Cli", "--from, --to и --group — только для rank"));
    if (a.sex && a.command != C::Athlete && !rank)
        return std::string(model::Tr("Cli", "--sex — только для athlete и rank"));
    if (a.birthYear && a.command != C::Athlete)
        return std::string(model::Tr("Cli", "--birth-year — только для athlete"));
    if (a.command == C::Import && a.formatGiven)
        return std::string(model::Tr("Cli", "import не принимает --csv и --json"));
    return {};
}

// "strivola-calc: журнал PATH: reason", a server's password masked
// Whether a server's location holds a password (one the parser would take).
bool HoldsPassword(const std::string& location)
{
    // Parsing is the only way to learn about a password here, and a malformed location throws.
    // That is answered with false, so the warning is skipped and the opening of the journal
    // reports the fault once.
    try {
        return !journal::ParseServerLocation(location).password.empty();
    } catch (const journal::Error&) {
        return false;  // refused with its reason when opened
    }
}

// Returns the status along with printing the message, so that a caller can return the call itself.
// The location goes through ShownLocation first, never straight from the command line to err.
int OpenFailure(std::ostream& err, const std::string& path, const std::string& reason)
{
    Complain(err) << model::Args(model::Tr("Cli", "журнал %1: %2"),
                                 {ValidUtf8(journal::ShownLocation(path)), reason})
                  << '\n';
    return kExitIo;
}

// Standard input, or a FILE that is a pipe or a terminal, read whole into
// a temporary file: the import reads its input twice, once to check it and
// once under the journal's lock to store it, and a slow writer at the other
// end would keep every other program from changing the journal meanwhile. False (and why, on err)
// when the input or the temporary file fails.
bool Spool(ByteSource& in, QTemporaryFile& spool, std::ostream& err)
{
    if (!spool.open()) {
        Complain(err) << model::Arg(model::Tr("Cli", "ошибка записи: %1"),
                                    spool.errorString().toStdString())
                      << '\n';
        return false;
    }
    std::vector<char> buffer(1 << 16);
    for (;;) {
        // Read gives the number of bytes, 0 at the end of the input and a negative number on
        // failure. It may return less than a full buffer, as pipes do, so only 0 ends the loop.
        const std::ptrdiff_t n = in.Read(buffer.data(), buffer.size());
        if (n == 0)
            break;
        if (n < 0) {
            Complain(err) << model::Arg(model::Tr("Cli", "ошибка чтения: %1"), in.Failure())
                          << '\n';
            return false;
        }
        // A short write counts as a failure too: a cut copy could otherwise be imported as if it
        // were the whole input.
        if (spool.write(buffer.data(), n) != n) {
            Complain(err) << model::Arg(model::Tr("Cli", "ошибка записи: %1"),
                                        spool.errorString().toStdString())
                          << '\n';
            return false;
        }
    }
    // The copy is read afterwards through its file descriptor, past Qt's own buffer. Without the
    // flush its last bytes could be missing, and without the seek reading would begin at its end.
    return spool.flush() && spool.seek(0);
}

// Stores the rows of one CSV input. The journal pulls bytes through the first callback and starts
// over through the second, so the source has to be rewindable; that is why a pipe is spooled
// first. A read failure is looked at before the row problems, and each outcome without an import
// ends with the same closing line.
int Import(journal::Journal& j, const JournalArgs& a, ByteSource& input, ByteSink& out,
           std::ostream& err)
{
    // Declared before the source that reads its descriptor, and alive until the function returns:
    // QTemporaryFile removes its file when destroyed.
    QTemporaryFile spooled;
    if (a.spool && !Spool(input, spooled, err)) {
        Complain(err) << model::Tr("Cli", "ничего не импортировано") << '\n';
        return kExitIo;
    }
    // The descriptor is -1 when nothing was spooled; the line below then picks input and this
    // source is not read.
    FdSource whole(a.spool ? spooled.handle() : -1);
    ByteSource& source = a.spool ? static_cast<ByteSource&>(whole) : input;
    // Both are files here, read again from their start rather than copied.
    const journal::ImportReport report =
        j.Import([&](char* buffer, std::size_t size) { return source.Read(buffer, size); },
                 [&] { return source.Rewind(); });
    if (!report.readFailure.empty()) {
        Complain(err) << model::Arg(model::Tr("Cli", "ошибка чтения: %1"), source.Failure())
                      << '\n';
        Complain(err) << model::Tr("Cli", "ничего не импортировано") << '\n';
        return kExitIo;
    }
    if (!report.imported) {
        const std::string where = a.operand == "-"
                                      ? std::string(model::Tr("Cli", "стандартный ввод"))
                                      : ValidUtf8(a.operand);
        for (const sheet::RowProblem& p : report.problems) {
            Complain(err) << model::Args(model::Tr("Cli", "%1, строка %2"),
                                         {where, std::to_string(p.line)});
            if (!p.field.empty())
                err << ", " << p.field;
            // A message may quote the file's own bytes (an unknown column).
            err << ": " << ValidUtf8(p.message) << '\n';
        }
        // The report may list fewer problems than it counted. With problemCount 250 and 100
        // listed, the line says 150 more.
        if (report.problemCount > static_cast<std::int64_t>(report.problems.size()))
            Complain(err) << model::Arg(
                                 model::Tr("Cli", "и ещё строк с ошибками: %1"),
                                 std::to_string(report.problemCount -
                                                static_cast<std::int64_t>(report.problems.size())))
                          << '\n';
        Complain(err) << model::Tr("Cli", "ничего не импортировано") << '\n';
        // The first listed problem decides the exit status, whatever follows it. This rests on a
        // refused import listing at least one problem.
        return static_cast<int>(report.problems.front().status);
    }
    // The counts go to standard output as the command's result, while problems go to err. The part
    // about kept details is added only when there were some.
    const std::string text =
        model::Args(model::Tr("Cli",
                              "импортировано результатов: %1, пропущено повторов: %2, "
                              "новых спортсменов: %3"),
                    {std::to_string(report.added), std::to_string(report.skipped),
                     std::to_string(report.athletesAdded)}) +
        (report.keptDetails > 0 ? "; " + model::Arg(journal::Said(journal::kKeptDetailsMessage),
                                                    std::to_string(report.keptDetails))
                                : std::string()) +
        "\n";
    return WriteOrReport(out, text, err) ? kExitDone : kExitIo;
}

// Shows one athlete, and only when the name and the given options leave exactly one. None gives
// kExitNotFound; several give kExitUsage, since a further option can settle it.
int Athlete(const journal::Journal& j, const JournalArgs& a, const std::string& sep, ByteSink& out,
            std::ostream& err)
{
    auto found = j.AthletesNamed(a.operand, a.sex);
    // The sex narrows the search itself, the birth year its result. Of namesakes born in 1990 and
    // 1985, --birth-year 1990 leaves one, and the ambiguity message below is not reached.
    if (a.birthYear)
        std::erase_if(found, [&](const journal::Athlete& x) { return x.birthYear != a.birthYear; });
    if (found.empty()) {
        Complain(err) << model::Arg(model::Tr("Cli", "в журнале нет спортсмена «%1»"),
                                    ValidUtf8(a.operand))
                      << '\n';
        return kExitNotFound;
    }
    if (found.size() > 1) {
        // What tells them apart, so that the next try can name one.
        std::string which;
        // Joined with "; ", as in "муж., 1990; муж., 1985".
        for (const journal::Athlete& x : found)
            which += (which.empty() ? "" : "; ") + AthleteDetails(x);
        Complain(err) << model::Args(model::Tr("Cli",
                                               "в журнале несколько спортсменов «%1» (%2): "
                                               "укажите --sex или --birth-year"),
                                     {ValidUtf8(a.operand), which})
                      << '\n';
        return kExitUsage;
    }
    const journal::Athlete& who = found.front();
    const std::string text =
        AthleteOutput(who, j.Results(who.id), j.Profile(who.id), a.format, sep);
    return WriteOrReport(out, text, err) ? kExitDone : kExitIo;
}

// Output passed on, remembering whether any of it went out: a journal that
// fails to read after that is said to have been written out in part.
class CountingSink : public ByteSink {
public:
    explicit CountingSink(ByteSink& out) : out_(out) {}
    bool Write(std::string_view bytes) override
    {
        // Set before the write and whether or not it succeeds, since a failing write may already
        // have let some bytes out. An empty piece does not count as output.
        written_ = written_ || !bytes.empty();
        return out_.Write(bytes);
    }
    // Passed through, so that messages give the reason of the sink underneath.
    std::string Failure() const override { return out_.Failure(); }
    bool Written() const { return written_; }

private:
    ByteSink& out_;
    bool written_ = false;
};

// The input file of an import, opened before the journal so that a missing
// one leaves no journal made for it.
class InputFile {
public:
    ~InputFile()
    {
        // The descriptor belongs to this object and is closed on every return from RunJournal; -1
        // means that nothing was opened.
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool Open(const std::string& path)
    {
        // On failure errno holds the reason, which the caller prints. To be called once per
        // object, as fd_ is the one descriptor the destructor closes.
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        return fd_ >= 0;
    }
    int Fd() const { return fd_; }

private:
    int fd_ = -1;
};

// The status of output written a piece at a time, which stopped at the
// first piece the sink refused.
int Streamed(bool written, const ByteSink& out, std::ostream& err)
{
    // The output has already been produced when this is called, as it is made while the arguments
    // are evaluated. False means the sink refused a piece, so the reason is asked of the sink, not
    // of the journal.
    if (written)
        return kExitDone;
    Complain(err) << sheet::WriteErrorMessage(out.Failure()) << '\n';
    return kExitIo;
}

int Dispatch(journal::Journal& j, const JournalArgs& a, const std::string& sep, ByteSource& in,
             ByteSink& out, std::ostream& err)
{
    using C = JournalArgs::Command;
    // Hands each piece to the sink and returns its answer, which lets the producers stop at the
    // first refusal.
    const auto put = [&](std::string_view s) { return out.Write(s); };
    switch (a.command) {
        case C::Import:
            return Import(j, a, in, out, err);
        case C::Athlete:
            return Athlete(j, a, sep, out, err);
        case C::Rank:
            return Streamed(RankOutput(j, {a.from, a.to, a.sex, a.group}, a.format, sep, put), out,
                            err);
        case C::Export:
            // Only --json changes the form of an export. Text, the default, and Csv both give CSV,
            // so a plain "export" writes what import can read.
            return Streamed(
                a.format == JournalFormat::Json ? ExportJson(j, sep, put) : j.ExportCsv(put, sep),
                out, err);
        // None and Help do not get this far: Parse refuses a line without a command, and
        // RunJournal answers Help before it opens anything.
        default:
            return kExitUsage;
    }
}

}  // namespace

// The order of the steps matters: arguments, then help, then the import's file, and only then the
// journal. A typing mistake, a request for help or a missing file therefore ends the run before
// any journal is touched.
int RunJournal(const std::vector<std::string>& args, const std::string& localeSeparator,
               ByteSource& in, ByteSink& out, std::ostream& err)
{
    // Every fault of the journal is reported here, once, in the program's
    // words; what Qt's database drivers would print besides only muddles it.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    JournalArgs a;
    if (const std::string why = Parse(args, a); !why.empty()) {
        Complain(err) << why << '\n';
        Complain(err) << model::Tr("Cli", "Справка: strivola-calc journal --help") << '\n';
        return kExitUsage;
    }
    if (a.command == JournalArgs::Command::Help)
        return WriteOrReport(out, JournalUsageText(), err) ? kExitDone : kExitIo;
    const bool import = a.command == JournalArgs::Command::Import;
    InputFile input;
    if (import && a.operand != "-" && !input.Open(a.operand)) {
        Complain(err) << ValidUtf8(a.operand) << ": " << std::strerror(errno) << '\n';
        return kExitIo;
    }
    FdSource file(input.Fd());
    ByteSource& source = input.Fd() >= 0 ? static_cast<ByteSource&>(file) : in;
    struct stat st {};
    // Only a FILE that is a regular file is read directly. Input from "-" is spooled even when the
    // shell redirected it from a file, because input.Fd() is then -1; a named pipe opens but fails
    // S_ISREG; a failed fstat also leads to spooling.
    a.spool = import && !(input.Fd() >= 0 && ::fstat(input.Fd(), &st) == 0 && S_ISREG(st.st_mode));
    // This and path stand outside the try block because the handler needs both: one to name the
    // journal, the other to tell whether output had begun.
    CountingSink counted(out);
    std::string path = a.db;
    try {
        if (path.empty())
            path = journal::Journal::DefaultLocation();
        // Only an import writes to a file. (On a server the journal is
        // made on first use.)
        journal::OpenOptions options;
        // With a file, athlete, rank and export open it read-only. With a server the flag stays
        // off even for them, as the first use may have to create the journal there.
        options.readOnly = !import && !journal::IsServerLocation(path);
        // An unset variable or one that is not a number reads as 0, and a value of 0 or below
        // leaves the default in place. "30" gives 30000 milliseconds.
        if (const int seconds = qEnvironmentVariableIntValue("STRIVOLA_ANSWER_TIMEOUT");
            seconds > 0)
            options.answerMilliseconds = seconds * 1000;
        if (journal::IsServerLocation(path) && HoldsPassword(path))
            Complain(err) << model::Tr("Cli",
                                       "пароль в адресе на командной строке видят все "
                                       "пользователи этой машины (ps): задайте его в "
                                       "PGPASSWORD или ~/.pgpass")
                          << '\n';
        journal::Journal j = journal::Journal::Open(path, options);
        for (const std::string& w : j.Warnings())
            Complain(err) << model::Args(model::Tr("Cli", "журнал %1: %2"),
                                         {ValidUtf8(j.Location()), ValidUtf8(w)})
                          << '\n';
        // Storage this user cannot write is no news to a reader; a newer schema is.
        if (!j.ReadOnlyReason().empty() && (import || !j.OnlyChangesRefused())) {
            // An import cannot go on without writing and ends here with the reason. The reading
            // commands only print it and carry on.
            if (a.command == JournalArgs::Command::Import)
                return OpenFailure(err, path, j.ReadOnlyReason());
            Complain(err) << model::Args(model::Tr("Cli", "журнал %1: %2"),
                                         {ValidUtf8(j.Location()), j.ReadOnlyReason()})
                          << '\n';
        }
        return Dispatch(j, a, localeSeparator, source, counted, err);
    } catch (const journal::Error& e) {
        // Catches errors from the opening as well as from the command itself, so a journal that
        // fails halfway through an export also ends with kExitIo. The second message appears only
        // if some output had been sent, to warn that what the reader holds is cut short.
        const int status = OpenFailure(err, path, e.what());
        if (counted.Written())
            Complain(err) << model::Tr("Cli", "вывод неполон: журнал прочитан не до конца") << '\n';
        return status;
    }
}

}  // namespace strivola::cli

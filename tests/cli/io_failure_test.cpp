#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// strivola-calc against a world that fails: a full disk, a closed standard
// output, a reader that went away, a directory for standard input, huge lines.
namespace {

// Real descriptors are never negative, so this cannot be mistaken for one.
constexpr int kClosed = -1;

struct RawRun {
    int status = -1;  // the exit status, or -1 when a signal ended the run
    std::string err;
    // The peak resident size, which Linux reports in KiB.
    long maxRssKiB = 0;
};

// Runs strivola-calc with the given descriptors as its standard input and
// output (kClosed: none at all) and SIGPIPE ignored, as a shell script that
// traps it would.
// quarantine: false lets a sanitizer build hand freed memory straight back,
// so that its peak memory is the program's and not the sanitizer's.
// locale: the locale variables the run has, and nothing else of this process's.
RawRun Spawn(const std::vector<std::string>& args, int in, int out, bool quarantine = true,
             const std::vector<std::string>& locale = {"LC_ALL=C.UTF-8"})
{
    std::vector<std::string> all = {STRIVOLA_CALC};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = locale;
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        const char* value = std::getenv(name);
        std::string entry = std::string(name) + "=" + (value ? value : "");
        if (!quarantine && std::string_view(name) == "ASAN_OPTIONS")
            entry += ":quarantine_size_mb=0";
        env.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int errPipe[2];
    EXPECT_EQ(pipe2(errPipe, O_CLOEXEC), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        std::signal(SIGPIPE, SIG_IGN);
        if (in == kClosed) {
            close(0);
        } else {
            dup2(in, 0);
        }
        if (out == kClosed) {
            close(1);
        } else {
            dup2(out, 1);
        }
        dup2(errPipe[1], 2);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(errPipe[1]);
    RawRun r;
    char buf[4096];
    for (ssize_t n; (n = read(errPipe[0], buf, sizeof buf)) > 0;)
        r.err.append(buf, static_cast<std::size_t>(n));
    close(errPipe[0]);
    int wstatus = 0;
    rusage usage{};
    EXPECT_EQ(wait4(pid, &wstatus, 0, &usage), pid);
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    r.maxRssKiB = usage.ru_maxrss;
    return r;
}

struct SystemReason {
    std::string text;
    bool generated = false;  // the locale is the one in the tests' folder of locales
};

// What the system says for error in ru_RU.UTF-8: the system's locale of that
// name, else the one in locales, else nothing. Asked in a child process, so
// that loading a locale (which glibc keeps to the end) stays out of this one.
std::optional<SystemReason> SystemReasonInRussian(int error, const char* locales)
{
    int pipeFds[2];
    EXPECT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        locale_t russian = newlocale(LC_ALL_MASK, "ru_RU.UTF-8", locale_t(0));
        char where = 'S';
        if (!russian && locales && *locales) {
            setenv("LOCPATH", locales, 1);
            russian = newlocale(LC_ALL_MASK, "ru_RU.UTF-8", locale_t(0));
            where = 'G';
        }
        if (!russian)
            _exit(1);
        const std::string said = where + std::string(strerror_l(error, russian));
        const bool whole =
            write(pipeFds[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
        _exit(whole ? 0 : 1);
    }
    close(pipeFds[1]);
    std::string said;
    char buf[1024];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;)
        said.append(buf, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || said.empty())
        return std::nullopt;
    return SystemReason{said.substr(1), said[0] == 'G'};
}

// Holds a temporary directory and the descriptors opened for a test. Descriptors from InputFile
// and Open belong to the fixture, so a test must not close them itself.
class IoFailure : public ::testing::Test {
protected:
    // A piece of an input file: its text, or that many digits "1".
    struct Piece {
        std::string text;
        std::size_t ones = 0;
    };
    // A file of the pieces, opened for reading. Runs of digits are written
    // a little at a time, so that this process never holds a huge input (a
    // child's peak memory counts its parent's at the fork).
    int InputFile(const std::vector<Piece>& pieces)
    {
        // A running number as the name keeps several inputs of one test apart.
        const QString path = dir_.filePath(QString::number(files_++));
        const int fd = open(path.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        EXPECT_GE(fd, 0);
        const std::string ones(1 << 16, '1');
        for (const Piece& p : pieces) {
            Put(fd, p.text);
            // Writes blocks of 64 KiB and then the remainder: 1048577 digits become 16 full blocks
            // and one single byte.
            for (std::size_t left = p.ones; left > 0;) {
                const std::size_t n = std::min(left, ones.size());
                Put(fd, std::string_view(ones).substr(0, n));
                left -= n;
            }
        }
        // The child inherits the file offset with the descriptor. Without the rewind it would
        // start at the end and find no input.
        lseek(fd, 0, SEEK_SET);
        fds_.push_back(fd);
        return fd;
    }
    int InputFile(const std::string& bytes) { return InputFile({Piece{bytes}}); }
    static void Put(int fd, std::string_view bytes)
    {
        // write may take fewer bytes than offered, so the rest is offered again until nothing is
        // left.
        while (!bytes.empty()) {
            const ssize_t n = write(fd, bytes.data(), bytes.size());
            ASSERT_GT(n, 0);
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    int Open(const char* path, int flags)
    {
        const int fd = open(path, flags);
        EXPECT_GE(fd, 0) << path;
        fds_.push_back(fd);
        return fd;
    }
    void TearDown() override
    {
        for (int fd : fds_)
            close(fd);
    }
    QTemporaryDir dir_;

private:
    std::vector<int> fds_;
    int files_ = 0;
};

// Every kind of output, and a batch.
const std::vector<std::vector<std::string>> kOutputs = {
    {"--men", "1", "10,00"},
    {"--men", "1", "10,00", "--json"},
    {"--help"},
    {"--version"},
    {"--list-events", "--json"},
    {"forecast", "--first", "2006", "--last", "2014"},
    {"--women", "3", "--batch"},
    {"table", "--men", "1", "--from", "10,00", "--to", "10,50", "--step", "0,10"},
    {"table", "--men", "1", "--from", "10,00", "--to", "10,50", "--step", "0,10", "--csv"},
    {"--men", "1", "10,00", "--tsv"},
};

TEST_F(IoFailure, AFullDisk)
{
    for (const auto& args : kOutputs) {
        // /dev/full opens normally but refuses writes with ENOSPC. Each run gets a fresh input
        // file, since a child may have moved the offset of the last one. Comparing the whole error
        // text also rules out a second message.
        const RawRun r = Spawn(args, InputFile("50,00\n49,00\n"), Open("/dev/full", O_WRONLY));
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_EQ(r.err, "strivola-calc: ошибка записи: No space left on device\n") << args[0];
    }
}

// The system's reason in a Russian locale is Russian, in Cyrillic: the
// character set follows the locale as the language of messages does.
TEST_F(IoFailure, AFullDiskSaysWhyInTheUsersLocale)
{
    // The locale is the system's, or else the one the tests generate
    // (STRIVOLA_TEST_LOCPATH), which the program is then pointed to.
    std::vector<std::string> env = {"LANG=ru_RU.UTF-8"};
    const char* generated = std::getenv("STRIVOLA_TEST_LOCPATH");
    const std::optional<SystemReason> said = SystemReasonInRussian(ENOSPC, generated);
    if (!said)
        GTEST_SKIP() << "no ru_RU.UTF-8 locale: neither the system's nor one generated with "
                        "localedef (Debian package locales)";
    if (said->generated) {
        env.push_back(std::string("LOCPATH=") + generated);
        // glibc keeps its copy of LOCPATH's list for the life of the process and
        // never frees it, which the leak checker would report as the program's.
        env.push_back("LSAN_OPTIONS=print_suppressions=0:suppressions=" STRIVOLA_LSAN_LOCPATH);
    }
    const std::string& reason = said->text;
    if (std::all_of(reason.begin(), reason.end(), [](unsigned char c) { return c < 0x80; }))
        GTEST_SKIP() << "the system's messages are not translated into Russian here (Debian "
                        "package libc-l10n): "
                     << reason;
    for (const auto& args : {std::vector<std::string>{"--men", "1", "10,00"},
                             std::vector<std::string>{"--men", "1", "--batch"}}) {
        const RawRun r = Spawn(args, InputFile("10,00\n"), Open("/dev/full", O_WRONLY), true, env);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "strivola-calc: ошибка записи: " + reason + "\n");
    }
    // The numbers keep the program's own notation, whatever the locale's.
    int written[2];
    ASSERT_EQ(pipe2(written, O_CLOEXEC), 0);
    const RawRun ok =
        Spawn({"--men", "1", "10,00", "--json"}, InputFile(""), written[1], true, env);
    close(written[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(written[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<std::size_t>(n));
    close(written[0]);
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_NE(out.find("\"levels\":{\"men\":103.068"), std::string::npos) << out;
}

TEST_F(IoFailure, AClosedStandardOutput)
{
    for (const auto& args : kOutputs) {
        const RawRun r = Spawn(args, InputFile("50,00\n"), kClosed);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_EQ(r.err, "strivola-calc: ошибка записи: Bad file descriptor\n") << args[0];
    }
}

TEST_F(IoFailure, APipeWithNoReader)
{
    // 100000 bytes of input, so that the batch still has plenty to read when its output fails.
    std::string many;
    for (int i = 0; i < 20000; ++i)
        many += "10,5\n";
    for (const auto& args : kOutputs) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // Closed before the program starts, so the very first write fails, whatever the timing.
        close(fds[0]);
        const RawRun r = Spawn(args, InputFile(many), fds[1]);
        close(fds[1]);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_EQ(r.err, "strivola-calc: ошибка записи: Broken pipe\n") << args[0];
    }
}

TEST_F(IoFailure, ADirectoryAsStandardInput)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const int dir = Open(dir_.path().toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
    const RawRun r = Spawn({"--men", "1", "--batch"}, dir, fds[1]);
    // The test's own write end has to be closed before the read below, which would otherwise wait
    // forever instead of returning 0.
    close(fds[1]);
    char buf[16];
    EXPECT_EQ(read(fds[0], buf, sizeof buf), 0);  // nothing was answered
    close(fds[0]);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "strivola-calc: ошибка чтения: Is a directory\n");

    // No input at all is a read error too, not an empty batch.
    const RawRun none = Spawn({"--men", "1", "--batch"}, kClosed, Open("/dev/null", O_WRONLY));
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "strivola-calc: ошибка чтения: Bad file descriptor\n");
}

TEST_F(IoFailure, LinesLongerThanAMebibyteAreRefusedInFlatMemory)
{
    // Runs a batch and returns its output split into lines. The output goes to a file because
    // Spawn drains only standard error, and a full output pipe would block the child. The path is
    // reused, so O_TRUNC removes the previous answer.
    auto answer = [&](const std::vector<Piece>& input, RawRun& run) {
        const QString path = dir_.filePath("out");
        const int out = open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        run = Spawn({"--men", "1", "--batch"}, InputFile(input), out, false);
        close(out);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().split('\n');
    };
    RawRun small;
    // One digit more than 1 MiB, the shortest line that is refused. This run is also the baseline
    // for the memory checks below.
    const auto lines = answer({{"", (1 << 20) + 1}, {"\n10,00\n"}}, small);
    EXPECT_EQ(small.status, 3);
    // Two answers and the empty piece after the final newline.
    ASSERT_EQ(lines.size(), 3);
    const QJsonObject refused = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(refused["error"].toString(), "format");
    EXPECT_EQ(refused["message"].toString(), "Строка длиннее 1 МиБ");
    EXPECT_EQ(refused["line"].toInt(), 1);
    EXPECT_TRUE(refused["input"].toString().startsWith("1111"));
    // The line after the refused one is answered as usual, so reading resumes right after the
    // newline.
    EXPECT_EQ(QJsonDocument::fromJson(lines[1]).object()["input"].toObject()["text"].toString(),
              "10,00");

    RawRun huge;
    const auto hugeLines = answer({{"", std::size_t{96} << 20}, {"\n10,00\n"}}, huge);
    EXPECT_EQ(huge.status, 3);
    ASSERT_EQ(hugeLines.size(), 3);
    EXPECT_EQ(QJsonDocument::fromJson(hugeLines[0]).object()["error"].toString(), "format");
    // 96 MiB through the reader cost no more than a few MiB beyond one.
    EXPECT_LT(huge.maxRssKiB, small.maxRssKiB + 16 * 1024);

    // Nor do many long lines, each at another place of the thousand lines
    // that are answered together.
    std::vector<Piece> spread;
    std::string bad;
    for (int i = 0; i < 1023; ++i)
        bad += "x\n";
    // Each round adds 1024 lines: c short ones, a line of 1.5 MiB, then the other 1023 - c short
    // ones. An "x" line has two bytes, hence the cut at 2 * c. The long line thus moves one place
    // further each round. Keeping all 48 would take 72 MiB, well over the 16 MiB allowed.
    for (std::size_t c = 0; c < 48; ++c) {
        spread.push_back({bad.substr(0, 2 * c), std::size_t{3} << 19});
        Piece rest{"\n"};
        rest.text += bad.substr(2 * c);
        spread.push_back(rest);
    }
    spread.push_back({"10,00\n"});
    RawRun many;
    const auto manyLines = answer(spread, many);
    EXPECT_EQ(many.status, 3);
    // 48 rounds of 1024 lines, the last valid line, and the empty piece after the final newline.
    ASSERT_EQ(manyLines.size(), 48 * 1024 + 2);
    // The long line of round 47 has 47 × 1024 + 47 = 48175 lines before it. That is its index
    // here, and its line number, counted from 1, is 48176.
    const QJsonObject long47 = QJsonDocument::fromJson(manyLines[47 * 1024 + 47]).object();
    EXPECT_EQ(long47["message"].toString(), "Строка длиннее 1 МиБ");
    EXPECT_EQ(long47["line"].toInt(), 47 * 1024 + 48);
    EXPECT_LT(many.maxRssKiB, small.maxRssKiB + 16 * 1024);
}

bool ValidUtf8(const QByteArray& bytes)
{
    // The error flag is set while decoding, so the text must be built before hasError is asked.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    return !decoder.hasError() && !text.isNull();
}

TEST_F(IoFailure, EveryJsonOutputIsValidUtf8)
{
    struct Case {
        std::vector<std::string> args;
        std::string input;
    };
    // The lines before the last each break UTF-8 differently: bytes that never occur in it, an
    // overlong form, an encoded surrogate, a sequence cut short and a lone continuation byte.
    const std::string ugly = "\xFF\xFE\n\xC0\xAF\n10,\xED\xA0\x80\n\xE2\x82\n\x80\n1,8\n";
    // Most cases use a decimal separator outside ASCII, which itself takes several bytes in the
    // output. One batch input ends without a newline.
    for (const Case& c : {
             Case{{"--women", "13", "--batch", "--decimal-separator", "·"}, ugly},
             Case{{"--men", "13", "--batch", "--decimal-separator", "٫"}, "8٫52\n" + ugly},
             Case{{"--distance", "1609.344", "--batch"}, ugly + "4.00,00"},
             Case{{"--women", "13", "--json", "--decimal-separator", "·", "1·80"}, ""},
             Case{{"forecast", "--json", "--decimal-separator", "٫"}, ""},
             Case{{"--list-events", "--json"}, ""},
             Case{{"table", "--men", "13", "--from", "8·00", "--to", "8·50", "--step", "0·10",
                   "--json", "--decimal-separator", "·"},
                  ""},
         }) {
        const QString path = dir_.filePath("json");
        const int out = open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const RawRun r = Spawn(c.args, InputFile(c.input), out);
        close(out);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Refused lines may give another nonzero status; only 1, the status of a failed read or
        // write, is ruled out.
        EXPECT_NE(r.status, 1) << r.err;
        EXPECT_FALSE(bytes.isEmpty()) << c.args[0];
        EXPECT_TRUE(ValidUtf8(bytes)) << c.args[0];
        // A batch writes one document per line; the others write one document.
        const bool batch = std::find(c.args.begin(), c.args.end(), "--batch") != c.args.end();
        for (const QByteArray& line : batch ? bytes.split('\n') : QList<QByteArray>{bytes}) {
            if (line.isEmpty())
                continue;
            QJsonParseError error;
            QJsonDocument::fromJson(line, &error);
            EXPECT_EQ(error.error, QJsonParseError::NoError) << line.left(80).toStdString();
        }
        if (batch) {
            // Bad input bytes must come back as the replacement character, neither copied raw nor
            // silently dropped.
            EXPECT_TRUE(QString::fromUtf8(bytes).contains(QChar(0xFFFD)));
        }
    }
}

}  // namespace

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <ostream>
#include <string>

// Runs the built window program as a terminal would, with no display at all: help and
// version must answer without one, and everything else reaches the window system only
// through the toolkit's -platform option.
namespace {

struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// The platform Qt is told to use, if any; there is no display either way, unless
// a Wayland display is named.
// Standard output goes to outTo when it is named ("closed": none is open);
// display is the X display named.
Outcome Strivola(const QStringList& args, const QString& platform = {}, const QString& wayland = {},
                 const QString& outTo = {}, const QString& display = {})
{
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE"})
        env.remove(name);
    if (!platform.isEmpty())
        env.insert("QT_QPA_PLATFORM", platform);
    if (!wayland.isEmpty())
        env.insert("WAYLAND_DISPLAY", wayland);
    if (!display.isEmpty())
        env.insert("DISPLAY", display);
    env.insert("LC_ALL", "C.UTF-8");
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    // A language the user chose before must not reach these runs.
    env.insert("XDG_CONFIG_HOME", runtime.path());
    QProcess p;
    p.setProcessEnvironment(env);
    if (outTo == QLatin1String("closed"))
        p.start("/bin/sh", QStringList{"-c", "exec \"$0\" \"$@\" >&-", STRIVOLA_BIN} + args);
    else {
        if (!outTo.isEmpty())
            p.setStandardOutputFile(outTo);
        p.start(STRIVOLA_BIN, args);
    }
    EXPECT_TRUE(p.waitForStarted());
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

const QString kVersion = QString("strivola %1\n").arg(STRIVOLA_VERSION);
// No X server listens there.
const QString kNoSuchDisplay = ":64999";

struct Case {
    const char* name = "";
    QStringList args = {};
    QString platform = {};  // QT_QPA_PLATFORM
    QString wayland = {};   // WAYLAND_DISPLAY
    QString outTo = {};     // where standard output goes, if not to the test
    QString display = {};   // DISPLAY
    int status = 0;         // -1: ended by a signal
    QString out = {};       // the whole of standard output, unless null
    QStringList outHas = {};
    QStringList errHas = {};
    QStringList errHasNot = {};
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class StartExecutable : public ::testing::TestWithParam<Case> {};

TEST_P(StartExecutable, Answers)
{
    const Case& c = GetParam();
    const Outcome r = Strivola(c.args, c.platform, c.wayland, c.outTo, c.display);
    ASSERT_EQ(r.status, c.status) << r.err.toStdString();
    if (!c.out.isNull()) {
        EXPECT_EQ(r.out.toStdString(), c.out.toStdString());
    }
    for (const QString& s : c.outHas) {
        EXPECT_TRUE(r.out.contains(s)) << s.toStdString() << " not in:\n" << r.out.toStdString();
    }
    for (const QString& s : c.errHas) {
        EXPECT_TRUE(r.err.contains(s)) << s.toStdString() << " not in:\n" << r.err.toStdString();
    }
    for (const QString& s : c.errHasNot) {
        EXPECT_FALSE(r.err.contains(s)) << s.toStdString() << " in:\n" << r.err.toStdString();
    }
    if (c.status == 0) {
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartExecutable,
    ::testing::Values(
        Case{.name = "Help",
             .args = {"--help"},
             .status = 0,
             .outHas = {"Использование:", "-h, --help", "-v, --version", "-platform"}},
        Case{.name = "ShortHelp", .args = {"-h"}, .status = 0, .outHas = {"Вывод справки"}},
        Case{.name = "Version", .args = {"--version"}, .status = 0, .out = kVersion},
        Case{.name = "ShortVersion", .args = {"-v"}, .status = 0, .out = kVersion},
        Case{.name = "VersionAfterToolkitOptions",
             .args = {"-platform", "offscreen", "-reverse", "--version"},
             .status = 0,
             .out = kVersion},
        // An answer that cannot be written is a failure, said on standard error.
        Case{.name = "VersionOnAFullDisk",
             .args = {"--version"},
             .outTo = "/dev/full",
             .status = 1,
             .errHas = {"strivola: ошибка записи: нет места на диске"}},
        Case{.name = "HelpOnAFullDisk",
             .args = {"--help"},
             .outTo = "/dev/full",
             .status = 1,
             .errHas = {"strivola: ошибка записи: нет места на диске"}},
        Case{.name = "HelpOnAFullDiskInEnglish",
             .args = {"--lang", "en", "-h"},
             .outTo = "/dev/full",
             .status = 1,
             .errHas = {"strivola: write error: no space left on the disk"},
             .errHasNot = {"ошибка"}},
        // A closed standard output is named in words, not by the system's number.
        Case{.name = "VersionToAClosedOutput",
             .args = {"--version"},
             .outTo = "closed",
             .status = 1,
             .errHas = {"strivola: ошибка записи: вывод закрыт или не принимает запись"},
             .errHasNot = {"системная ошибка"}},
        Case{.name = "HelpToAClosedOutputInEnglish",
             .args = {"--lang", "en", "--help"},
             .outTo = "closed",
             .status = 1,
             .errHas = {"strivola: write error: the output is closed or takes no writing"},
             .errHasNot = {"system error", "ошибка"}},
        Case{.name = "HelpToAClosedOutput",
             .args = {"--help"},
             .outTo = "closed",
             .status = 1,
             .errHas = {"strivola: ошибка записи: вывод закрыт или не принимает запись"}},
        Case{.name = "UnknownOption",
             .args = {"-platform", "offscreen", "--bogus"},
             .status = 2,
             .out = "",
             .errHas = {"strivola: ", "«--bogus»", "strivola --help"},
             .errHasNot = {"platform"}},
        // A usage error needs no display: none is opened to find it.
        Case{.name = "UnknownOptionWithoutADisplay",
             .args = {"--bogus"},
             .status = 2,
             .out = "",
             .errHas = {"strivola: ", "«--bogus»", "strivola --help"},
             .errHasNot = {"xcb", "platform", "Aborted"}},
        Case{.name = "UnknownOptionOnXcbWithoutADisplay",
             .args = {"--bogus"},
             .platform = "xcb",
             .status = 2,
             .out = "",
             .errHas = {"«--bogus»"},
             .errHasNot = {"xcb", "display"}},
        Case{.name = "UnknownOptionAfterToolkitOptionsWithoutADisplay",
             .args = {"-platform", "xcb", "-reverse", "-style=Fusion", "-display", ":99", "-x"},
             .status = 2,
             .out = "",
             .errHas = {"«-x»"},
             .errHasNot = {"xcb", "Fusion", ":99"}},
        Case{.name = "ArgumentWithoutADisplay",
             .args = {"-style", "Fusion", "extra"},
             .platform = "xcb",
             .status = 2,
             .out = "",
             .errHas = {"«extra»"},
             .errHasNot = {"Fusion", "xcb"}},
        Case{.name = "MissingValueWithoutADisplay",
             .args = {"-platformtheme"},
             .status = 2,
             .out = "",
             .errHas = {"«-platformtheme»"}},
        Case{.name = "HelpAfterAnUnknownOptionWithoutADisplay",
             .args = {"--bogus", "--help"},
             .platform = "xcb",
             .status = 0,
             .outHas = {"Использование:"}},
        Case{.name = "Argument",
             .args = {"-platform", "offscreen", "-style", "Fusion", "extra"},
             .status = 2,
             .out = "",
             .errHas = {"«extra»"},
             .errHasNot = {"style", "Fusion"}},
        // With nothing to open a window on, a terminal's user is told why and where
        // to calculate instead, rather than the toolkit's abort.
        Case{.name = "NoDisplay",
             .status = 1,
             .out = "",
             .errHas = {"strivola: нет дисплея", "DISPLAY", "WAYLAND_DISPLAY", "strivola-calc"},
             .errHasNot = {"xcb", "plugin", "einstall"}},
        Case{.name = "NoDisplayOnXcb",
             .platform = "xcb",
             .status = 1,
             .out = "",
             .errHas = {"strivola: нет дисплея"},
             .errHasNot = {"plugin"}},
        Case{.name = "NoDisplayInEnglish",
             .args = {"--lang", "en"},
             .status = 1,
             .out = "",
             .errHas = {"strivola: no display", "strivola-calc"},
             .errHasNot = {"нет"}},
        Case{.name = "HelpWithoutADisplayStillAnswers",
             .args = {"--help"},
             .status = 0,
             .outHas = {"Использование:"}},
        // An X display that cannot be reached is told in the program's words too, and
        // so is one named on the command line.
        Case{.name = "UnreachableDisplay",
             .display = kNoSuchDisplay,
             .status = 1,
             .out = "",
             .errHas = {"strivola: не удаётся подключиться к дисплею «:64999»", "strivola-calc"},
             .errHasNot = {"qt.qpa", "plugin", "einstall"}},
        Case{.name = "UnreachableDisplayInEnglish",
             .args = {"--lang", "en"},
             .display = kNoSuchDisplay,
             .status = 1,
             .out = "",
             .errHas = {"strivola: cannot connect to the display “:64999”", "strivola-calc"},
             .errHasNot = {"qt.qpa", "не "}},
        Case{.name = "UnreachableDisplayOnTheCommandLine",
             .args = {"-display", ":64998"},
             .platform = "xcb",
             .display = kNoSuchDisplay,
             .status = 1,
             .out = "",
             .errHas = {"«:64998»"},
             .errHasNot = {":64999", "qt.qpa"}},
        // A Wayland display, or a platform asked for, is the toolkit's to open or refuse,
        // in its own words, which name the platform; the refusal still ends with status 1
        // rather than the toolkit's abort.
        Case{.name = "WaylandNamedIsLeftToTheToolkit",
             .wayland = "strivola-test-no-such-wayland",
             .status = 1,
             .errHas = {"platform plugin"},
             .errHasNot = {"нет дисплея", "подключиться"}},
        Case{.name = "PlatformAskedIsLeftToTheToolkit",
             .args = {"-platform", "xcb"},
             .status = 1,
             .errHas = {"platform plugin"},
             .errHasNot = {"нет дисплея", "подключиться"}},
        Case{.name = "UnknownPlatformIsLeftToTheToolkit",
             .platform = "strivola-no-such-platform",
             .display = kNoSuchDisplay,
             .status = 1,
             .errHas = {"\"strivola-no-such-platform\"", "Available platform plugins"},
             .errHasNot = {"подключиться"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

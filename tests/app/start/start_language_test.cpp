/*
 * Starts the built program as a child process and checks which language it answers in. A fixture
 * gives each test a temporary directory that serves as the child's configuration home, so runs
 * within one test share remembered settings and separate tests do not. Locale variables are
 * cleared first, then each run adds just those its case names. Help runs are judged by one known
 * sentence per language, and the last tests read or write the settings file directly.
 */
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <ostream>
#include <string>

// The window program's language, as a terminal starts it: from the user's
// languages, from --lang, and from a choice the program remembered.
namespace {

struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

class StartLanguage : public ::testing::Test {
protected:
    // Each entry has the form NAME=value. Entries go in after the removals and the directories, so
    // a test can set any of these names itself.
    QProcessEnvironment Environment(const QStringList& variables) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE",
                                 "LC_ALL", "LC_MESSAGES", "LANG"})
            env.remove(name);
        env.insert("XDG_RUNTIME_DIR", home_.path());
        env.insert("XDG_CONFIG_HOME", home_.path());
        // Only the first '=' splits: "LANG=en_US.UTF-8" gives LANG and en_US.UTF-8, and a further
        // '=' would stay in the value.
        for (const QString& v : variables)
            env.insert(v.section('=', 0, 0), v.section('=', 1));
        return env;
    }

    // Blocks until the program ends, at most 60 seconds, so the arguments must make it finish by
    // itself. A crash is reported as -1, which no expected status equals.
    Outcome Run(const QStringList& args, const QStringList& variables = {}) const
    {
        QProcess p;
        p.setProcessEnvironment(Environment(variables));
        p.start(STRIVOLA_BIN, args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    QString SettingsFile() const { return home_.filePath("strivola/strivola.ini"); }

    QTemporaryDir home_;
};

const char* kRussianHelp = "Равноценные результаты во всех видах лёгкой атлетики";
const char* kEnglishHelp = "Equivalent performances in every track-and-field event";

struct Case {
    std::string name;
    QStringList args;
    QStringList variables;
    bool english;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class HelpLanguage : public StartLanguage, public ::testing::WithParamInterface<Case> {};

TEST_P(HelpLanguage, Follows)
{
    const Outcome r = Run(GetParam().args, GetParam().variables);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Checked both ways, so help that holds both sentences, or neither, fails.
    EXPECT_EQ(r.out.contains(kEnglishHelp), GetParam().english) << r.out.toStdString();
    EXPECT_EQ(r.out.contains(kRussianHelp), !GetParam().english) << r.out.toStdString();
    // The toolkit's own lines speak the same language.
    EXPECT_EQ(r.out.contains("Displays version information."), GetParam().english)
        << r.out.toStdString();
}

// Russian is the fallback: German alone gives it. In "de:en" the unsupported de is passed over for
// en, while "de_DE:fr" offers nothing usable and LANG decides.
INSTANTIATE_TEST_SUITE_P(
    Choices, HelpLanguage,
    ::testing::Values(
        Case{"NoLocale", {"--help"}, {}, false},
        Case{"CLocale", {"--help"}, {"LC_ALL=C.UTF-8"}, false},
        Case{"English", {"--help"}, {"LANG=en_US.UTF-8"}, true},
        Case{"German", {"--help"}, {"LANG=de_DE.UTF-8"}, false},
        Case{"GermanThenEnglish", {"--help"}, {"LANGUAGE=de:en", "LANG=de_DE.UTF-8"}, true},
        Case{"UnknownListThenEnglish", {"--help"}, {"LANGUAGE=de_DE:fr", "LANG=en_US.UTF-8"}, true},
        Case{"OptionOverEnglish", {"--lang", "ru", "--help"}, {"LANG=en_US.UTF-8"}, false},
        Case{"OptionOverRussian", {"--lang=en", "--help"}, {"LANG=ru_RU.UTF-8"}, true},
        Case{"OptionListed", {"--lang", "en", "--help"}, {}, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(StartLanguage, UnknownLanguageIsRefusedInTheUsersOwn)
{
    const Outcome ru = Run({"--lang", "de"}, {"LANG=ru_RU.UTF-8"});
    EXPECT_EQ(ru.status, 2);
    EXPECT_TRUE(ru.err.startsWith("strivola: --lang: ожидается ru или en, а не «de»\nПодробнее:"))
        << ru.err.toStdString();
    const Outcome en = Run({"--lang", "de"}, {"LANG=en_US.UTF-8"});
    EXPECT_EQ(en.status, 2);
    EXPECT_TRUE(en.err.startsWith("strivola: --lang: expected ru or en, not \"de\"\nMore:"))
        << en.err.toStdString();
}

// An explicit choice is written to the settings when the window opens, and
// the next runs follow it whatever the system's language.
TEST_F(StartLanguage, ExplicitChoiceIsRemembered)
{
    // Not started through Run, which would wait for an exit: this window stays open until killed.
    QProcess window;
    window.setProcessEnvironment(Environment({"QT_QPA_PLATFORM=offscreen", "LANG=ru_RU.UTF-8"}));
    window.start(STRIVOLA_BIN, {"--lang", "en"});
    ASSERT_TRUE(window.waitForStarted());
    QString written;
    // The moment of writing is unknown, so the file is polled up to 200 times, 50 ms apart, about
    // 10 seconds in all.
    for (int i = 0; i < 200 && written.isEmpty(); ++i) {
        QThread::msleep(50);
        written =
            QSettings(SettingsFile(), QSettings::IniFormat).value("program/language").toString();
    }
    window.kill();
    window.waitForFinished();
    EXPECT_EQ(written, "en");
    EXPECT_TRUE(Run({"--help"}, {"LANG=ru_RU.UTF-8"}).out.contains(kEnglishHelp));
    // The option still wins over the remembered choice, without a window it is not written.
    EXPECT_TRUE(Run({"--lang", "ru", "--help"}).out.contains(kRussianHelp));
    EXPECT_EQ(QSettings(SettingsFile(), QSettings::IniFormat).value("program/language").toString(),
              "en");
}

TEST_F(StartLanguage, DamagedChoiceFallsBackToTheSystem)
{
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    settings.setValue("program/language", "klingon");
    // Puts the value on disk before the child processes read it, as this object is still alive
    // then.
    settings.sync();
    EXPECT_TRUE(Run({"--help"}, {"LANG=ru_RU.UTF-8"}).out.contains(kRussianHelp));
    EXPECT_TRUE(Run({"--help"}, {"LANG=en_US.UTF-8"}).out.contains(kEnglishHelp));
}

}  // namespace

/*
 * Starts the built strivola-calc as a child process and checks what language its texts are in,
 * while exit statuses, JSON keys, machine values and number notation stay put. InEnvironment
 * controls the locale variables, for the tests where the user's environment decides; the other
 * tests go through Calc and name the language with --lang. Two tables of cases drive the
 * parameterized suites, one for how a language is chosen and one for pairs of texts. The plain
 * tests after them cover option errors, JSON, column widths and the journal. Journal tests that
 * import do so into a database in a fresh temporary directory, so no run sees the rows of another
 * language.
 */
#include <QJsonArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "calc_process.h"

// strivola-calc in the user's language: English or Russian texts, the same
// machine fields and the same notation in both.
namespace strivola::cli::testing {
namespace {

// Runs the built program with no locale variables but those given.
CalcRun InEnvironment(const QStringList& args, const QStringList& variables)
{
    // The rest of the environment is kept, so the program still finds whatever else it needs
    // there. The five locale names go first, or the machine's own settings would decide cases such
    // as NoLocale.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANG"})
        env.remove(name);
    // The split is at the first "=": "LC_ALL=en_GB.UTF-8" gives the name LC_ALL and the value
    // en_GB.UTF-8, and a value with a further "=" would stay whole.
    for (const QString& v : variables)
        env.insert(v.section('=', 0, 0), v.section('=', 1));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(STRIVOLA_CALC, args);
    // False on a timeout of 60 seconds or a failed start. EXPECT rather than ASSERT, since a fatal
    // assertion can't be used in a function that returns a value.
    EXPECT_TRUE(p.waitForFinished(60000));
    // A crash becomes -1, which no test expects, so it can't pass for an ordinary exit code.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// One environment and the language it must lead to; english = false means Russian, not merely "not
// English". The name becomes part of the test's name, so it must be unique in the suite and made
// of letters and digits.
struct ChoiceCase {
    std::string name;
    QStringList variables;
    QStringList options;  // before --list-events
    bool english;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of ChoiceCase.
// Without it a failure would show the bytes of the struct instead of the case's name.
void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << c.name;
}

class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoice, FollowsTheUserThenTheOption)
{
    // The event list serves as the probe: it needs no result to work on, and its names differ
    // between the languages.
    const ChoiceCase& c = GetParam();
    const CalcRun run = InEnvironment(c.options + QStringList{"--list-events"}, c.variables);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QString out = QString::fromUtf8(run.out);
    // Both names are checked each time, so a list that mixed the languages, or held neither, fails
    // too.
    EXPECT_EQ(out.contains("Long jump"), c.english) << out.toStdString();
    EXPECT_EQ(out.contains("Длина"), !c.english) << out.toStdString();
}

// The cases fix the order of precedence: --lang beats the environment, and LANGUAGE, LC_ALL and
// LC_MESSAGES each beat LANG. LANGUAGE is a list whose unknown entries are skipped: "de:en" gives
// English, while "de_DE:fr" has nothing usable and leaves the choice to LANG. No locale, C, POSIX
// and a lone German locale all end in Russian.
INSTANTIATE_TEST_SUITE_P(
    Environments, LanguageChoice,
    ::testing::Values(
        ChoiceCase{"NoLocale", {}, {}, false}, ChoiceCase{"C", {"LANG=C"}, {}, false},
        ChoiceCase{"Posix", {"LC_ALL=POSIX"}, {}, false},
        ChoiceCase{"CUtf8", {"LANG=C.UTF-8"}, {}, false},
        ChoiceCase{"Russian", {"LANG=ru_RU.UTF-8"}, {}, false},
        ChoiceCase{"English", {"LANG=en_US.UTF-8"}, {}, true},
        ChoiceCase{"GermanAlone", {"LANG=de_DE.UTF-8"}, {}, false},
        ChoiceCase{"LcAllOverLang", {"LANG=ru_RU.UTF-8", "LC_ALL=en_GB.UTF-8"}, {}, true},
        ChoiceCase{"LcMessagesOverLang", {"LANG=ru_RU.UTF-8", "LC_MESSAGES=en_US.UTF-8"}, {}, true},
        ChoiceCase{"LanguageListFirstKnown", {"LANG=de_DE.UTF-8", "LANGUAGE=de:en"}, {}, true},
        ChoiceCase{"LanguageListRussianFirst", {"LANG=en_US.UTF-8", "LANGUAGE=ru:en"}, {}, false},
        ChoiceCase{"LanguageListUnknownThenEnglishLocale",
                   {"LANGUAGE=de_DE:fr", "LANG=en_US.UTF-8"},
                   {},
                   true},
        ChoiceCase{"OptionOverEnglish", {"LANG=en_US.UTF-8"}, {"--lang", "ru"}, false},
        ChoiceCase{"OptionOverRussian", {"LANG=ru_RU.UTF-8"}, {"--lang=en"}, true}),
    [](const auto& info) { return info.param.name; });

// One command line, run once in each language. The status is shared, as it must not depend on the
// language. Neither text may occur in the other language's output, so a piece common to both would
// fail the test.
struct TextCase {
    std::string name;
    QStringList args;
    int status;
    const char* russian;  // a piece of what is printed (stdout, else stderr)
    const char* english;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class Texts : public ::testing::TestWithParam<TextCase> {};

TEST_P(Texts, SayTheSameInBoth)
{
    const TextCase& c = GetParam();
    for (const bool english : {false, true}) {
        // The language goes in front of the case's own arguments, so it is also set before a
        // command such as table, forecast or journal.
        const CalcRun run = Calc(QStringList{"--lang", english ? "en" : "ru"} + c.args);
        EXPECT_EQ(run.status, c.status) << english;
        // Answers and refusals are searched alike, so a case needn't say which stream its text is
        // on.
        const QString said = QString::fromUtf8(run.out + run.err);
        const QString wanted = QString::fromUtf8(english ? c.english : c.russian);
        EXPECT_TRUE(said.contains(wanted)) << said.toStdString();
        // Nothing of the other language slips through.
        const QString other = QString::fromUtf8(english ? c.russian : c.english);
        // Only the counterpart of this case's text is looked for, not every word of the other
        // language.
        EXPECT_FALSE(said.contains(other)) << said.toStdString();
    }
}

// The statuses tell the outcomes apart: 0 for an answer, 2 for a command line that is refused, 3
// for a result that can't be read ("abc") and 4 for one that is read but out of range (16 for
// men's event 1).
INSTANTIATE_TEST_SUITE_P(
    Cases, Texts,
    ::testing::Values(
        TextCase{"Help", {"--help"}, 0, "Использование:", "Usage:"},
        TextCase{"HelpNamesLang",
                 {"--help"},
                 0,
                 "--lang ru|en             язык",
                 "--lang ru|en             the language"},
        TextCase{"Answer", {"--men", "1", "10,00"}, 0, "Мужчины, уровень", "Men, level"},
        TextCase{"AnswerDistances",
                 {"--men", "1", "10,00"},
                 0,
                 "Дистанции, по уровню мужчин",
                 "Distances, at the men's level"},
        TextCase{"Steeplechase", {"--men", "12", "8.00,00"}, 0, "3000 м с/п", "3000m steeplechase"},
        TextCase{"BadFormat",
                 {"--men", "1", "abc"},
                 3,
                 "Неправильный формат числа!",
                 "Invalid number format!"},
        TextCase{"OutOfRange",
                 {"--men", "1", "16"},
                 4,
                 "Результат вне области расчёта: ",
                 "Result outside the calculation range: "},
        TextCase{"UnknownOption",
                 {"--bogus"},
                 2,
                 "неизвестный параметр: --bogus",
                 "unknown option: --bogus"},
        TextCase{"UsageHint",
                 {"--bogus"},
                 2,
                 "Справка: strivola-calc --help",
                 "Help: strivola-calc --help"},
        TextCase{"Forbidden",
                 {"--men", "1", "10", "--first", "2000"},
                 2,
                 "параметр --first не применяется к расчёту эквивалентов",
                 "option --first does not apply to an equivalence"},
        TextCase{
            "TableHeading",
            {"table", "--men", "1", "--from", "10", "--to", "10", "--step", "1", "--events", "m1"},
            0,
            "Ввод: 100 м (муж.)",
            "Input: 100m (men)"},
        TextCase{"TableStep",
                 {"table", "--men", "1", "--from", "10", "--to", "11", "--step", "0"},
                 2,
                 "Шаг должен быть больше нуля",
                 "The step must be greater than zero"},
        TextCase{"PaceUnits", {"--men", "5", "4.00,00", "--pace"}, 0, "2.40,00 /км", "2.40,00 /km"},
        TextCase{"Delimited",
                 {"--men", "1", "10,00", "--csv"},
                 0,
                 "Группа,№,Вид,Результат",
                 "Group,No.,Event,Result"},
        TextCase{"Forecast",
                 {"forecast", "--first", "2006", "--last", "2006"},
                 0,
                 "  Молот",
                 "  Hammer throw"},
        TextCase{"JournalHelp",
                 {"journal", "--help"},
                 0,
                 "Журнал спортсменов:",
                 "The athletes' journal:"},
        TextCase{"JournalCommand",
                 {"journal", "bogus"},
                 2,
                 "неизвестная команда журнала: bogus",
                 "unknown journal command: bogus"},
        TextCase{"EventKind", {"--list-events"}, 0, "метры", "metres"}),
    [](const auto& info) { return info.param.name; });

// A language the program does not speak is refused in the user's own, and
// so is a second choice, as any option given twice.
TEST(LanguageOption, RefusedInTheUsersLanguage)
{
    // "de" can't choose the language of its own refusal, so LANG has to.
    const CalcRun ru = InEnvironment({"--lang", "de", "--list-events"}, {"LANG=ru_RU.UTF-8"});
    EXPECT_EQ(ru.status, 2);
    EXPECT_TRUE(
        ru.err.startsWith("strivola-calc: --lang принимает ru или en: de\nstrivola-calc: Справка:"))
        << ru.err.toStdString();
    const CalcRun en = InEnvironment({"--lang", "de", "--list-events"}, {"LANG=en_US.UTF-8"});
    EXPECT_EQ(en.status, 2);
    EXPECT_TRUE(en.err.startsWith("strivola-calc: --lang takes ru or en: de\nstrivola-calc: Help:"))
        << en.err.toStdString();
    // The same value twice is still refused. No locale variable is set, which alone would mean
    // Russian (see NoLocale), so the English message shows that the first --lang already holds
    // when the second is refused.
    const CalcRun twice = InEnvironment({"--lang", "en", "--lang", "en", "--list-events"}, {});
    EXPECT_EQ(twice.status, 2);
    EXPECT_TRUE(twice.err.contains("option --lang given twice")) << twice.err.toStdString();
}

// Scripts read the same keys and machine values whatever the language; the
// human fields follow it, and the notation does not.
TEST(LanguageJson, KeysStayNamesFollow)
{
    const QJsonObject ru = Object(Calc({"--lang", "ru", "--women", "9", "2:20.00", "--json"}).out);
    const QJsonObject en = Object(Calc({"--lang", "en", "--women", "9", "2:20.00", "--json"}).out);
    // Compares the names at the top level only; the objects inside the men and women arrays are
    // compared in the loop below.
    EXPECT_EQ(ru.keys(), en.keys());
    EXPECT_EQ(ru["input"].toObject()["name"].toString(), "Марафон");
    EXPECT_EQ(en["input"].toObject()["name"].toString(), "Marathon");
    // The array counts from 0 and the events from 1, so index 12 is men's event 13.
    EXPECT_EQ(en["men"].toArray()[12].toObject()["name"].toString(), "Long jump");
    for (const char* sex : {"men", "women"}) {
        const QJsonArray a = ru[sex].toArray();
        const QJsonArray b = en[sex].toArray();
        ASSERT_EQ(a.size(), b.size());
        for (qsizetype i = 0; i < a.size(); ++i) {
            QJsonObject x = a[i].toObject();
            QJsonObject y = b[i].toObject();
            // x and y are copies, so the arrays stay as they were. With the name gone the rest is
            // compared whole, and any other field that began to follow the language would fail
            // here.
            x.remove("name");
            y.remove("name");
            EXPECT_EQ(x, y) << sex << i;  // the texts too: "2:20.00", "1.42,47", "8,52"
        }
    }
}

TEST(LanguageJson, RefusalKeepsItsMachineFields)
{
    // Two inputs, each refused for a different reason: "abc" can't be read, 16 is out of range.
    // The batch goes on after the first, so both get a line.
    const CalcRun run = Calc({"--lang", "en", "--men", "1", "--batch"}, "abc\n16\n");
    // Without trimmed() the last newline would yield a third, empty element.
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    const QJsonObject format = Object(lines[0]);
    const QJsonObject range = Object(lines[1]);
    EXPECT_EQ(format["error"].toString(), "format");
    EXPECT_EQ(format["message"].toString(), "Invalid number format!");
    EXPECT_EQ(range["error"].toString(), "range");
    EXPECT_TRUE(range["message"].toString().startsWith("Result outside the calculation range: "));
    // Lines are counted from 1, refused ones included.
    EXPECT_EQ(range["line"].toInt(), 2);
}

TEST(LanguageJson, EventListNamesFollowKindsStay)
{
    const QJsonObject en = Object(Calc({"--lang", "en", "--list-events", "--json"}).out);
    const QJsonArray men = en["men"].toArray();
    // Fatal, as the checks below rely on indexes 11 and 12.
    ASSERT_EQ(men.size(), 20);
    EXPECT_EQ(men[11].toObject()["name"].toString(), "3000m steeplechase");
    // The kind is a fixed word for scripts, unlike the "metres" or "метры" that the plain list
    // prints for people.
    EXPECT_EQ(men[11].toObject()["kind"].toString(), "time");
    EXPECT_EQ(men[12].toObject()["kind"].toString(), "mark");
}

// The English names are longer than the Russian ones; the text columns widen
// to the longest rather than run into the results.
TEST(LanguageText, ColumnsHoldTheLongestName)
{
    const QString out = QString::fromUtf8(Calc({"--lang", "en", "--men", "1", "10,00"}).out);
    const QStringList lines = out.split('\n');
    qsizetype end = -1;
    // Taken by value, because the mark is cut out of the line below.
    for (QString line : lines) {
        // Up to two spaces, a number of one or two digits, two spaces, then the name. Headings and
        // blank lines don't match and are left out of the comparison.
        static const QRegularExpression row("^ {0,2}\\d{1,2}  \\S");  // "  1  100m ..."
        if (row.match(line).hasMatch()) {
            line.remove("  ◀");  // the typed row's mark
            // The first row sets the width that each later row must have; -1 means no row has been
            // seen yet.
            if (end < 0)
                end = line.size();
            EXPECT_EQ(line.size(), end) << line.toStdString();
        }
    }
    // Had no line matched the pattern, the loop would have compared nothing and passed; this
    // catches it.
    EXPECT_GT(end, 0);
    EXPECT_TRUE(out.contains("3000m steeplechase  ")) << out.toStdString();
}

// A refused row of an import says why in the user's language: the messages
// the journal shares with the main window included.
TEST(JournalLanguage, AnImportsRefusalsFollowTheLanguage)
{
    // The result goes into the CSV as it stands. "16,00" carries its own quotes because its
    // decimal comma would otherwise split it into two fields.
    const struct {
        const char* result;
        const char* russian;
        const char* english;
    } rows[] = {
        {"abc", "Неправильный формат числа!", "Invalid number format!"},
        {"\"16,00\"", "Результат вне области расчёта", "Result outside the calculation range"},
    };
    for (const auto& row : rows) {
        for (const bool english : {false, true}) {
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QByteArray csv =
                QByteArray("athlete,sex,date,event,result\nJohn,men,2025-05-01,m1,") + row.result +
                "\n";
            // "-" makes the import read standard input, which is the csv given as Calc's second
            // argument. The refused rows are reported on standard error.
            const CalcRun run = Calc({"--lang", english ? "en" : "ru", "journal", "--db",
                                      dir.filePath("j.sqlite"), "import", "-"},
                                     csv);
            const QString said = QString::fromUtf8(run.err);
            EXPECT_TRUE(said.contains(QString::fromUtf8(english ? row.english : row.russian)))
                << said.toStdString();
            EXPECT_FALSE(said.contains(QString::fromUtf8(english ? row.russian : row.english)))
                << said.toStdString();
        }
    }
}

// A refused event names its column once, in either language; the names
// themselves are read in either language whatever the user's.
TEST(JournalLanguage, AnEventsRefusalNamesTheColumnOnceAndNamesAreReadInBoth)
{
    for (const bool english : {false, true}) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString db = dir.filePath("j.sqlite");
        // m99 lies beyond the m1..m20 that the refusal lists.
        const CalcRun bad =
            Calc({"--lang", english ? "en" : "ru", "journal", "--db", db, "import", "-"},
                 "athlete,sex,date,event,result\nJohn,men,2025-05-01,m99,1\n");
        const QString said = QString::fromUtf8(bad.err);
        // The column goes by its header word, event, in both languages, so the expected text is
        // the same.
        EXPECT_TRUE(said.contains(english ? ", event: m1..m20, " : ", event: m1..m20, "))
            << said.toStdString();
        EXPECT_FALSE(said.contains(english ? "event: event" : "event: вид")) << said.toStdString();
        // The import goes to the database of the refused one, which must still be usable. One file
        // holds an English and a Russian name, and both have to be read under either --lang.
        const CalcRun good =
            Calc({"--lang", english ? "en" : "ru", "journal", "--db", db, "import", "-"},
                 "athlete,sex,date,event,result\nJohn,men,2025-05-01,Long jump,\"7,80\"\n"
                 "John,men,2025-05-02,Длина,\"7,81\"\n");
        EXPECT_EQ(good.status, 0) << good.err.toStdString();
    }
}

// The language before the journal's command, in either form, and the journal's
// options after it in either form: the journal answers in that language.
TEST(Language, BeforeTheJournalInEitherForm)
{
    // The result "abc" is there to be refused: the refusal is the text whose language is checked,
    // and it brings status 3.
    const QByteArray csv = "athlete,sex,date,event,result\nJohn,men,2025-05-01,m1,abc\n";
    for (const bool english : {false, true}) {
        const QString code = english ? "en" : "ru";
        for (const QStringList& lang :
             {QStringList{"--lang", code}, QStringList{"--lang=" + code}}) {
            // Two languages, two forms of --lang and two forms of --db make eight runs, each with
            // a database of its own.
            for (const bool joined : {false, true}) {
                QTemporaryDir dir;
                ASSERT_TRUE(dir.isValid());
                const QString db = dir.filePath("j.sqlite");
                const QStringList journal =
                    joined ? QStringList{"journal", "--db=" + db, "import", "-"}
                           : QStringList{"journal", "--db", db, "import", "-"};
                const CalcRun run = Calc(lang + journal, csv);
                const QString said = QString::fromUtf8(run.err);
                EXPECT_EQ(run.status, 3) << said.toStdString();
                EXPECT_TRUE(said.contains(english ? "Invalid number format!"
                                                  : "Неправильный формат числа!"))
                    << said.toStdString();
            }
        }
    }
    // Its value is checked as anywhere else.
    const CalcRun wrong = Calc({"--lang=de", "journal", "export"});
    // The joined form gets the status and the words that RefusedInTheUsersLanguage expects for the
    // separate one.
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(QString::fromUtf8(wrong.err).contains("--lang принимает ru или en: de"))
        << wrong.err.toStdString();
}

}  // namespace
}  // namespace strivola::cli::testing

/*
 * Checks how the interface language is chosen: from an ordered list of language tags, from
 * environment variables combined with the system's list, and from a command line option. The first
 * three tests are driven by tables, where each row carries a name, an input and the expected
 * answer, and the suite's lambda turns the row's name into the test's name. The environment rows
 * go through two functions in turn, UserLanguages building the list and LanguageOf picking from
 * it. The last test needs no table and checks that languages and their codes convert back and
 * forth.
 */
#include "lang/language.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>

namespace {

using strivola::lang::AskedLanguage;
using strivola::lang::Language;
using strivola::lang::LanguageOf;
using strivola::lang::UserLanguages;

struct Case {
    // Becomes part of the test's name, so it must be unique within its suite and hold nothing but
    // letters, digits and underscores, as GoogleTest requires.
    std::string name;
    QStringList languages;
    // Russian is also the answer when no tag is known, as for {"de-DE", "de-Latn-DE", "de"}. The
    // row {"ru", "en"} is the one that shows "ru" itself being recognised, since English would win
    // otherwise.
    Language expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failure would dump the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class LanguageOfTest : public testing::TestWithParam<Case> {};

TEST_P(LanguageOfTest, FirstKnownWins)
{
    EXPECT_EQ(LanguageOf(GetParam().languages), GetParam().expected);
}

// What QLocale::system().uiLanguages() gives for the environments that matter.
INSTANTIATE_TEST_SUITE_P(
    UiLanguages, LanguageOfTest,
    testing::Values(Case{"CLocale", {"C"}, Language::Russian}, Case{"Empty", {}, Language::Russian},
                    Case{"English", {"en-US", "en-Latn-US", "en"}, Language::English},
                    Case{"BritishUnderscore", {"en_GB"}, Language::English},
                    Case{"Russian", {"ru-RU", "ru-Cyrl-RU", "ru"}, Language::Russian},
                    Case{"GermanAlone", {"de-DE", "de-Latn-DE", "de"}, Language::Russian},
                    Case{"GermanThenEnglish", {"de", "de-DE", "en", "en-US"}, Language::English},
                    Case{"EnglishBeforeRussian", {"en", "ru"}, Language::English},
                    Case{"RussianBeforeEnglish", {"ru", "en"}, Language::Russian},
                    Case{"NotAPrefix", {"eng", "en"}, Language::English},
                    Case{"UpperCase", {"EN-us"}, Language::English}),
    [](const auto& info) { return info.param.name; });

struct EnvironmentCase {
    std::string name;
    // A name absent from the map counts as unset, while one mapped to "" is set but empty; the
    // rows expect both to be passed over.
    std::map<std::string, QString> variables;
    QStringList systemLanguages;  // what the toolkit reads off the system
    Language expected;
};

void PrintTo(const EnvironmentCase& c, std::ostream* os)
{
    *os << c.name;
}

class UserLanguagesTest : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(UserLanguagesTest, FirstKnownOfLanguageThenTheLocaleWins)
{
    const EnvironmentCase& c = GetParam();
    // Answers from the row's map instead of the process's environment, so the result doesn't
    // depend on the machine running the test. An unset name gives a null QString.
    const auto environment = [&c](const char* name) {
        const auto it = c.variables.find(name);
        return it == c.variables.end() ? QString() : it->second;
    };
    // The streamed part runs only on failure, when it builds the list again to show which
    // languages were considered.
    EXPECT_EQ(LanguageOf(UserLanguages(environment, c.systemLanguages)), c.expected)
        << UserLanguages(environment, c.systemLanguages).join(' ').toStdString();
}

// In ":de::en_GB:" the empty entries and the unknown "de" are skipped, so en_GB gives English
// before LANG's ru_RU is reached. In UnknownListThenEnglishLocale the system list holds no
// English, so the answer can come only from LANG.
INSTANTIATE_TEST_SUITE_P(
    Environments, UserLanguagesTest,
    testing::Values(
        EnvironmentCase{"Nothing", {}, {"C"}, Language::Russian},
        EnvironmentCase{"English", {{"LANG", "en_US.UTF-8"}}, {}, Language::English},
        EnvironmentCase{"CUtf8", {{"LANG", "C.UTF-8"}}, {}, Language::Russian},
        EnvironmentCase{"UnknownListThenEnglishLocale",
                        {{"LANGUAGE", "de_DE:fr"}, {"LANG", "en_US.UTF-8"}},
                        {"de-DE", "fr"},
                        Language::English},
        EnvironmentCase{"UnknownListThenRussianLocale",
                        {{"LANGUAGE", "de_DE:fr"}, {"LANG", "ru_RU.UTF-8"}},
                        {},
                        Language::Russian},
        EnvironmentCase{"UnknownListAlone", {{"LANGUAGE", "de:fr"}}, {}, Language::Russian},
        EnvironmentCase{"ListBeforeLocale",
                        {{"LANGUAGE", "ru:en"}, {"LANG", "en_US.UTF-8"}},
                        {},
                        Language::Russian},
        EnvironmentCase{"ListWithEmptyEntries",
                        {{"LANGUAGE", ":de::en_GB:"}, {"LANG", "ru_RU.UTF-8"}},
                        {},
                        Language::English},
        EnvironmentCase{
            "EmptyListIsUnset", {{"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}}, {}, Language::English},
        EnvironmentCase{"LcAllOverLang",
                        {{"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}},
                        {},
                        Language::Russian},
        // The locale of messages is the first of them set, as for any program:
        // a LANG behind it is not one of the user's languages.
        EnvironmentCase{"LcAllUnknownHidesLang",
                        {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}},
                        {},
                        Language::Russian},
        EnvironmentCase{"LcMessagesOverLang",
                        {{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "ru_RU.UTF-8"}},
                        {},
                        Language::English},
        EnvironmentCase{
            "CLocaleAfterList", {{"LANGUAGE", "de:fr"}, {"LC_ALL", "C"}}, {}, Language::Russian},
        EnvironmentCase{
            "VariablesOverTheSystemList", {{"LANG", "ru_RU.UTF-8"}}, {"en-GB"}, Language::Russian},
        // Windows sets none of them: its own list of display languages decides.
        EnvironmentCase{"SystemListWithoutVariables", {}, {"en-GB", "ru-RU"}, Language::English}),
    [](const auto& info) { return info.param.name; });

struct AskedCase {
    std::string name;
    QStringList arguments;  // after the program's name
    // Empty when the command line settles nothing: no option, an unknown code, a missing value, or
    // an option placed after "--".
    std::optional<Language> expected;
};

void PrintTo(const AskedCase& c, std::ostream* os)
{
    *os << c.name;
}

class AskedLanguageTest : public testing::TestWithParam<AskedCase> {};

TEST_P(AskedLanguageTest, ReadsTheOption)
{
    // The program's name goes first, as in a real argument list, so a row with no arguments still
    // passes one element.
    EXPECT_EQ(AskedLanguage(QStringList{"prog"} + GetParam().arguments), GetParam().expected);
}

// LastWins mixes both spellings: "--lang ru" is read first, then "--lang=en" replaces it, giving
// English.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, AskedLanguageTest,
    testing::Values(AskedCase{"None", {"--men", "1", "10,00"}, std::nullopt},
                    AskedCase{"Separate", {"--lang", "en"}, Language::English},
                    AskedCase{"Joined", {"--lang=ru"}, Language::Russian},
                    AskedCase{"LastWins", {"--lang", "ru", "--lang=en"}, Language::English},
                    AskedCase{"Unknown", {"--lang", "de"}, std::nullopt},
                    AskedCase{"NoValue", {"--lang"}, std::nullopt},
                    AskedCase{"AfterDoubleDash", {"--", "--lang", "en"}, std::nullopt},
                    AskedCase{"ProgramNameIgnored", {}, std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(LanguageNamed, RoundTripsAndRefuses)
{
    // The list is written by hand, so a new Language value is covered only once it is added here.
    for (const Language l : {Language::Russian, Language::English})
        EXPECT_EQ(strivola::lang::LanguageNamed(strivola::lang::CodeOf(l)), l);
    // Codes must match exactly here, unlike the tags given to LanguageOf, which accepts "EN-us" as
    // English.
    for (const char* bad : {"", "EN", "en-US", "r", "rus"})
        EXPECT_EQ(strivola::lang::LanguageNamed(QString(bad)), std::nullopt) << bad;
}

}  // namespace

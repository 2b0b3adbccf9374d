/*
 * Checks how a language is picked from three inputs: the system's ordered list of interface
 * languages, the program's command line, and a bare code. The first two are tables of named rows,
 * each run through one parameterized test, so a new case is one more row. A list with neither
 * Russian nor English falls back to Russian, while a command line or code that names no known
 * language gives std::nullopt.
 */
#include "lang/language.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using strivola::lang::AskedLanguage;
using strivola::lang::Language;
using strivola::lang::LanguageOf;

struct Case {
    // Becomes the end of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    std::string name;
    QStringList languages;
    Language expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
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

struct AskedCase {
    std::string name;
    QStringList arguments;  // after the program's name
    // std::nullopt covers an absent option, an unknown code, a missing value and an option after
    // "--".
    std::optional<Language> expected;
};

void PrintTo(const AskedCase& c, std::ostream* os)
{
    *os << c.name;
}

class AskedLanguageTest : public testing::TestWithParam<AskedCase> {};

TEST_P(AskedLanguageTest, ReadsTheOption)
{
    // "prog" takes the place of the program's name, which comes first in Qt's argument list; for a
    // row without arguments it is the whole list.
    EXPECT_EQ(AskedLanguage(QStringList{"prog"} + GetParam().arguments), GetParam().expected);
}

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
    for (const Language l : {Language::Russian, Language::English})
        EXPECT_EQ(strivola::lang::LanguageNamed(strivola::lang::CodeOf(l)), l);
    // Codes match exactly here: "EN" and "en-US" are refused, although LanguageOf accepts "EN-us"
    // from the system's list.
    for (const char* bad : {"", "EN", "en-US", "r", "rus"})
        EXPECT_EQ(strivola::lang::LanguageNamed(QString(bad)), std::nullopt) << bad;
}

}  // namespace

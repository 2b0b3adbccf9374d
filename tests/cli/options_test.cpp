/*
 * Checks how ParseArguments turns a command line into options or into a refusal with a reason. The
 * tests call it through Parse, which adds the program name and fixes the default year and
 * separator. An accepted line is judged by the options it yields, a refused one by ok and mostly
 * by a piece of its Russian message. Separators go through ExpectSeparator, which tries each of
 * them in two modes, and ParseMetres is also called directly for its number format and range.
 */
#include "cli/options.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "cli/utf8.h"

namespace {

using namespace strivola::cli;
using strivola::sheet::Grid;

ParsedArguments Parse(std::vector<std::string> args)
{
    // ParseArguments expects the program name first, as in argv. The year 2026 and the comma
    // passed below are the defaults that later checks rely on: a forecast with no options starts
    // in 2026, and a question with no separator option uses ",".
    args.insert(args.begin(), "strivola-calc");
    return ParseArguments(args, 2026, ",");
}

TEST(Options, EquivalenceQuestions)
{
    auto p = Parse({"--men", "5", "3.30,65"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.mode, Mode::Equivalence);
    EXPECT_EQ(p.options.question.grid, Grid::Men);
    EXPECT_EQ(p.options.question.row, 5);
    EXPECT_EQ(p.options.result, "3.30,65");
    // With neither --distance nor --distances given, the list of distances is 1000 m alone.
    EXPECT_EQ(p.options.question.metres, std::vector<double>{1000});
    EXPECT_EQ(p.options.question.decimalSeparator, ",");
    // No --sex is given here, and a men's event leaves menChecked true.
    EXPECT_TRUE(p.options.question.menChecked);

    // The two ways to give a value, "--women=16" and "--sex women", are mixed on purpose, and the
    // result may follow the options.
    p = Parse({"--women=16", "--sex", "women", "--decimal-separator", ".", "--json", "60.00"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.question.grid, Grid::Women);
    EXPECT_EQ(p.options.question.row, 16);
    EXPECT_FALSE(p.options.question.menChecked);
    EXPECT_EQ(p.options.question.decimalSeparator, ".");
    EXPECT_EQ(p.options.format, Format::Json);

    // A negative result is no option, with or without "--" before it;
    // after "--" anything is a result.
    for (const char* negative : {"-10,5", "-,5", "-.5", "-0", "-9"}) {
        // What comes after the minus decides: a digit, a comma or a point makes it a result, while
        // "-x" is refused below as an unknown option. "-.5" passes although the separator here is
        // the comma.
        p = Parse({"--men", "1", negative});
        ASSERT_TRUE(p.ok) << negative << ": " << p.error;
        EXPECT_EQ(p.options.result, negative);
        p = Parse({"--men", "1", "--", negative});
        ASSERT_TRUE(p.ok) << negative << ": " << p.error;
        EXPECT_EQ(p.options.result, negative);
    }
    // The middle dot is neither a comma nor a point, so this result is given after "--". The
    // parser hands it on as typed and does not ask whether it is a number, as "--x" shows next.
    p = Parse({"--men", "1", "--", "-·5"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.result, "-·5");
    p = Parse({"--men", "1", "--", "--x"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.result, "--x");
    // An empty result is a result (the time 0).
    p = Parse({"--men", "1", ""});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.result, "");
}

TEST(Options, DistanceRows)
{
    auto p = Parse({"--distance", "1609.344", "--distances", "1000,5000", "4.00,00"});
    ASSERT_TRUE(p.ok) << p.error;
    const Question& q = p.options.question;
    EXPECT_EQ(q.grid, Grid::Dist);
    // The typed distance goes behind the listed ones, and metres and metreTexts stay in step: the
    // third text is the typed spelling of the third number. Rows count from 1, hence row 3.
    EXPECT_EQ(q.metres, (std::vector<double>{1000, 5000, 1609.344}));
    EXPECT_EQ(q.metreTexts, (std::vector<std::string>{"1000", "5000", "1609.344"}));
    EXPECT_EQ(q.row, 3);  // a distance not in the list is added after it

    // Distances are matched by value and not by spelling: 5000.0 equals the second entry, so the
    // row is 2 and nothing is added to the list.
    p = Parse({"--distance", "5000.0", "--distances", "1000,5000", "14.00,00"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.question.row, 2);  // the listed row is the one typed into
    EXPECT_EQ(p.options.question.metres.size(), 2u);

    // 200 and 100000 are the two ends of the allowed range, and both belong to it.
    p = Parse({"--distance", "200", "--distances", "100000", "20,00"});
    ASSERT_TRUE(p.ok) << p.error;
}

TEST(Options, BatchAndForecastAndLists)
{
    auto p = Parse({"--men", "1", "--batch"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.options.batch);

    p = Parse({"forecast"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.mode, Mode::Forecast);
    EXPECT_EQ(p.options.period.FirstYear, 2026);
    // The default period ends nine years after its first year, 2026 + 9 = 2035, which makes ten
    // years at the default step of 1.
    EXPECT_EQ(p.options.period.LastYear, 2035);
    EXPECT_EQ(p.options.period.YearStep, 1);

    p = Parse({"forecast", "--first", "65530", "--step", "0", "--json"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.period.FirstYear, 65530);
    EXPECT_EQ(p.options.period.LastYear, 65535);  // nine years on, but no year past 65535
    // A step of 0 is accepted and kept as typed; the allowed range is 0 to 255.
    EXPECT_EQ(p.options.period.YearStep, 0);

    p = Parse({"--list-events", "--json"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.mode, Mode::ListEvents);

    EXPECT_EQ(Parse({"-h"}).options.mode, Mode::Help);
    EXPECT_EQ(Parse({"--version"}).options.mode, Mode::Version);
}

// Help and version win over whatever stands beside them before "--", a
// refusal included; help wins over version.
TEST(Options, HelpAndVersionAnywhereBeforeTheEndOfOptions)
{
    struct Case {
        std::vector<std::string> args;
        Mode mode;
    };
    // The word stands before, after or in place of what would be refused. In "--men --help" it is
    // where the value should be and still asks for help instead of being taken as a row; 21 and
    // 1799 are out of range, yet no refusal results.
    for (const Case& c : {
             Case{{"--bogus", "--help"}, Mode::Help},
             Case{{"--help", "--bogus"}, Mode::Help},
             Case{{"--men", "21", "x", "-h"}, Mode::Help},
             Case{{"--men", "--help"}, Mode::Help},
             Case{{"--version", "--help"}, Mode::Help},
             Case{{"--version", "-h"}, Mode::Help},
             Case{{"table", "--version", "--json=1"}, Mode::Version},
             Case{{"--men", "--version"}, Mode::Version},
             Case{{"forecast", "--first", "1799", "--version"}, Mode::Version},
         }) {
        const auto p = Parse(c.args);
        ASSERT_TRUE(p.ok) << c.args.front() << ": " << p.error;
        EXPECT_EQ(p.options.mode, c.mode) << c.args.front();
    }
    // After "--" they are results.
    auto p = Parse({"--men", "1", "--", "--help"});
    ASSERT_TRUE(p.ok) << p.error;
    // The word "--help" is now plain text, so the mode stays that of an ordinary question and the
    // word is kept as the result.
    EXPECT_EQ(p.options.mode, Mode::Equivalence);
    EXPECT_EQ(p.options.result, "--help");
    p = Parse({"--men", "1", "--", "--version"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.result, "--version");
    // Only the words themselves.
    EXPECT_FALSE(Parse({"--help=1"}).ok);
    EXPECT_FALSE(Parse({"--helpx"}).ok);
    // Short options are not joined, so "-hv" is not read as "-h" with something behind it.
    EXPECT_FALSE(Parse({"-hv"}).ok);
}

TEST(Options, Tables)
{
    // The range runs downwards, from 2.00,00 to 1.58,00, while the step is written without a sign.
    // The parser accepts this and keeps all three as text.
    auto p = Parse({"table", "--women", "4", "--from", "2.00,00", "--to", "1.58,00", "--step",
                    "0,50", "--events", "w4,d,m20", "--csv", "--pace", "--sex", "women"});
    ASSERT_TRUE(p.ok) << p.error;
    const Options& o = p.options;
    EXPECT_EQ(o.mode, Mode::Table);
    EXPECT_EQ(o.question.grid, Grid::Women);
    EXPECT_EQ(o.question.row, 4);
    EXPECT_FALSE(o.question.menChecked);
    EXPECT_EQ(o.range.from, "2.00,00");
    EXPECT_EQ(o.range.to, "1.58,00");
    EXPECT_EQ(o.range.step, "0,50");
    // Columns keep the order in which they were typed. "w4" is row 4 of the women's events and
    // "m20" row 20 of the men's; "d" takes no number, so its row is 0.
    EXPECT_EQ(o.columns,
              (std::vector<TableColumn>{{Grid::Women, 4}, {Grid::Dist, 0}, {Grid::Men, 20}}));
    EXPECT_EQ(o.format, Format::Csv);
    EXPECT_TRUE(o.pace);

    p = Parse({"table", "--distance", "1500", "--from", "4.00,00", "--to", "3.50,00", "--step",
               "1,00", "--tsv"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.columns, AllTableColumns());
    // Without --events a table gets all the columns: 20 for men, 16 for women and one for the
    // distance, 37 together.
    EXPECT_EQ(p.options.columns.size(), 37u);
    EXPECT_EQ(p.options.format, Format::Tsv);
    EXPECT_EQ(p.options.question.row, 2);  // after the default 1000 m

    // --tsv and --pace are not for tables alone: an equivalence takes both. A forecast takes
    // --csv, but --pace is refused there.
    EXPECT_EQ(Parse({"--men", "1", "10,00", "--tsv", "--pace"}).options.format, Format::Tsv);
    EXPECT_EQ(Parse({"forecast", "--csv"}).options.format, Format::Csv);
}

struct Refusal {
    std::vector<std::string> args;
    const char* reason;  // a part of the message
};

// These cases have no names and googletest only numbers them, so the printed arguments are what
// tells which one failed.
void PrintTo(const Refusal& r, std::ostream* os)
{
    for (const auto& a : r.args)
        *os << a << ' ';
}

class Refused : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refused, WithAReason)
{
    const auto p = Parse(GetParam().args);
    EXPECT_FALSE(p.ok);
    // A piece of the message is looked for as well, because a line can be refused for a reason
    // other than the one the case is about. The words around the piece may change freely.
    EXPECT_NE(p.error.find(GetParam().reason), std::string::npos) << p.error;
}

// Rows and distances are plain decimal digits, so "0x1", "+1" and "1e3" are refused, and a
// distance takes a point even though the separator is a comma. The year 1799 lies within 0 to
// 65535 but is too early and gets its own message; 65536 is outside that range. An empty item in a
// list, as in "1000,,2000" or "m1,,d", is refused, event letters must be small, and a column may
// be named only once.
INSTANTIATE_TEST_SUITE_P(
    UsageErrors, Refused,
    ::testing::Values(
        Refusal{{"--men", "0", "10,00"}, "от 1 до 20"},
        Refusal{{"--men", "21", "10,00"}, "от 1 до 20"},
        Refusal{{"--men", "0x1", "10,00"}, "от 1 до 20"},
        Refusal{{"--women", "17", "1"}, "от 1 до 16"},
        Refusal{{"--men", "+1", "10,00"}, "от 1 до 20"},
        Refusal{{"--distance", "199.99", "1"}, "от 200 до 100000"},
        Refusal{{"--distance", "100000.01", "1"}, "от 200 до 100000"},
        Refusal{{"--distance", "1,5", "1"}, "от 200 до 100000"},
        Refusal{{"--distance", "1e3", "1"}, "от 200 до 100000"},
        Refusal{{"--men", "1", "--distances", "1000,,2000", "1"}, "от 200 до 100000"},
        Refusal{{"--men", "1", "--distances", "", "1"}, "от 200 до 100000"},
        Refusal{{"--men", "1", "--sex", "m", "1"}, "men или women"},
        Refusal{{"--men", "1", "--women", "1", "1"}, "только один"},
        Refusal{{"10,00"}, "укажите вид"}, Refusal{{"--men", "1"}, "укажите результат"},
        Refusal{{"--men", "1", "1", "2"}, "лишний аргумент"},
        Refusal{{"--men", "1", "--batch", "1"}, "стандартного ввода"},
        Refusal{{"--men", "1", "--bogus", "1"}, "неизвестный параметр: --bogus"},
        Refusal{{"--men", "1", "-x", "1"}, "неизвестный параметр: -x"},
        Refusal{{"--men", "1", "--men", "2", "1"}, "дважды"}, Refusal{{"--men"}, "нужно значение"},
        Refusal{{"--json=1", "--men", "1", "2"}, "не принимает"},
        Refusal{{"--men", "1", "--first", "2000", "1"}, "не применяется"},
        Refusal{{"forecast", "--men", "1"}, "не применяется"},
        Refusal{{"forecast", "--first", "1799"}, "не раньше 1800"},
        Refusal{{"forecast", "--first", "65536"}, "от 0 до 65535"},
        Refusal{{"forecast", "--last", "-1"}, "от 0 до 65535"},
        Refusal{{"forecast", "--step", "256"}, "от 0 до 255"},
        Refusal{{"forecast", "2020"}, "лишний аргумент"},
        Refusal{{"--list-events", "--men", "1"}, "не применяется"},
        Refusal{{"--list-events", "--csv"}, "не применяется"},
        Refusal{{"--men", "1", "10,00", "--csv", "--json"}, "только один из --json, --csv"},
        Refusal{{"--men", "1", "10,00", "--csv", "--tsv"}, "только один из --json, --csv"},
        Refusal{{"--men", "1", "--batch", "--csv"}, "вместе с --batch"},
        Refusal{{"--men", "1", "--batch", "--pace"}, "вместе с --batch"},
        Refusal{{"--men", "1", "10,00", "--from", "1"}, "не применяется"},
        Refusal{{"forecast", "--pace"}, "не применяется к прогнозу"},
        Refusal{{"forecast", "--events", "m1"}, "не применяется к прогнозу"},
        Refusal{{"table", "--men", "1", "--to", "11", "--step", "1"}, "нужен параметр --from"},
        Refusal{{"table", "--men", "1", "--from", "10", "--step", "1"}, "нужен параметр --to"},
        Refusal{{"table", "--men", "1", "--from", "10", "--to", "11"}, "нужен параметр --step"},
        Refusal{{"table", "--from", "10", "--to", "11", "--step", "1"}, "укажите вид"},
        Refusal{{"table", "--men", "1", "--from", "10", "--to", "11", "--step", "1", "--batch"},
                "не применяется к таблице"},
        Refusal{{"table", "--men", "1", "--from", "10", "--to", "11", "--step", "1", "x"},
                "лишний аргумент"},
        Refusal{
            {"table", "--men", "1", "--from", "10", "--to", "11", "--step", "1", "--events", "m21"},
            "m1..m20, w1..w16 или d"},
        Refusal{
            {"table", "--men", "1", "--from", "10", "--to", "11", "--step", "1", "--events", "w0"},
            "m1..m20, w1..w16 или d"},
        Refusal{{"table", "--men", "1", "--from", "10", "--to", "11", "--step", "1", "--events",
                 "m1,,d"},
                "m1..m20, w1..w16 или d"},
        Refusal{
            {"table", "--men", "1", "--from", "10", "--to", "11", "--step", "1", "--events", "M1"},
            "m1..m20, w1..w16 или d"},
        Refusal{{"table", "--men", "1", "--from", "10", "--to", "11", "--step", "1", "--events",
                 "d,m2,d"},
                "дважды"}));

// A separator given to an equivalence and to a forecast: kept, or refused as
// no single character outside the number.
void ExpectSeparator(const std::string& separator, bool ok)
{
    // The result 8 has no fraction, so no separator occurs in it and the outcome depends on the
    // option alone.
    const auto p = Parse({"--men", "13", "--decimal-separator", separator, "8"});
    EXPECT_EQ(p.ok, ok) << "«" << separator << "» " << p.error;
    if (ok) {
        EXPECT_EQ(p.options.question.decimalSeparator, separator);
    } else {
        // Looked for so that the line is known to be refused because of the separator and not for
        // another reason.
        EXPECT_NE(p.error.find("одним знаком"), std::string::npos) << p.error;
    }
    // A forecast takes the same option and must accept and refuse the same separators.
    const auto forecast = Parse({"forecast", "--decimal-separator", separator});
    EXPECT_EQ(forecast.ok, ok) << "«" << separator << "»";
}

TEST(Options, TheDecimalSeparatorIsOneCharacterOutsideTheNumber)
{
    struct Case {
        std::string separator;
        bool ok;
    };
    // Characters are counted, not bytes: "😀" has four bytes and passes, while ",," is two
    // characters and fails. Digits, signs and the letter e are refused, and so are spaces,
    // controls and ill-formed UTF-8. The zero byte is built by length, since the literal "\0"
    // would make an empty string, which is another case.
    for (const Case& c : {
             Case{",", true},
             Case{".", true},
             Case{"'", true},
             Case{"/", true},
             Case{"·", true},  // U+00B7, two bytes
             Case{"٫", true},  // the Arabic decimal separator
             Case{"😀", true},  // four bytes
             Case{"", false},
             Case{",,", false},
             Case{"ab", false},
             Case{"·,", false},
             Case{"0", false},
             Case{"5", false},
             Case{"9", false},
             Case{"+", false},
             Case{"-", false},
             Case{"−", false},  // U+2212
             Case{"e", false},
             Case{"E", false},
             Case{" ", false},
             Case{"\xC2\xA0", false},      // no-break space
             Case{"\xE2\x80\xAF", false},  // narrow no-break space
             Case{"\xE3\x80\x80", false},  // ideographic space
             Case{"\xE2\x80\x8B", false},  // zero-width space
             Case{"\xEF\xBB\xBF", false},  // byte order mark
             Case{"\t", false},
             Case{"\n", false},
             Case{std::string(1, '\0'), false},
             Case{"\x7F", false},
             Case{"\xC2\x85", false},  // DEL, a C1 control
             Case{"\x80", false},
             Case{"\xC2", false},              // ill-formed
             Case{"\xC0\xAC", false},          // an overlong comma
             Case{"\xED\xA0\x80", false},      // a surrogate
             Case{"\xF4\x90\x80\x80", false},  // past U+10FFFF
         })
        ExpectSeparator(c.separator, c.ok);
}

// Each refused range of separators on both sides of its ends.
TEST(Options, TheRefusedSeparatorsEndWhereTheySay)
{
    struct Case {
        std::string separator;
        bool ok;
    };
    // Both neighbours of a bound are tried where it matters, so a comparison that is off by one
    // fails here. The spaces and marks from U+2000 to U+200F are refused, U+1FFE and U+2010 around
    // them pass. The bytes spell the code point: E2 80 8F is 0x2000 + 0 + 0x0F, that is U+200F.
    for (const Case& c : {
             Case{"\x1F", false},          // the last C0 control
             Case{"!", true},              // just past the space
             Case{":", true},              // just past the digits
             Case{"~", true},              // just before DEL
             Case{"\xC2\x9F", false},      // the last C1 control
             Case{"¡", true},              // U+00A1, just past the no-break space
             Case{"\xE1\x9A\x80", false},  // U+1680, the ogham space
             Case{"\xE1\x9A\x81", true},   // U+1681
             Case{"\xE1\xBF\xBE", true},   // U+1FFE, just below the spaces
             Case{"\xE2\x80\x80", false},  // U+2000, the first of them
             Case{"\xE2\x80\x8D", false},  // U+200D, zero-width joiner
             Case{"\xE2\x80\x8F", false},  // U+200F, right-to-left mark, the last
             Case{"\xE2\x80\x90", true},   // U+2010, a hyphen
             Case{"\xE2\x81\xA0", false},  // U+2060, word joiner
             Case{"\xE2\x81\xA1", true},   // U+2061
             Case{"\xEF\xBB\xBE", true},   // U+FEFE
         })
        ExpectSeparator(c.separator, c.ok);
}

TEST(Options, MetresAreWholeOrWithADecimalPoint)
{
    // ParseMetres reports success by its return value and hands the number back through m, which
    // is therefore compared only after a call that succeeded.
    double m = 0;
    EXPECT_TRUE(ParseMetres("200", m));
    EXPECT_EQ(m, 200);
    EXPECT_TRUE(ParseMetres("100000", m));
    EXPECT_TRUE(ParseMetres("1609.344", m));
    EXPECT_EQ(m, 1609.344);
    // The range is checked on the exact value: 199.9999999 and 100000.0000001 are refused although
    // they would round to its ends. A point needs digits on both sides. Signs, leading spaces,
    // exponents, "inf" and "nan" are refused too, all of which strtod would take.
    for (const char* bad : {"", ".", "1000.", ".5", "-300", "+300", " 300", "300 ", "1e3", "inf",
                            "nan", "199.9999999", "100000.0000001"})
        EXPECT_FALSE(ParseMetres(bad, m)) << bad;
}

}  // namespace

// A refusal quotes the typed argument, and the quote must not carry bytes
// that are not UTF-8 onto standard error or into JSON.
TEST(Options, ARefusalIsUtf8WhateverWasTyped)
{
    // The bad bytes stand in a different place each time: an option's name, a surplus argument,
    // and the values of --sex, --first and --distance. They are also ill-formed in different ways:
    // FF never occurs in UTF-8, D0 and E9 lack the bytes that should follow, C0 AF is an overlong
    // form and ED A0 80 is a surrogate.
    const std::vector<std::vector<std::string>> lines = {
        {"--\xff"},
        {"--men", "1", "10,00", "\xd0"},
        {"--sex", "m\xe9n", "--men", "1", "10,00"},
        {"forecast", "--first", "19\xc0\xaf"},
        {"--distance", "\xed\xa0\x80", "3.00,00"},
    };
    for (const auto& args : lines) {
        const auto p = Parse(args);
        // The checks that follow are about the message, which matters only if the line was
        // refused.
        ASSERT_FALSE(p.ok) << args.front();
        EXPECT_FALSE(p.error.empty());
        // A message that ValidUtf8 gives back unchanged had nothing to replace. The next check
        // adds that the bad bytes were not silently dropped, since the message must show a
        // replacement character.
        EXPECT_EQ(ValidUtf8(p.error), p.error) << p.error;
        EXPECT_NE(p.error.find("\xef\xbf\xbd"), std::string::npos)
            << p.error;  // U+FFFD in its place
    }
}

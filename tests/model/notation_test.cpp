/*
 * Checks how times and marks become text and how text is read back. Table cases go through
 * parameterized fixtures that compare whole strings or exact doubles, so a change of one digit or
 * one rounding step shows up. Formatting returns a string, writes into a caller's buffer or
 * replaces an existing string; parsing reports success as a bool and delivers the number through
 * an out parameter, which the tables expect to be 0 after a refusal. Round trips then join the two
 * directions, and a second implementation built on printf digits cross-checks the rounding of
 * marks over many generated values.
 */
#include "model/notation.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "model/fp.h"

namespace {

using namespace strivola::model;

// One time in seconds and the exact text expected for it. A comma precedes decimals, a dot
// separates minutes from seconds and a colon follows the hours.
struct FormatCase {
    double x;
    const char* text;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of FormatCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.x << " -> \"" << c.text << '"';
}

class FormatTime : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTime, WritesTheTextOfTheTable)
{
    EXPECT_EQ(FormatTimeRes(GetParam().x), GetParam().text) << "x = " << GetParam().x;
}

// The precision follows from the value before rounding: thousandths below 10 s, hundredths below
// 3600 s, whole seconds from there on. So 9.9996 still gets three decimals and carries to
// "10,000", and 3599.996 keeps its hundredths as "1:00.00,00", while 3600 itself is "1:00.00".
// With whole seconds the tie rule shows as 3600.5 going down to 0 and 3601.5 going up to 2.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FormatTime,
    ::testing::Values(
        FormatCase{0, "0,000"}, FormatCase{9.85, "9,850"}, FormatCase{9.9996, "10,000"},
        FormatCase{10, "10,00"}, FormatCase{10.125, "10,12"}, FormatCase{44.3610, "44,36"},
        FormatCase{59.996, "1.00,00"}, FormatCase{61.23, "1.01,23"},
        FormatCase{102.4694, "1.42,47"}, FormatCase{599.999, "10.00,00"},
        FormatCase{3599.994, "59.59,99"}, FormatCase{3599.996, "1:00.00,00"},
        FormatCase{3600, "1:00.00"}, FormatCase{3600.5, "1:00.00"}, FormatCase{3601.5, "1:00.02"},
        FormatCase{7744.039, "2:09.04"}, FormatCase{36000, "10:00.00"},
        FormatCase{359999, "99:59.59"}, FormatCase{0.05, "0,050"}, FormatCase{10.05, "10,05"},
        // Exact ties of the last digit go to the even neighbour.
        FormatCase{0.0625, "0,062"}, FormatCase{0.1875, "0,188"}, FormatCase{10.375, "10,38"},
        FormatCase{10.625, "10,62"}, FormatCase{0.0005, "0,001"}, FormatCase{0.00049, "0,000"}));

// Beyond the tables: the choices for negative and enormous times.
INSTANTIATE_TEST_SUITE_P(
    Extremes, FormatTime,
    ::testing::Values(FormatCase{-10.5, "-10,50"}, FormatCase{-0.0, "0,000"},
                      FormatCase{-3600, "-1:00.00"}, FormatCase{-61.23, "-1.01,23"},
                      // 2^31 hours and more: written in full, not wrapped.
                      FormatCase{2147483648.0 * 3600 + 61, "2147483648:01.01"},
                      FormatCase{1e15, "277777777777:46.40"},
                      FormatCase{1e20, "27777777777777777:46.40"},
                      // Both sides of 2^53 s, where whole seconds stop being exact.
                      FormatCase{9007199254740991.0, "2501999792983:36.31"},
                      FormatCase{9007199254740992.0, "2501999792983:36.32"},
                      FormatCase{4.9e-324, "0,000"}));

// A plain TEST can share the fixture's name because the parameterized cases run under prefixed
// suite names such as Shapes/FormatTime.
TEST(FormatTime, ReadsTheDoubleOf10_135AsBelowTheTie)
{
    double v = 0;
    ASSERT_TRUE(ParseTimeRes("10,135", v));
    // The L suffix keeps the literal in long double, so where that type is wider the comparison
    // shows on which side of 10.135 the double fell. Rounding the decimal text itself as a tie
    // would go to the even digit and give "10,14" on the next line.
    EXPECT_LT(v, 10.135L);
    EXPECT_EQ(FormatTimeRes(v), "10,13");
}

TEST(FormatTime, HugeValuesKeepFieldsInRange)
{
    // Beyond 2^53 s: every field stays two digits, with no negative parts,
    // and minutes and seconds are the exact remainder of the hour.
    for (double x : {0x1p53 + 2, 1e17 + 48, 1e300, 1.7976931348623157e308}) {
        const std::string text = FormatTimeRes(x);
        const auto colon = text.find(':');
        ASSERT_NE(colon, std::string::npos) << text;
        EXPECT_EQ(text.find('-'), std::string::npos) << text;
        // A colon, two digits, a dot and two digits make six characters; this has to hold before
        // the fixed offsets below can cut out the fields.
        ASSERT_EQ(text.size() - colon, 6u) << text;
        // fmod is exact, so the remainder carries no rounding error even where neighbouring
        // doubles lie far more than an hour apart.
        const long double rest = std::fmod(static_cast<long double>(x), 3600.0L);
        const int minutes = std::stoi(text.substr(colon + 1, 2));
        const int seconds = std::stoi(text.substr(colon + 4, 2));
        EXPECT_EQ(minutes * 60 + seconds, static_cast<int>(rest)) << text;
    }
}

TEST(FormatTime, RefusesNonFiniteValues)
{
    // There is no text for NaN or an infinity, so the formatters throw instead of returning a
    // placeholder. The mark formatter is held to the same rule with the negative infinity.
    EXPECT_THROW(FormatTimeRes(std::nan("")), ModelError);
    EXPECT_THROW(FormatTimeRes(INFINITY), ModelError);
    EXPECT_THROW(FormatMarkRes(-INFINITY, ","), ModelError);
}

// One mark with its text under both separators; the digits have to agree and only the separator
// may differ.
struct MarkCase {
    double x;
    const char* comma;
    const char* dot;
};

void PrintTo(const MarkCase& c, std::ostream* os)
{
    *os << c.x << " -> \"" << c.comma << '"';
}

class FormatMark : public ::testing::TestWithParam<MarkCase> {};

// Marks round ties away from zero, unlike times: 8.125 is exact in binary and becomes "8,13",
// where the time 10.125 becomes "10,12". The true binary value decides, so 2.9995, stored slightly
// below the tie, stays "2,999". Three decimals are used below 3 and two from 3 on, chosen before
// rounding, which is why 2.9996 gives "3,000". A negative mark that rounds to zero loses its sign.
TEST_P(FormatMark, RoundsHalfAwayOnTheDecimalExpansion)
{
    EXPECT_EQ(FormatMarkRes(GetParam().x, ","), GetParam().comma);
    EXPECT_EQ(FormatMarkRes(GetParam().x, "."), GetParam().dot);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, FormatMark,
    ::testing::Values(MarkCase{2.3657, "2,366", "2.366"}, MarkCase{2.9995, "2,999", "2.999"},
                      MarkCase{2.99951, "3,000", "3.000"}, MarkCase{2.9996, "3,000", "3.000"},
                      MarkCase{3, "3,00", "3.00"}, MarkCase{8.125, "8,13", "8.13"},
                      MarkCase{96.445, "96,44", "96.44"}, MarkCase{0, "0,000", "0.000"},
                      MarkCase{0.0005, "0,001", "0.001"}, MarkCase{0.0004, "0,000", "0.000"},
                      MarkCase{9.995, "9,99", "9.99"}, MarkCase{99.995, "100,00", "100.00"},
                      MarkCase{-0.63951, "-0,640", "-0.640"}, MarkCase{-0.6395, "-0,639", "-0.639"},
                      MarkCase{-0.0001, "0,000", "0.000"}, MarkCase{-0.0, "0,000", "0.000"},
                      MarkCase{1e-300, "0,000", "0.000"},
                      MarkCase{123456789012.125, "123456789012,13", "123456789012.13"},
                      MarkCase{1e20, "100000000000000000000,00", "100000000000000000000.00"}));

TEST(FormatMark, WritesAMultiByteSeparator)
{
    // This separator takes two bytes in UTF-8, so the writer has to copy a whole string and not a
    // single char.
    EXPECT_EQ(FormatMarkRes(8.52, "٫"), "8٫52");
}

TEST(FormatMark, WritesASeparatorLongerThanItsBuffersRoom)
{
    const std::string sep(40, '#');
    EXPECT_EQ(FormatMarkRes(8.52, sep), "8" + sep + "52");
    // The length is the sign, 309 integer digits, the separator and three decimals. Three and not
    // two, because a negative mark lies below 3 however large its magnitude is.
    EXPECT_EQ(FormatMarkRes(-1.7976931348623157e308, sep).size(), 1 + 309 + sep.size() + 3);
}

// The longest texts of all, written into buffers of exactly the promised
// room: the sanitizer build sees a write past it.
TEST(WriteRes, TheLongestTextsFitTheRoom)
{
    constexpr double kMax = 1.7976931348623157e308;
    char time[kResTextRoom];
    // The writer returns the position just past its last character, so the length comes from the
    // pointer difference and no terminating NUL is needed.
    const std::string_view t(time, static_cast<std::size_t>(WriteTimeRes(time, -kMax) - time));
    // The sign, 305 digits of hours and the six characters of ":MM.SS". Dividing 1.797e308 by 3600
    // gives about 4.9935e304, hence 305 digits and the leading 49935 checked next.
    ASSERT_EQ(t.size(), 1 + 305 + 6u);
    EXPECT_EQ(t.substr(0, 6), "-49935");
    EXPECT_EQ(t[t.size() - 6], ':');
    EXPECT_EQ(t[t.size() - 3], '.');

    // A mark needs the common room plus the length of its separator, here one byte.
    char mark[kResTextRoom + 1];
    const std::string_view m(mark, static_cast<std::size_t>(WriteMarkRes(mark, -kMax, ",") - mark));
    ASSERT_EQ(m.size(), 1 + 309 + 1 + 3u);
    EXPECT_EQ(m.substr(0, 18), "-17976931348623157");
    EXPECT_EQ(m.substr(m.size() - 4), ",000");
}

// A text written over an earlier one leaves nothing of it, whether the old
// one was longer (and on the heap) or shorter.
TEST(AssignRes, ReplacesTheWholeEarlierText)
{
    // The lengths alternate between long and short on purpose: a writer that failed to shrink the
    // string would leave a tail of the old text, and one that failed to grow it would cut the new
    // text off.
    std::string text = "an earlier text longer than any short string's storage";
    AssignTimeRes(text, 9.85);
    EXPECT_EQ(text, "9,850");
    AssignMarkRes(text, 96.445, ",");
    EXPECT_EQ(text, "96,44");
    AssignTimeRes(text, 7744.039);
    EXPECT_EQ(text, "2:09.04");
    AssignMarkRes(text, 1e20, ".");
    EXPECT_EQ(text, "100000000000000000000.00");
    AssignTimeRes(text, 0);
    EXPECT_EQ(text, "0,000");
}

// A text, whether it is accepted, and the value left in the out parameter. Refused rows carry 0,
// as that is what the parser has to store on failure.
struct ParseCase {
    const char* text;
    bool ok;
    double value;
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << '"' << c.text << "\" -> " << c.ok << " " << c.value;
}

class ParseTime : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTime, AcceptsOrRefusesAsTheTable)
{
    // No row expects -1, so a parser that returned without storing anything would be caught, on
    // success and on refusal alike.
    double v = -1;
    EXPECT_EQ(ParseTimeRes(GetParam().text, v), GetParam().ok) << '"' << GetParam().text << '"';
    EXPECT_EQ(v, GetParam().value) << '"' << GetParam().text << '"';
}

// Fields are counted from the right: "10.5" is 10 minutes and 5 seconds, 605, and "1:30" is one
// hour and 30 seconds, 3630. Decimals after the fourth are cut off, so "10,123456" reads as
// 10.1234. A blank text is a valid 0, while a blank inside a number refuses it.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseTime,
    ::testing::Values(ParseCase{"", true, 0}, ParseCase{"   ", true, 0},
                      ParseCase{"10,00", true, 10}, ParseCase{"10,", true, 10},
                      ParseCase{"10,5", true, 10.5}, ParseCase{"10,123456", true, 10.1234},
                      ParseCase{" 10,5", true, 10.5}, ParseCase{"10,5 ", true, 10.5},
                      ParseCase{"10 ,5", false, 0}, ParseCase{"10.5", true, 605},
                      ParseCase{"1.42,47", true, 102.47}, ParseCase{"2:09.04", true, 7744},
                      ParseCase{"1:30", true, 3630}, ParseCase{"1:00.00,00", true, 3600},
                      ParseCase{"75", false, 0}, ParseCase{"1.60,0", false, 0},
                      ParseCase{"75.00,00", false, 0}, ParseCase{",5", false, 0},
                      ParseCase{"1:", false, 0}, ParseCase{"1:2:3", false, 0},
                      ParseCase{"9,85s", false, 0}));

// Our choices where the notation leaves them open, and the runtime's field rules.
INSTANTIATE_TEST_SUITE_P(
    Fields, ParseTime,
    ::testing::Values(
        ParseCase{"10,05", true, 10.05}, ParseCase{"+10,5", true, 10.5},
        ParseCase{"-10,5", true, -9.5}, ParseCase{"-5.00", true, -300}, ParseCase{"1.-5", true, 55},
        ParseCase{"10,-5", true, 9.95}, ParseCase{"1.+", false, 0}, ParseCase{"$A", false, 0},
        ParseCase{"0x10", false, 0}, ParseCase{"1:0x1.00", false, 0}, ParseCase{"10\t", false, 0},
        ParseCase{"\t10", false, 0}, ParseCase{"596523:00.00", true, 2147482800},
        // 596524 hours leave the 32-bit range of whole seconds.
        ParseCase{"596524:00.00", false, 0}, ParseCase{"2147483648", false, 0},
        ParseCase{"596523:14.07", true, 2147483647}, ParseCase{"596523:14.08", false, 0},
        ParseCase{"-596523:-14.-08", true, -2147483648.0}, ParseCase{"-596523:-14.-09", false, 0},
        ParseCase{"٫5", false, 0}));

// The minutes and seconds fields on both sides of their bound, alone and
// with the fields around them.
INSTANTIATE_TEST_SUITE_P(
    Sixty, ParseTime,
    ::testing::Values(ParseCase{"59", true, 59}, ParseCase{"60", false, 0},
                      ParseCase{"59,9999", true, 59.9999}, ParseCase{"60,00", false, 0},
                      ParseCase{"1.59", true, 119}, ParseCase{"1.60", false, 0},
                      ParseCase{"59.00", true, 3540}, ParseCase{"60.00", false, 0},
                      ParseCase{"59.59,99", true, 3599.99}, ParseCase{"60.59,99", false, 0},
                      ParseCase{"1:59.59", true, 7199}, ParseCase{"1:60.00", false, 0},
                      ParseCase{"1:00.60", false, 0}, ParseCase{"-60.00", true, -3600},
                      ParseCase{"-60", true, -60}));

// The runtime's integer reader on both sides of the 32-bit range.
TEST(StrToInt, TheSigned32BitRangeAndNoMore)
{
    EXPECT_EQ(StrToInt("2147483647"), INT32_MAX);
    EXPECT_EQ(StrToInt("+2147483647"), INT32_MAX);
    EXPECT_EQ(StrToInt(" 02147483647"), INT32_MAX);
    EXPECT_EQ(StrToInt("2147483648"), std::nullopt);
    // The lowest value has no positive counterpart in 32 bits, so it cannot be read as a positive
    // int and negated afterwards.
    EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
    EXPECT_EQ(StrToInt("-2147483647"), INT32_MIN + 1);
    EXPECT_EQ(StrToInt("-2147483649"), std::nullopt);
    // Ten times the maximum would wrap to -10 in 32-bit arithmetic and look like a valid number;
    // the next text overflows 64 bits as well.
    EXPECT_EQ(StrToInt("21474836470"), std::nullopt);
    EXPECT_EQ(StrToInt("99999999999999999999"), std::nullopt);
    EXPECT_EQ(StrToInt("0"), 0);
    EXPECT_EQ(StrToInt("-0"), 0);
    // Blanks are accepted in front but not behind, so a caller that wants to allow trailing ones
    // has to trim first.
    for (const char* bad : {"", " ", "+", "-", "1 ", "1x", "0x1", "$1", "--1", "+-1", "1.0"})
        EXPECT_EQ(StrToInt(bad), std::nullopt) << '"' << bad << '"';
}

TEST(ParseTime, KeepsTheCallersText)
{
    const std::string text = "10,5   ";
    double v = 0;
    ASSERT_TRUE(ParseTimeRes(text, v));
    // The trailing blanks are ignored by the parse, yet they must still be in the string that was
    // passed in.
    EXPECT_EQ(text, "10,5   ");
}

TEST(ParseTime, TrailingNulsAreTrimmedEmbeddedOnesRefused)
{
    double v = 1;
    // The explicit length matters: built from the bare literal, the string would end at its first
    // NUL and the case would test nothing.
    EXPECT_TRUE(ParseTimeRes(std::string("10,5\0\0", 6), v));
    EXPECT_EQ(v, 10.5);
    EXPECT_FALSE(ParseTimeRes(std::string("10\0,5", 5), v));
    // The 10.5 of the previous parse must be gone, since a refusal stores 0.
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(ParseMarkRes(std::string("8,5\0", 4), v, ","));
    EXPECT_EQ(v, 8.5);
    EXPECT_FALSE(ParseMarkRes(std::string("8\0,5", 4), v, ","));
}

TEST(TrimTrailing, RemovesOnlyTrailingBlanksAndNuls)
{
    // Eight characters: two blanks, a, a tab, then blank, NUL, blank, NUL. Trimming takes the last
    // four in their mixed order and stops at the tab, which does not count as a blank; the leading
    // blanks stay.
    std::string s("  a\t \0 \0", 8);
    TrimTrailing(s);
    EXPECT_EQ(s, "  a\t");
    std::string blank = "   ";
    TrimTrailing(blank);
    EXPECT_EQ(blank, "");
}

// Marks accept an exponent, so size limits matter: 1e400 and anything that would round to infinity
// are refused, while 1e-400 underflows to an accepted 0. A zero mantissa stays 0 under an exponent
// too long for an integer.
class ParseMark : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseMark, CommaLocale)
{
    double v = -1;
    EXPECT_EQ(ParseMarkRes(GetParam().text, v, ","), GetParam().ok)
        << '"' << GetParam().text << '"';
    EXPECT_EQ(v, GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseMark,
    ::testing::Values(
        ParseCase{"8,52", true, 8.52}, ParseCase{"8.52", false, 0}, ParseCase{"", true, 0},
        ParseCase{"  ", true, 0}, ParseCase{"1e1", true, 10}, ParseCase{" 8,5 ", true, 8.5},
        ParseCase{"+2,00", true, 2}, ParseCase{"-2,5", true, -2.5}, ParseCase{"8,", true, 8},
        ParseCase{",5", true, 0.5}, ParseCase{",", false, 0}, ParseCase{"-", false, 0},
        ParseCase{"1e", false, 0}, ParseCase{"1e+", false, 0}, ParseCase{"2,5E-1", true, 0.25},
        ParseCase{"1 000,5", false, 0}, ParseCase{"1,2,3", false, 0}, ParseCase{"8,52м", false, 0},
        ParseCase{"\t8,52", false, 0}, ParseCase{"inf", false, 0}, ParseCase{"nan", false, 0},
        ParseCase{"0x10", false, 0}, ParseCase{"1e400", false, 0}, ParseCase{"1e-400", true, 0},
        ParseCase{"0e99999999999999999999", true, 0}, ParseCase{"1e99999999999999999999", false, 0},
        ParseCase{"1,7976931348623157e308", true, 1.7976931348623157e308},
        ParseCase{"1,7976931348623159e308", false, 0}));

TEST(ParseMark, DotLocale)
{
    double v = 0;
    EXPECT_TRUE(ParseMarkRes("8.52", v, "."));
    EXPECT_EQ(v, 8.52);
    EXPECT_FALSE(ParseMarkRes("8,52", v, "."));
    EXPECT_EQ(v, 0);
}

TEST(ParseMark, ReadsTheNearestDouble)
{
    double v = 0;
    // 2.9995 lies between two doubles; the nearest is below it.
    ASSERT_TRUE(ParseMarkRes("2,9995", v, ","));
    // The compiler rounds the literal to the nearest double, so plain equality is the right test
    // here.
    EXPECT_EQ(v, 2.9995);
    // Far more digits than a double can hold must still round to the same double as the short 0.1.
    ASSERT_TRUE(ParseMarkRes("0,1000000000000000055511151231257827", v, ","));
    EXPECT_EQ(v, 0.1);
}

// Every text FormatTimeRes writes reads back to the written value.
TEST(TimeRoundTrip, EveryWrittenTextReadsBack)
{
    // The added constant gets the loop away from 0, then the factor takes over, so the steps are
    // fine for small times and grow with x.
    for (double x = 0; x < 20000; x = x * 1.0137 + 0.0011) {
        const std::string text = FormatTimeRes(x);
        double v = 0;
        ASSERT_TRUE(ParseTimeRes(text, v)) << text;
        // Half a unit of the last digit shown, picked by the same bounds at 10 s and 3600 s as the
        // formatter uses. The extra 1e-9 below absorbs binary rounding.
        const double precision = x < 10 ? 0.0005 : x < 3600 ? 0.005 : 0.5;
        EXPECT_NEAR(v, x, precision + 1e-9) << text;
    }
}

TEST(MarkRoundTrip, EveryWrittenTextReadsBack)
{
    for (const char* sep : {",", "."}) {
        for (double x = 0; x < 200; x = x * 1.011 + 0.0007) {
            const std::string text = FormatMarkRes(x, sep);
            double v = 0;
            ASSERT_TRUE(ParseMarkRes(text, v, sep)) << text;
            EXPECT_NEAR(v, x, x < 3 ? 0.0005 : 0.005) << text;
        }
    }
}

}  // namespace

namespace {

// An independent reference for marks: the digits of printf's 18-digit
// expansion, rounded half up at the last decimal shown.
std::string ReferenceMark(double x)
{
    const int decimals = x >= 3 ? 2 : 3;
    char sci[64];
    // Seventeen digits after the point give 18 significant ones. fabs takes the sign out, so
    // rounding up below means away from zero.
    std::snprintf(sci, sizeof sci, "%.17e", std::fabs(x));
    std::string digits;
    int exponent = 0;
    for (const char* p = sci; *p; ++p) {
        if (*p == 'e') {
            exponent = std::atoi(p + 1);
            break;
        }
        if (*p != '.')
            digits += *p;
    }
    // value = 0.digits * 10^(exponent + 1); shift to units of the last decimal.
    long double units = 0;
    // For 8.125 the digits start 8125, the exponent is 0 and decimals is 2, so point is 3: 812 is
    // collected, the next digit 5 adds one, and 813 becomes "8,13". For 0.0005 point is 0, nothing
    // is collected, and the first digit alone rounds it up to 0.001.
    const int point = exponent + 1 + decimals;  // digits before the rounding point
    for (int i = 0; i < point && i < static_cast<int>(digits.size()); ++i)
        units = units * 10 + (digits[i] - '0');
    for (int i = static_cast<int>(digits.size()); i < point; ++i)
        units *= 10;
    if (point >= 0 && point < static_cast<int>(digits.size()) && digits[point] >= '5')
        units += 1;
    if (point < 0)
        units = 0;
    // The units have to fit 64 bits, so this helper suits moderate marks only. The test below
    // stays under 1e6, which is at most about 1e8 units.
    const auto n = static_cast<unsigned long long>(units);
    const unsigned long long scale = decimals == 2 ? 100 : 1000;
    char out[64];
    // The sign depends on the rounded number, so -0.0001 prints "0,000". The zero-padded width
    // keeps leading zeros in the decimals, as in "0,001".
    std::snprintf(out, sizeof out, "%s%llu,%0*llu", x < 0 && n != 0 ? "-" : "", n / scale, decimals,
                  n % scale);
    return out;
}

TEST(FormatMark, AgreesWithTheDigitStringEverywhere)
{
    // A fixed start value makes each run check the same numbers. It must not be 0, because the
    // shifts and xors would then yield 0 forever.
    std::uint64_t state = 88172645463325252ull;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 200000; ++i) {
        // Powers from 10^-4 to 10^4, so the values of the next line spread over many magnitudes
        // below 1e6.
        const double scale = std::pow(10.0, static_cast<int>(next() % 9) - 4);
        double x = static_cast<double>(next() % 100000000) / 1e6 * scale;
        if (i % 3 == 0)  // exact ties and their neighbours
            x = std::nextafter(static_cast<double>(next() % 200000) / 2000 + 0.0005,
                               i % 2 ? 0.0 : 1e9);
        if (i % 7 == 0)
            x = -x;
        // Hexfloat shows the exact double, which a rounded decimal print could hide when the
        // failure hangs on its last bit.
        ASSERT_EQ(FormatMarkRes(x, ","), ReferenceMark(x)) << std::hexfloat << x;
    }
}

}  // namespace

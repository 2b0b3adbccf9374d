#include "model/res_text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/fp.h"
#include "model/notation.h"

namespace {

using namespace strivola::model;

constexpr double kMax = std::numeric_limits<double>::max();

// Values where the texts change shape: rounding carries into the next unit,
// the hour, the bounds of the short texts kept inside (2^53 s, 10^6 m), the
// smallest and largest doubles, both signs.
std::vector<double> EdgeValues()
{
    std::vector<double> v = {
        0,        -0.0,     0.0004999, 0.0005,    0.001,      2.9999,      2.99951,  3,
        9.9994,   9.9995,   9.99951,   10,        59.994,     59.995,      59.99501, 599.995,
        3599.994, 3599.995, 3599.999,  3600,      3600.4,     3600.5,      3601,     7744.039,
        86399.5,  8.125,    96.445,    999999.99, 999999.995, 999999.9995, 1e6,      1e20,
        1e300,    kMax,     0x1p-1074, 0x1p53,    0x1p53 + 2, 0x1p63,      0x1p64,   123456789.5};
    for (const double x : {0x1p53, 1e6, 3600.0, 10.0, 3.0}) {
        v.push_back(std::nextafter(x, 0.0));
        v.push_back(std::nextafter(x, kMax));
    }
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i)
        v.push_back(-v[i]);
    return v;
}

// A spread over every magnitude a result can take and many more.
std::vector<double> SweepValues()
{
    std::vector<double> v;
    for (double x = 0.000123; x < 1e15; x *= 1.0137)
        v.push_back(x);
    for (int i = 0; i < 20000; ++i)
        v.push_back(i * 0.0005);  // every step of the thousandths up to 10 s and beyond
    return v;
}

// The in-place writers against the std::string ones, which write through a
// buffer of the full room, over the edge values and the sweep, with one
// text overwritten again and again so that it moves between its own room
// and the heap in both directions.
class AssignInPlace : public ::testing::TestWithParam<std::string> {};

TEST_P(AssignInPlace, WritesTheTextsOfTheStringWriters)
{
    const std::string& sep = GetParam();
    ResText time = "a text that was there before, longer than the room inside";
    ResText mark;
    for (const auto& values : {EdgeValues(), SweepValues()}) {
        for (const double x : values) {
            AssignTimeRes(time, x);
            ASSERT_EQ(time, FormatTimeRes(x)) << "x = " << x;
            AssignMarkRes(mark, x, sep);
            ASSERT_EQ(mark, FormatMarkRes(x, sep)) << "x = " << x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, AssignInPlace,
                         ::testing::Values(",", ".", "\xd9\xab", "", std::string(16, '#'),
                                           std::string(17, '#'), std::string(18, '#'),
                                           std::string(40, '#')));

TEST(AssignInPlace, WritesTheCarriesAndTheLongestTexts)
{
    ResText text;
    AssignTimeRes(text, 59.995);  // just below the half in binary
    EXPECT_EQ(text, "59,99");
    AssignTimeRes(text, 59.9951);
    EXPECT_EQ(text, "1.00,00");
    AssignTimeRes(text, 3599.9951);
    EXPECT_EQ(text, "1:00.00,00");
    AssignMarkRes(text, -999999.9995, ",");
    EXPECT_EQ(text, "-1000000,000");
    AssignTimeRes(text, -kMax);
    EXPECT_EQ(text.size(), 1 + 305 + 6u);
    AssignMarkRes(text, -kMax, ",");
    EXPECT_EQ(text.size(), 1 + 309 + 1 + 3u);
    AssignTimeRes(text, 0);
    EXPECT_EQ(text, "0,000");
}

// A refusal leaves the earlier text as it was, short or long.
TEST(AssignInPlace, ARefusalKeepsTheEarlierText)
{
    for (const std::string& before : {std::string("9,850"), std::string(100, '7')}) {
        ResText text(before);
        for (const double x : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
            EXPECT_THROW(AssignTimeRes(text, x), ModelError);
            EXPECT_THROW(AssignMarkRes(text, x, ","), ModelError);
            EXPECT_EQ(text, before);
        }
    }
}

// Copies and moves keep the text and leave the source usable, whether the
// text lives inside the object or on the heap.
TEST(ResText, CopiesAndMovesInsideAndOnTheHeap)
{
    const std::string shortText = "2:09.04";
    const std::string longText(ResText::kInline + 1, 'x');
    for (const auto& [first, second] :
         {std::pair{shortText, longText}, std::pair{longText, shortText},
          std::pair{longText, longText + "y"}}) {
        ResText a(first);
        ResText b(second);
        ResText copy(a);
        EXPECT_EQ(copy, first);
        copy = b;
        EXPECT_EQ(copy, second);
        copy = copy;  // NOLINT: the self-assignment is what is tested
        EXPECT_EQ(copy, second);
        ResText moved(std::move(a));
        EXPECT_EQ(moved, first);
        EXPECT_TRUE(a.empty());  // NOLINT: a moved-from text is empty
        a = second;
        EXPECT_EQ(a, second);
        moved = std::move(b);
        EXPECT_EQ(moved, second);
        moved = std::string_view(moved).substr(1);  // from its own storage
        EXPECT_EQ(moved, second.substr(1));
    }
}

TEST(ResText, ReadsWhereAStringIsWanted)
{
    const ResText text = "44,36";
    const std::string s = text;
    const std::string_view v = text;
    EXPECT_EQ(s, "44,36");
    EXPECT_EQ(v, "44,36");
    EXPECT_TRUE(s == text && text == v && text == "44,36" && text != "44,37");
    EXPECT_EQ(std::string(text.data(), text.size()), s);
    std::ostringstream os;
    os << text;
    EXPECT_EQ(os.str(), s);
    std::string line = "100 m: ";
    line += text;
    EXPECT_EQ(line, "100 m: 44,36");
    const bool shown = false;
    EXPECT_EQ(shown ? s : ResText("10,00"), "10,00");  // a choice settles on std::string
    EXPECT_TRUE(ResText().empty());
    EXPECT_EQ(ResText(""), ResText());
}

}  // namespace

/*
 * Checks the calculator without a window or a process: Ask builds a question about one row of a
 * grid, the Calculator is made from it, and Evaluate commits one typed text. The outcome carries
 * either an answer, with the levels and the rewritten rows, or a failure kind and its message.
 * Expected levels come from the same model functions the calculator should agree with.
 */
#include "cli/calculator.h"

#include <gtest/gtest.h>

#include "model/men.h"
#include "model/running.h"
#include "model/women.h"
#include "support/question.h"

namespace {

using namespace strivola;
using cli::Calculator;
using cli::FailureKind;
using cli::Question;
using sheet::Grid;
using strivola::testing::Ask;

TEST(Calculator, CommitsTheTypedTextLikeTheSheet)
{
    const Calculator calc(Ask(Grid::Men, 14));
    const auto o = calc.Evaluate("2,0");
    ASSERT_TRUE(o.answer);
    // Rows are indexed by event number, from 1, so men[14] is the row asked about.
    EXPECT_EQ(o.answer->men[14].Text, "2,000");  // rewritten in canonical notation
    EXPECT_EQ(o.answer->men[1].Text, "10,97");
    EXPECT_NEAR(o.answer->menLevel, 85.471354, 5e-7);
}

TEST(Calculator, EveryTextIsCommittedAsTyped)
{
    // The texts a fresh window shows are no exception: the level is read
    // from the text given, not kept from the window's 10,00 in the 100 m.
    struct Case {
        Grid grid;
        int row;
        const char* text;
        double value;
        const char* canonical;
    };
    for (const Case& c :
         {Case{Grid::Men, 2, "19,92", 19.92, "19,92"}, Case{Grid::Men, 1, "10,00", 10.0, "10,00"},
          Case{Grid::Men, 14, "2,366", 2.366, "2,366"},
          Case{Grid::Women, 16, "70,58", 70.58, "70,58"},
          Case{Grid::Women, 1, "10,82", 10.82, "10,82"}}) {
        const auto o = Calculator(Ask(c.grid, c.row)).Evaluate(c.text);
        ASSERT_TRUE(o.answer) << c.text;
        if (c.grid == Grid::Men) {
            // Compared exactly: a level taken from a rounded or previously shown value would
            // differ in the last digits and fail.
            EXPECT_EQ(o.answer->menLevel, model::MenLevelOf(c.row, c.value)) << c.text;
            EXPECT_EQ(o.answer->men[c.row].Text, c.canonical);
        } else {
            EXPECT_EQ(o.answer->womenLevel, model::WomenLevelOf(c.row, c.value)) << c.text;
            // For a women's row the typed result fixes the women's level, and the men's level
            // follows from it.
            EXPECT_EQ(o.answer->menLevel, model::WomenToMenLevel(o.answer->womenLevel));
            EXPECT_EQ(o.answer->women[c.row].Text, c.canonical);
        }
    }
    // 19,92 is not exactly what 10,00 gives in the 200 m, so the 100 m moves.
    const auto o = Calculator(Ask(Grid::Men, 2)).Evaluate("19,92");
    EXPECT_NE(o.answer->menLevel, model::MenLevelOf(1, 10.0));
    // Row 1 of the distance grid is distances[0], here 1000 m. Its rounded text goes back in as
    // input, so the level must match the time committed from that text, with 10 standing for 1000
    // m in hundreds of metres.
    const auto distance = Calculator(Ask(Grid::Dist, 1)).Evaluate(o.answer->distances[0].Text);
    ASSERT_TRUE(distance.answer);
    EXPECT_EQ(distance.answer->menLevel,
              model::LevelForTime(10, distance.answer->distances[0].Value));
}

TEST(Calculator, RefusesFormatAndRange)
{
    const Calculator men(Ask(Grid::Men, 1));
    auto o = men.Evaluate("9,85s");
    EXPECT_FALSE(o.answer);
    EXPECT_EQ(o.failure, FailureKind::Format);
    EXPECT_EQ(o.message, "Неправильный формат числа!");
    // Well-formed, so it passes the format check; the refusal names the event that has no result
    // at this level.
    o = men.Evaluate("15,70");
    EXPECT_FALSE(o.answer);
    EXPECT_EQ(o.failure, FailureKind::Range);
    EXPECT_EQ(o.message, "Результат вне области расчёта: Марафон (жен.)");

    // The distances asked for take part in the range check too: with 100000 m in the list, 14,10
    // is refused on its account while 14,00 still answers.
    const Calculator far(Ask(Grid::Men, 1, {1000, 100000}));
    o = far.Evaluate("14,10");
    EXPECT_EQ(o.message, "Результат вне области расчёта: 100000 м");
    EXPECT_TRUE(far.Evaluate("14,00").answer);

    const Calculator shot(Ask(Grid::Women, 14));
    EXPECT_EQ(shot.Evaluate("3,23").message, "Результат вне области расчёта: Ядро (жен.)");
    // Marks follow the separator: a point is no mark under a comma locale.
    EXPECT_EQ(shot.Evaluate("18.00").failure, FailureKind::Format);
}

TEST(Calculator, DistanceTimeOfEitherSex)
{
    Question q = Ask(Grid::Dist, 2, {1000, 1500});
    const auto men = Calculator(q).Evaluate("3.30,00");
    ASSERT_TRUE(men.answer);
    // 3.30,00 is 3 * 60 + 30 = 210 seconds, and 15 stands for 1500 m. The time must come back
    // unchanged both in the 1500 m row and in distances[1], which is row 2.
    EXPECT_EQ(men.answer->menLevel, model::LevelForTime(15, 210));
    EXPECT_EQ(men.answer->men[5].Text, "3.30,00");
    EXPECT_EQ(men.answer->distances[1].Text, "3.30,00");

    // The same time now counts as a woman's, so it sets the women's level first.
    q.menChecked = false;
    const auto women = Calculator(q).Evaluate("3.30,00");
    ASSERT_TRUE(women.answer);
    EXPECT_EQ(women.answer->womenLevel, model::LevelForTime(15, 210));
    EXPECT_EQ(women.answer->menLevel, model::WomenToMenLevel(women.answer->womenLevel));
    EXPECT_EQ(women.answer->women[5].Text, "3.30,00");
}

}  // namespace

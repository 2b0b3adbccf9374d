/*
 * Checks the recalculation that turns one entered result into a level for each sex, the columns of
 * classic events and a time for each distance row. A source is a grid, a row counted from 1 and a
 * value already parsed; the setup adds the distances in metres and which sex they are for.
 * Expected numbers come partly from fixed texts and partly from calling the model functions
 * directly, compared as exact doubles, so even a reordered calculation can show up here. A result
 * that cannot be computed arrives as a RecalcError naming a grid and row.
 */
#include "sheet/recalc.h"

#include <gtest/gtest.h>
#include <span>
#include <vector>

#include "model/men.h"
#include "model/running.h"
#include "model/women.h"
#include "sheet/messages.h"

namespace {

using namespace strivola;
using sheet::Grid;
using sheet::RecalcError;
using sheet::Recalculate;

const std::vector<double> kMetres = {1000};

sheet::DistanceSetup Men(const std::vector<double>& metres = kMetres)
{
    return {metres, true};
}

TEST(Recalculate, StartUpStateFromTenSeconds)
{
    const auto eq = Recalculate({Grid::Men, 1, 10.0}, Men(), ",");
    EXPECT_EQ(eq.men[1].Text, "10,00");
    EXPECT_EQ(eq.men[2].Text, "19,92");
    EXPECT_EQ(eq.men[14].Text, "2,366");
    EXPECT_EQ(eq.women[1].Text, "10,82");
    EXPECT_EQ(eq.women[13].Text, "2,013");
    EXPECT_EQ(eq.menLevel, model::MenLevelOf(1, 10.0));
    // The women's level is derived from the men's, not worked out from the 10,00 a second time, so
    // the two must agree to the last bit.
    EXPECT_EQ(eq.womenLevel, model::MenToWomenLevel(eq.menLevel));
    ASSERT_EQ(eq.distances.size(), 1u);
    // The model takes a distance in hundreds of metres: 1000 m is passed as 10, and further down
    // 3000 m as 30 and 1500 m as 15.
    EXPECT_EQ(eq.distances[0].Value, model::TimeForLevel(10, eq.menLevel));
}

TEST(Recalculate, DistanceColumnFollowsTheChosenSex)
{
    const std::vector<double> metres = {1000, 3000};
    const auto men = Recalculate({Grid::Men, 1, 10.0}, {metres, true}, ",");
    const auto women = Recalculate({Grid::Men, 1, 10.0}, {metres, false}, ",");
    // The sex chosen applies to the distance rows only; the classic men's column stays the same
    // either way.
    EXPECT_EQ(men.men[5].Text, women.men[5].Text);
    EXPECT_EQ(women.distances[1].Value, model::TimeForLevel(30, women.womenLevel));
    EXPECT_EQ(women.distances[1].Text, women.women[6].Text);  // 3000 m is a classic race too
    EXPECT_EQ(men.distances[1].Text, men.men[6].Text);
}

TEST(Recalculate, DistanceEditReadsTheTimeAsTheChosenSex)
{
    const std::vector<double> metres = {1000, 1500};
    const auto eq = Recalculate({Grid::Dist, 2, 245.0}, {metres, false}, ",");
    // Row 2 is metres[1], the 1500 m, and 245 s is 4.05,00. With the women chosen, the time sets
    // the women's level first and the men's is converted from it, the reverse of an entry in the
    // men's grid.
    EXPECT_EQ(eq.womenLevel, model::LevelForTime(15, 245.0));
    EXPECT_EQ(eq.menLevel, model::WomenToMenLevel(eq.womenLevel));
    EXPECT_EQ(eq.distances[1].Text, "4.05,00");
    EXPECT_EQ(eq.women[5].Text, "4.05,00");
}

TEST(Recalculate, SourceRowKeepsItsValue)
{
    double typed = 0;
    ASSERT_TRUE(model::ParseEvent(model::Sex::Men, 14, "2,00", typed, ","));
    const auto eq = Recalculate({Grid::Men, 14, typed}, Men(), ",");
    // The source row must hold the typed value itself. Going to a level and back could return a
    // slightly different double, and the user's own result would change under them.
    EXPECT_EQ(eq.men[14].Value, typed);
    EXPECT_EQ(eq.men[14].Text, "2,000");
    EXPECT_EQ(eq.men[1].Text, "10,97");
    // Marks follow the separator; times keep their own.
    const auto dot = Recalculate({Grid::Men, 14, typed}, Men(), ".");
    EXPECT_EQ(dot.men[14].Text, "2.000");
    EXPECT_EQ(dot.men[1].Text, "10,97");
}

struct Refusal {
    Grid grid;
    int row;
    const char* text;
    std::vector<double> metres;
    // The text that names a distance in the message, needed when the row that fails is a distance
    // row.
    const char* distanceText;
    const char* message;
};

void PrintTo(const Refusal& c, std::ostream* os)
{
    *os << "grid " << static_cast<int>(c.grid) << " row " << c.row << " \"" << c.text << '"';
}

class Refused : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refused, NamesTheFirstRowThatCannotBeComputed)
{
    const auto& p = GetParam();
    double v = 0;
    // Parsing is asserted first, so that a refusal below comes from the calculation and not from
    // the notation. A row's event number means different events for men and women, hence the two
    // branches.
    ASSERT_TRUE(p.grid == Grid::Women ? model::ParseEvent(model::Sex::Women, p.row, p.text, v, ",")
                                      : model::ParseEvent(model::Sex::Men, p.row, p.text, v, ","));
    try {
        Recalculate({p.grid, p.row, v}, {p.metres, true}, ",");
        // Reached only when nothing was thrown. FAIL records the failure and returns; it does not
        // throw, so the handler below never sees it.
        FAIL() << "computed";
    } catch (const RecalcError& e) {
        EXPECT_EQ(sheet::OutOfRangeMessage(e.Grid(), e.Row(), p.distanceText), p.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Refused,
    ::testing::Values(
        // The men's column exists, the women's marathon does not.
        Refusal{Grid::Men, 1, "15,70", {1000}, "", "Результат вне области расчёта: Марафон (жен.)"},
        // No men's level: the women's marathon fails first.
        Refusal{
            Grid::Women, 1, "19,00", {1000}, "", "Результат вне области расчёта: Марафон (жен.)"},
        Refusal{
            Grid::Men, 10, "0,10", {1000}, "", "Результат вне области расчёта: 110 м с/б (муж.)"},
        Refusal{Grid::Men,
                1,
                "14,10",
                {1000, 100000},
                "100000",
                "Результат вне области расчёта: 100000 м"},
        Refusal{Grid::Men, 18, "0,00", {1000}, "", "Результат вне области расчёта: Диск (муж.)"},
        Refusal{
            Grid::Women, 14, "3,23", {1000}, "", "Результат вне области расчёта: Ядро (жен.)"}));

// Coefficients worked out beforehand give every value and text, and every
// refusal, that working them out in the recalculation gives.
struct KnownCase {
    Grid grid;
    // Counted from 1. For a Dist source it picks from metres, so row 2 of {1000, 1500, 3000} is
    // the 1500 m.
    int row;
    double value;
    std::vector<double> metres;
    bool menChecked;
};

void PrintTo(const KnownCase& c, std::ostream* os)
{
    *os << "grid " << static_cast<int>(c.grid) << " row " << c.row << " value " << c.value;
}

class KnownCoefficients : public ::testing::TestWithParam<KnownCase> {};

TEST_P(KnownCoefficients, GiveTheSameSheet)
{
    const auto& p = GetParam();
    // The setup receives a span, which does not own its elements, so this list has to outlive the
    // calls made through recalc.
    const auto coefficients = sheet::DistanceCoefficients(p.metres);
    // An empty span stands for coefficients not known, which leaves Recalculate to work them out
    // itself.
    const auto recalc = [&](bool known) {
        return Recalculate({p.grid, p.row, p.value},
                           {p.metres, p.menChecked,
                            known ? std::span<const model::SpeedCoefficients>(coefficients)
                                  : std::span<const model::SpeedCoefficients>()},
                           ",");
    };
    try {
        const auto fresh = recalc(false);
        const auto known = recalc(true);
        // Exact equality is intended: known coefficients may save work but must not shift a value
        // by even one bit.
        EXPECT_EQ(known.menLevel, fresh.menLevel);
        EXPECT_EQ(known.womenLevel, fresh.womenLevel);
        ASSERT_EQ(known.distances.size(), fresh.distances.size());
        for (std::size_t i = 0; i < fresh.distances.size(); ++i) {
            EXPECT_EQ(known.distances[i].Value, fresh.distances[i].Value) << i;
            EXPECT_EQ(known.distances[i].Text, fresh.distances[i].Text) << i;
        }
        for (int i = 1; i <= model::kMenEvents; ++i)
            EXPECT_EQ(known.men[i].Text, fresh.men[i].Text) << i;
    } catch (const RecalcError& fresh) {
        try {
            recalc(true);
            FAIL() << "computed with the coefficients known";
        } catch (const RecalcError& known) {
            EXPECT_EQ(known.Grid(), fresh.Grid());
            EXPECT_EQ(known.Row(), fresh.Row());
            EXPECT_EQ(known.Kind(), fresh.Kind());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, KnownCoefficients,
    ::testing::Values(KnownCase{Grid::Men, 1, 10.5, {100, 1000, 1609.344, 42195, 100000}, true},
                      KnownCase{Grid::Women, 3, 52.3, {200, 1500, 100000}, false},
                      KnownCase{Grid::Dist, 2, 245.0, {1000, 1500, 3000}, true},
                      KnownCase{Grid::Dist, 1, 9.8, {100, 42195}, false},
                      KnownCase{Grid::Men, 1, 14.10, {1000, 100000}, true},  // 100 km fails
                      KnownCase{Grid::Dist, 2, 20000.0, {1000, 100000, 50000}, true},
                      KnownCase{Grid::Men, 1, 9.0, {}, true}));

TEST(DistanceTimes, FailsAtTheFirstDistanceBelowItsFloor)
{
    const std::vector<double> metres = {1000, 50000, 100000};
    try {
        sheet::DistanceTimes(45, metres);
        FAIL();
    } catch (const RecalcError& e) {
        EXPECT_EQ(e.Grid(), Grid::Dist);
        // Rows count from 1, so 3 is the 100000 m; at level 45 the 1000 and 50000 m before it
        // still have times.
        EXPECT_EQ(e.Row(), 3);
        EXPECT_EQ(e.Kind(), model::FpErrorKind::InvalidOperation);
    }
    // At level 60 the same three distances all have a time, so the refusal above depends on the
    // level and not on the list.
    EXPECT_EQ(sheet::DistanceTimes(60, metres).size(), 3u);
}

}  // namespace

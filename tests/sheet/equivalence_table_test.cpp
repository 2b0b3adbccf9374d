// A table of equivalents: the range its fields give, refused fields named,
// and every row the single answer its result gets alone.
#include "sheet/equivalence_table.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "model/events.h"
#include "model/notation.h"
#include "sheet/limits.h"
#include "sheet/messages.h"
#include "support/question.h"

namespace {

using namespace strivola;
using sheet::EquivalenceTable;
using sheet::Grid;
using sheet::Question;
using sheet::RangeField;
using sheet::RangeRefusal;
using sheet::RangeTexts;
using sheet::ResultRange;
using strivola::testing::Ask;

// A distance typed into the table, as the window and --distance ask it.
Question AskDistance(double metres, std::string text, std::vector<double> rows,
                     std::vector<std::string> rowTexts, bool men)
{
    // The men's 100 m is only a starting point: the call below makes the distance the input, and a
    // table built from the question is headed by the metres instead.
    Question q = Ask(Grid::Men, 1, std::move(rows), std::move(rowTexts), men);
    sheet::AskDistance(q, metres, std::move(text));
    return q;
}

ResultRange Read(const Question& q, const RangeTexts& texts)
{
    // ReadRange returns either a range or a refusal. A refusal is recorded as a failure without
    // stopping the test, because a fatal assertion cannot be used in a function that returns a
    // value; the caller goes on with an empty range.
    auto read = sheet::ReadRange(q, texts);
    if (const auto* refused = std::get_if<RangeRefusal>(&read)) {
        ADD_FAILURE() << texts.from << " " << texts.to << " " << texts.step << " refused as "
                      << static_cast<int>(refused->kind);
        return {};
    }
    return std::get<ResultRange>(read);
}

struct RangeCase {
    const char* name;
    Question q;
    RangeTexts range;
    // Both ends count when the step lands on them: 10,00 to 11,00 by 0,10 is 10 steps and 11 rows.
    // When it does not, the last row is the one before the end: 15,00 to 16,00 by 0,30 gives
    // 15,00, 15,30, 15,60 and 15,90, so 4.
    int rows;
    std::string first;
    std::string last;
    int refused;  // rows outside the model
};

// The step is typed as positive even when the range runs down; the order of from and to sets the
// direction. The mile from 4.30,00 to 4.10,00 by 5,00 is 270, 265, 260, 255 and 250 seconds, hence
// 5 rows. A result outside the model still takes a row, so the last case has 7 rows with 3 of them
// refused.
const RangeCase kCases[] = {
    {"men100Up", Ask(Grid::Men, 1), {"10,00", "11,00", "0,10"}, 11, "10,00", "11,00", 0},
    {"women800Down",
     Ask(Grid::Women, 4),
     {"2.10,00", "2.00,00", "1,00"},
     11,
     "2.10,00",
     "2.00,00",
     0},
    {"longJumpMarks", Ask(Grid::Men, 13), {"7,00", "8,50", "0,05"}, 31, "7,00", "8,50", 0},
    {"shotToOffTheGrid", Ask(Grid::Men, 17), {"15,00", "16,00", "0,30"}, 4, "15,00", "15,90", 0},
    {"highJumpThreeDecimals",
     Ask(Grid::Men, 14),
     {"2,000", "2,100", "0,010"},
     11,
     "2,000",
     "2,100",
     0},
    {"sprintUnderTenSeconds",
     Ask(Grid::Men, 1),
     {"9,500", "9,600", "0,010"},
     11,
     "9,500",
     "9,600",
     0},
    {"distanceInTheList",
     AskDistance(1000, "1000", {1000, 1500}, {"1000", "1500"}, true),
     {"2.20,00", "2.30,00", "2,50"},
     5,
     "2.20,00",
     "2.30,00",
     0},
    {"mileAtTheWomensLevel",
     AskDistance(1609.344, "1609,344", {1000, 5000}, {"1000", "5000"}, false),
     {"4.30,00", "4.10,00", "5,00"},
     5,
     "4.30,00",
     "4.10,00",
     0},
    {"outsideTheModel", Ask(Grid::Men, 1), {"14,00", "17,00", "0,50"}, 7, "14,00", "17,00", 3},
};

class EquivalenceTableTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(EquivalenceTableTest, EveryRowIsTheSingleAnswerForItsResult)
{
    const RangeCase& c = GetParam();
    const EquivalenceTable table(c.q, Read(c.q, c.range));
    // Fatal, because the loop below asks for c.rows rows, and a range that was refused would not
    // have them.
    ASSERT_EQ(table.RowCount(), c.rows);
    // Every classic event, then every distance row, the typed one included.
    ASSERT_EQ(table.Columns().size(), 36 + c.q.metres.size());
    EXPECT_EQ(table.InputText(0), c.first);
    EXPECT_EQ(table.InputText(c.rows - 1), c.last);
    // The reference answers come from a calculator asked one result at a time, using the text the
    // row shows. That is fair for these ranges because their steps are no finer than the shown
    // text; a finer step has a test of its own below.
    const sheet::Calculator single(c.q);
    int refused = 0;
    for (int r = 0; r < c.rows; ++r) {
        const sheet::TableRow row = table.Row(r);
        EXPECT_EQ(row.input, table.InputText(r));
        const sheet::Outcome alone = single.Evaluate(row.input);
        // A row the calculator refuses must be refused in the table with the same message. It has
        // no answer to compare by column, so the loop moves on to the next row.
        if (!alone.answer) {
            ++refused;
            EXPECT_FALSE(row.outcome.answer) << row.input;
            EXPECT_EQ(row.outcome.message, alone.message) << row.input;
            continue;
        }
        ASSERT_TRUE(row.outcome.answer) << row.input << ": " << row.outcome.message;
        const sheet::Equivalence& eq = *row.outcome.answer;
        for (std::size_t k = 0; k < table.Columns().size(); ++k) {
            const sheet::TableColumn& col = table.Columns()[k];
            // Event rows count from 1 and index men and women directly. Distances also count from
            // 1 in a column but are stored from 0, so distance row 1 is distances[0].
            const auto& expected = col.grid == Grid::Men     ? alone.answer->men[col.row]
                                   : col.grid == Grid::Women ? alone.answer->women[col.row]
                                                             : alone.answer->distances[col.row - 1];
            EXPECT_EQ(sheet::ResultOf(eq, col).Text, expected.Text) << row.input << " column " << k;
        }
    }
    // Without this count, a table and a calculator that both refused every row would pass with no
    // column compared.
    EXPECT_EQ(refused, c.refused);
}

// Printed by its name, so that the listed test names stay the same from build to build.
void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Ranges, EquivalenceTableTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EquivalenceTableLayout, HeadingsAreTheCommandLinesAndTheTypedDistanceHasItsColumn)
{
    // The range is written in whole units: true marks a time, counted in ten thousandths of a
    // second, so 100000 is 10 seconds and 1000 is a step of a tenth; the final 1 is the number of
    // rows. A mark, flagged false as in the last table of this test, is counted in millionths of a
    // metre, so 1900000 is 1.9 m.
    const EquivalenceTable men(Ask(Grid::Men, 1), {true, 100000, 1000, 1});
    EXPECT_EQ(men.InputHeading(), "Ввод: 100 м (муж.)");
    // Twenty men's events, sixteen women's and one distance. Columns count from 0 and event rows
    // from 1, so column 19 is men's row 20 and column 20 is the first women's event.
    ASSERT_EQ(men.Columns().size(), 37u);
    EXPECT_EQ(men.Heading(0), "100 м (муж.)");
    EXPECT_EQ(men.Heading(19), "Копье (муж.)");
    EXPECT_EQ(men.Heading(20), "100 м (жен.)");
    EXPECT_EQ(men.Heading(36), "1000 м");

    // A distance not among the rows gets a column after them; one among
    // them is that row's column. A distance is named as strivola-calc
    // writes metres, whatever separator it was typed with.
    const Question mile = AskDistance(1609.344, "1609,344", {1000}, {"1000"}, true);
    // 2400000 ten thousandths are 240 seconds, which the row shows as 4.00,00.
    const EquivalenceTable byMile(mile, {true, 2400000, 10000, 1});
    EXPECT_EQ(byMile.InputHeading(), "Ввод: 1609.344 м");
    ASSERT_EQ(byMile.Columns().size(), 38u);
    EXPECT_EQ(byMile.Heading(36), "1000 м");
    EXPECT_EQ(byMile.Heading(37), "1609.344 м");
    const sheet::TableRow row = byMile.Row(0);
    ASSERT_TRUE(row.outcome.answer);
    EXPECT_EQ(row.input, "4.00,00");
    // The typed distance's own column must return the result that was entered, unchanged by the
    // trip through the model.
    EXPECT_EQ(sheet::ResultOf(*row.outcome.answer, byMile.Columns()[37]).Text, "4.00,00");
    const Question kilometre = AskDistance(1000, "1000", {1000}, {"1000"}, true);
    EXPECT_EQ(EquivalenceTable(kilometre, {true, 1500000, 10000, 1}).Columns().size(), 37u);

    // The columns asked for, in their order.
    const EquivalenceTable chosen(Ask(Grid::Women, 13, {400, 800}, {"400", "800"}),
                                  {false, 1900000, 10000, 1}, {{Grid::Dist, 0}, {Grid::Men, 20}});
    EXPECT_EQ(chosen.InputHeading(), "Ввод: Высота (жен.)");
    // Two requests give three columns: row 0 of the distance grid stands for all its rows, here
    // 400 and 800, and the javelin follows. The high jump, though it is the input, gets no column
    // because it was not asked for.
    ASSERT_EQ(chosen.Columns().size(), 3u);
    EXPECT_EQ(chosen.Heading(0), "400 м");
    EXPECT_EQ(chosen.Heading(1), "800 м");
    EXPECT_EQ(chosen.Heading(2), "Копье (муж.)");
}

TEST(RangeTest, HundredThousandRowsAreExactMultiplesOfTheStep)
{
    const Question men100 = Ask(Grid::Men, 1);
    // 16.49,99 is 1009.99 seconds, so the range spans 999.99 seconds, or 99999 steps of a
    // hundredth, which makes 100000 rows. Row 12345 is 10 + 123.45 = 133.45 seconds, shown as
    // 2.13,45.
    const EquivalenceTable up(men100, Read(men100, {"10,00", "16.49,99", "0,01"}));
    ASSERT_EQ(up.RowCount(), 100000);
    EXPECT_EQ(up.InputText(12345), "2.13,45");
    EXPECT_EQ(up.InputText(99999), "16.49,99");
    // Summing the step row by row drifts from these.
    EXPECT_EQ(up.ExactText(99999), "16.49,9900");
    EXPECT_EQ(up.ExactText(12345), "2.13,4500");
    double value = 0;
    // The exact text must parse back to the very double of the literal, so the comparison allows
    // no tolerance.
    ASSERT_TRUE(model::ParseTimeRes(up.ExactText(99999), value));
    EXPECT_EQ(value, 1009.99);
    ASSERT_TRUE(model::ParseTimeRes(up.ExactText(12345), value));
    EXPECT_EQ(value, 133.45);

    // The same range run downwards: row 99999 is 1009.99 - 999.99 = 10 seconds, with the step
    // still typed as positive.
    const EquivalenceTable down(men100, Read(men100, {"16.49,99", "10,00", "0,01"}));
    EXPECT_EQ(down.InputText(0), "16.49,99");
    EXPECT_EQ(down.InputText(99999), "10,00");
}

TEST(RangeTest, AStepFinerThanTheNotationShowsIsKept)
{
    // 10,005 shows as a hundredth, but its equivalents are those of 10,005.
    const Question men100 = Ask(Grid::Men, 1);
    // Five rows: 10,00, 10,005, 10,01, 10,015 and 10,02. Row 1 is the one whose shown text loses
    // the last digit.
    const EquivalenceTable table(men100, Read(men100, {"10,00", "10,02", "0,005"}));
    ASSERT_EQ(table.RowCount(), 5);
    const sheet::TableRow row = table.Row(1);
    const sheet::Calculator single(men100);
    const sheet::Outcome exact = single.Evaluate("10,005");
    const sheet::Outcome shown = single.Evaluate(row.input);
    ASSERT_TRUE(exact.answer && shown.answer && row.outcome.answer);
    EXPECT_EQ(row.input, exact.answer->men[1].Text);
    // Records whether any event separates 10,005 from its shown text. If none did, a table that
    // wrongly worked from the shown text would pass too.
    bool differs = false;
    for (int i = 1; i <= model::kWomenEvents; ++i) {
        EXPECT_EQ(row.outcome.answer->women[i].Text, exact.answer->women[i].Text);
        differs = differs || exact.answer->women[i].Text != shown.answer->women[i].Text;
    }
    // Starts at 2 because men's row 1 is the event asked about, and its text was compared above.
    for (int i = 2; i <= model::kMenEvents; ++i) {
        EXPECT_EQ(row.outcome.answer->men[i].Text, exact.answer->men[i].Text);
        differs = differs || exact.answer->men[i].Text != shown.answer->men[i].Text;
    }
    EXPECT_TRUE(differs) << "the case does not tell the exact result from the shown one";
}

// The texts to read for a question, with the reason they must be refused and the field the refusal
// must name.
struct RefusalCase {
    const char* name;
    Question q;
    RangeTexts texts;
    RangeRefusal::Kind kind;
    RangeField field;
};

using Kind = RangeRefusal::Kind;
// Both questions must be defined above kRefusals, which copies them: dynamic initialization within
// a source file follows the order of definition. One takes times and the other marks, so the cases
// reach both notations and both unit sizes.
const Question kMen100 = Ask(Grid::Men, 1);
const Question kLongJump = Ask(Grid::Men, 13);

// Two limits worked out: up to 16.50,00 by 0,01 is 1000 seconds, or 100000 steps and 100001 rows,
// one over the largest table. 277777:46.40 is 277777 hours, 46 minutes and 40 seconds: 999997200 +
// 2760 + 40 = 1000000000 seconds exactly.
const RefusalCase kRefusals[] = {
    {"letterInFrom", kMen100, {"abc", "11,00", "0,10"}, Kind::BadFormat, RangeField::From},
    // A notation reads an empty text as 0; a bound is always typed.
    {"emptyFrom", kMen100, {"", "0,20", "0,10"}, Kind::BadFormat, RangeField::From},
    {"emptyTo", kMen100, {"10,00", "", "0,10"}, Kind::BadFormat, RangeField::To},
    {"blankStep", kMen100, {"10,00", "11,00", "  "}, Kind::BadFormat, RangeField::Step},
    {"emptyMarkTo", kLongJump, {"7,00", "", "0,05"}, Kind::BadFormat, RangeField::To},
    {"nulOnlyFrom",
     kMen100,
     {std::string(1, '\0'), "11,00", "0,10"},
     Kind::BadFormat,
     RangeField::From},
    {"markWithMinutes", kLongJump, {"7.00", "8,00", "0,05"}, Kind::BadFormat, RangeField::From},
    {"zeroStep", kMen100, {"10,00", "11,00", "0,00"}, Kind::StepNotPositive, RangeField::Step},
    {"negativeStep", kMen100, {"10,00", "11,00", "-1,00"}, Kind::StepNegative, RangeField::Step},
    // "-0" seconds and ten hundredths: a notation reads it as +0,10.
    {"minusZeroStep", kMen100, {"10,00", "11,00", "-0,10"}, Kind::StepNegative, RangeField::Step},
    {"minusAfterBlanks",
     kMen100,
     {"10,00", "11,00", " -0,10"},
     Kind::StepNegative,
     RangeField::Step},
    {"minusMinutes", kMen100, {"10,00", "11,00", "-0.05,00"}, Kind::StepNegative, RangeField::Step},
    {"minusZeroMark", kLongJump, {"7,00", "8,00", "-0"}, Kind::StepNegative, RangeField::Step},
    // Below the ten thousandth a time holds: positive, but finer than a table counts.
    {"stepBelowTheUnit",
     kMen100,
     {"10,00", "11,00", "0,00001"},
     Kind::StepTooFine,
     RangeField::Step},
    {"halfAUnit", kMen100, {"10,00", "10,01", "0,00005"}, Kind::StepTooFine, RangeField::Step},
    {"markBelowAMillionth",
     kLongJump,
     {"7,00", "8,00", "0,0000004"},
     Kind::StepTooFine,
     RangeField::Step},
    {"markExponentBelowAMillionth",
     kLongJump,
     {"7,00", "8,00", "1e-7"},
     Kind::StepTooFine,
     RangeField::Step},
    {"negativeMarkStep",
     kLongJump,
     {"7,00", "8,00", "-0,05"},
     Kind::StepNegative,
     RangeField::Step},
    {"oneRowTooMany", kMen100, {"10,00", "16.50,00", "0,01"}, Kind::TooManyRows, RangeField::Step},
    {"hugeTo", kLongJump, {"0,01", "1e300", "0,01"}, Kind::TooLarge, RangeField::To},
    // A billion metres or seconds, either sign, in any field, is the first
    // result the whole units cannot hold.
    {"billionMetresFrom", kLongJump, {"1000000000", "8,00", "1"}, Kind::TooLarge, RangeField::From},
    {"minusBillionMetresTo", kLongJump, {"0", "-1000000000", "1"}, Kind::TooLarge, RangeField::To},
    {"billionMetresStep", kLongJump, {"0", "0", "1000000000"}, Kind::TooLarge, RangeField::Step},
    {"billionSecondsFrom", kMen100, {"277777:46.40", "1", "1"}, Kind::TooLarge, RangeField::From},
    {"billionSecondsStep", kMen100, {"1", "1", "277777:46.40"}, Kind::TooLarge, RangeField::Step},
};

class RangeRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RangeRefusalTest, NamesTheFieldAtFault)
{
    const RefusalCase& c = GetParam();
    const auto read = sheet::ReadRange(c.q, c.texts);
    // Fatal, because std::get on a variant holding a range would throw.
    ASSERT_TRUE(std::holds_alternative<RangeRefusal>(read));
    const RangeRefusal& refusal = std::get<RangeRefusal>(read);
    EXPECT_EQ(refusal.kind, c.kind);
    EXPECT_EQ(refusal.field, c.field);
    // The row count is checked for this kind alone; the case asks for exactly one row more than
    // the limit.
    if (c.kind == Kind::TooManyRows) {
        EXPECT_EQ(refusal.rows, sheet::kMaxTableRows + 1);
    }
}

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Fields, RangeRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RangeTest, TheLimitsAreAcceptedOnTheirSide)
{
    // One row: from equals to; the largest table; the smallest step;
    // a result just inside what the units hold.
    EXPECT_EQ(Read(kMen100, {"10,00", "10,00", "0,10"}).count, 1);
    // The same 100000 rows as above, one hundredth short of the end that is refused as
    // oneRowTooMany.
    EXPECT_EQ(Read(kMen100, {"10,00", "16.49,99", "0,01"}).count, sheet::kMaxTableRows);
    // The step is one whole unit of time, a ten thousandth: 10 steps cover 0,0010 seconds, so 11
    // rows.
    EXPECT_EQ(Read(kMen100, {"10,00", "10,0010", "0,0001"}).count, 11);
    // A descending range of one step; both ends are rows.
    EXPECT_EQ(Read(kLongJump, {"999999999", "999999998", "1"}).count, 2);
    // Just below a billion metres or seconds, either sign, in any field.
    EXPECT_EQ(Read(kLongJump, {"999999999,999999", "999999999,999999", "1"}).count, 1);
    // The limit applies to the size of the value, so a negative mark just inside it is accepted as
    // a bound, though a negative step is refused.
    EXPECT_EQ(Read(kLongJump, {"-999999999,99", "-999999999,99", "1"}).count, 1);
    // From equals to, so there is one row and the large step is never taken; this tests only that
    // the field can hold it.
    EXPECT_EQ(Read(kLongJump, {"0", "0", "999999999,99"}).count, 1);
    // One ten thousandth of a second below the billion worked out for the refusals.
    EXPECT_EQ(Read(kMen100, {"277777:46.39,9999", "277777:46.39,9999", "1"}).count, 1);
    EXPECT_EQ(Read(kMen100, {"1", "1", "277777:46.39,9999"}).count, 1);
}

TEST(RangeTest, DistancesAreReadAsTheDistanceCommandsReadThem)
{
    // The second argument is the decimal separator the text must use; the same number with a point
    // is refused further down.
    EXPECT_EQ(sheet::ReadMetres("1609,344", ","), 1609.344);
    // Both limits, 200 and 100000 metres, are themselves accepted.
    EXPECT_EQ(sheet::ReadMetres("200", ","), 200);
    EXPECT_EQ(sheet::ReadMetres("100000", ","), 100000);
    EXPECT_FALSE(sheet::ReadMetres("199", ","));
    // A thousandth outside either limit is refused, so the value is not rounded to whole metres
    // before it is checked.
    EXPECT_FALSE(sheet::ReadMetres("199,999", ","));
    EXPECT_FALSE(sheet::ReadMetres("100001", ","));
    EXPECT_FALSE(sheet::ReadMetres("100000,001", ","));
    EXPECT_FALSE(sheet::ReadMetres("1609.344", ","));
    EXPECT_FALSE(sheet::ReadMetres("", ","));
}

}  // namespace

/*
 * Drives the sheet through a fake window with typing, clicks, keys, focus changes and distance
 * commands, then checks records, cells, focus and messages. Typed text stays pending in its cell
 * until a move, Enter or a change of focus commits it; an accepted commit sets the levels and
 * refills the other rows, a refused one adds a message and leaves the records alone.
 * ExpectConsistent compares the whole screen with the sheet and has to be told which row was the
 * source of the last recalculation and which cell is still pending. Answers to the distance
 * dialogs must be queued before the button is pressed. The last tests exercise the distance list
 * by itself.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "fake_window.h"
#include "model/men.h"
#include "model/notation.h"
#include "model/running.h"
#include "model/women.h"
#include "support/sheet_check.h"

namespace {

using namespace strivola;
using sheet::Grid;
using strivola::testing::Control;
using strivola::testing::FakeWindow;

// The source row of the last recalculation keeps the value typed into it;
// every other row must be the notation of its result at the current levels.
struct Source {
    Grid grid = Grid::Men;
    int row = 1;
};

// The source row may keep its typed value, and the pending cell may differ from its record because
// its text is not committed yet. The defaults name no pending cell, so a test that leaves refused
// text on the screen has to pass its grid and row.
void ExpectConsistent(FakeWindow& w, Source source, Grid pendingGrid = Grid::None,
                      int pendingRow = 0)
{
    namespace t = strivola::testing;
    const t::SheetScreen screen{w.Fake(Grid::Men), w.Fake(Grid::Women), w.Fake(Grid::Dist),
                                w.MenChecked(), w.separator};
    const std::vector<std::string> problems = t::SheetProblems(
        w.sheet, screen, t::LastEdit{source.grid, source.row, pendingGrid, pendingRow});
    EXPECT_TRUE(problems.empty()) << t::JoinProblems(problems);
}

class SheetTest : public ::testing::Test {
protected:
    // Each test begins with men's row 1 pending and 10,00 as the source of all other rows.
    void SetUp() override { w.Activate(); }
    FakeWindow w;
};

TEST_F(SheetTest, StartUpState)
{
    const auto& s = w.sheet;
    EXPECT_EQ(w.Fake(Grid::Men).Cell(1, 1), "10,00");
    EXPECT_EQ(s.MenRes[1].Value, 10.0);
    EXPECT_EQ(w.Fake(Grid::Men).Cell(1, 9), "2:09.04");
    EXPECT_EQ(w.Fake(Grid::Women).Cell(1, 1), "10,82");
    EXPECT_EQ(w.Fake(Grid::Dist).Cell(0, 1), "1000");
    // The model takes distances in hundreds of metres: 10 stands for the 1000 m shown in column 0.
    EXPECT_EQ(w.Fake(Grid::Dist).Cell(1, 1),
              model::FormatTimeRes(model::TimeForLevel(10, s.MenLevel)));
    EXPECT_EQ(s.CurRow, 1);
    EXPECT_EQ(s.CurGrid, Grid::Men);
    EXPECT_EQ(w.focus, Control::Men);
    EXPECT_EQ(w.Fake(Grid::Men).Col(), 1);
    EXPECT_EQ(w.Fake(Grid::Men).Row(), 1);
    EXPECT_TRUE(w.messages.empty());
    ExpectConsistent(w, {Grid::Men, 1});

    // Activating again changes nothing.
    const double level = s.MenLevel;
    // Type only changes the cell. If the second Activate started the sheet afresh, 11,00 would be
    // lost; if it committed, the level would move.
    w.Type("11,00");
    w.Activate();
    EXPECT_EQ(s.MenLevel, level);
    EXPECT_EQ(w.Fake(Grid::Men).Cell(1, 1), "11,00");  // still the pending edit
    EXPECT_EQ(s.MenRes[1].Text, "10,00");
}

TEST_F(SheetTest, ArrowDownCommitsInCanonicalNotation)
{
    w.Type("10,5");
    w.Down();
    EXPECT_EQ(w.Fake(Grid::Men).Cell(1, 1), "10,50");
    EXPECT_EQ(w.sheet.MenRes[1].Text, "10,50");
    // Exact equality of doubles holds only while the sheet gets its level from the same model call
    // with the same 10.5 that the text 10,5 stands for.
    EXPECT_EQ(w.sheet.MenLevel, model::MenLevelOf(1, 10.5));
    EXPECT_EQ(w.sheet.CurRow, 2);
    EXPECT_EQ(w.Fake(Grid::Men).Row(), 2);
    ExpectConsistent(w, {Grid::Men, 1});
}

TEST_F(SheetTest, UnchangedTextCommitsNothing)
{
    // The women's grid is not being edited, so its write count shows whether leaving the men's
    // cell, coming back and clicking it set off a recalculation.
    const int writes = w.Fake(Grid::Women).writes;
    w.Down();
    w.Up();
    w.Click(Grid::Men, 1, 1);  // the pending cell itself
    EXPECT_EQ(w.Fake(Grid::Women).writes, writes);
    EXPECT_TRUE(w.messages.empty());
}

TEST_F(SheetTest, RefusedTextKeepsTheUserOnTheCell)
{
    w.Click(Grid::Women, 1, 3);
    w.Type("49,7x");
    w.Down();
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0].first, "Ошибка ввода данных");
    EXPECT_EQ(w.messages[0].second, "Неправильный формат числа!");
    EXPECT_EQ(w.Fake(Grid::Women).Row(), 3);
    EXPECT_EQ(w.Fake(Grid::Women).Cell(1, 3), "49,7x");
    // Nothing was committed, so men's row 1 is still the source and the women's cell is excused as
    // pending.
    ExpectConsistent(w, {Grid::Men, 1}, Grid::Women, 3);

    // A click in another grid: one message, the focus stays, nothing selected there.
    w.Click(Grid::Dist, 1, 1);
    // The click tries to commit the same bad text again, which brings the second message.
    EXPECT_EQ(w.messages.size(), 2u);
    EXPECT_EQ(w.focus, Control::Women);
    EXPECT_EQ(w.Fake(Grid::Dist).Col(), 0);

    // The refused cell is still the current one, so this replaces the bad text in row 3, and the
    // Down after it can move on to row 4.
    w.Type("49,70");
    w.Down();
    EXPECT_EQ(w.messages.size(), 2u);
    EXPECT_EQ(w.sheet.CurRow, 4);
    EXPECT_EQ(w.sheet.CurGrid, Grid::Women);
    EXPECT_EQ(w.sheet.WomenLevel, model::WomenLevelOf(3, 49.7));
    ExpectConsistent(w, {Grid::Women, 3});
}

TEST_F(SheetTest, LeavingTheGridCommitsAndKeepsThePosition)
{
    w.Click(Grid::Men, 1, 4);
    w.Type("45");
    // The edit button takes the focus but is no grid, so CurGrid and CurRow go on naming men's row
    // 4 after the commit.
    w.Focus(Control::Edit);  // exit with an accepted commit
    EXPECT_EQ(w.sheet.MenRes[4].Text, "45,00");
    EXPECT_EQ(w.sheet.CurGrid, Grid::Men);
    EXPECT_EQ(w.sheet.CurRow, 4);
    ExpectConsistent(w, {Grid::Men, 4});
    // Entering the distances grid makes its current cell pending.
    w.Focus(Control::Dist);
    EXPECT_EQ(w.sheet.CurGrid, Grid::Dist);
    EXPECT_EQ(w.sheet.CurRow, 1);
    EXPECT_EQ(w.Fake(Grid::Dist).Col(), 1);
    EXPECT_TRUE(w.messages.empty());
}

TEST_F(SheetTest, ColumnZeroIsNeverCurrent)
{
    w.Type("10,3");
    // Row 5 would be a valid target in column 1. It is column 0 that stops the move, and a stopped
    // move must not commit the 10,3.
    w.Click(Grid::Men, 0, 5);
    EXPECT_EQ(w.Fake(Grid::Men).Row(), 1);
    EXPECT_EQ(w.sheet.MenRes[1].Text, "10,00");  // still pending, not committed
    EXPECT_EQ(w.Fake(Grid::Men).Cell(1, 1), "10,3");
}

TEST_F(SheetTest, FirstEntryIntoTheWomensGrid)
{
    w.Type("10,1");
    // Focus alone, without a click on a cell, commits the men's text and has to select row 1 of
    // the women's grid, which had no current cell before.
    w.Focus(Control::Women);
    EXPECT_EQ(w.sheet.MenRes[1].Text, "10,10");
    EXPECT_EQ(w.Fake(Grid::Women).Col(), 1);
    EXPECT_EQ(w.Fake(Grid::Women).Row(), 1);
    EXPECT_EQ(w.sheet.CurGrid, Grid::Women);
    EXPECT_EQ(w.sheet.CurRow, 1);
    ExpectConsistent(w, {Grid::Men, 1});
}

TEST_F(SheetTest, EnterMovesDownOrCommitsOnTheLastRow)
{
    w.Click(Grid::Men, 1, 7);
    w.Type("13.30,00");
    // From row 7 Enter goes down to row 8. On row 20, the men's last, there is nowhere to go, so
    // it commits in place and the row stays current.
    w.Enter();
    EXPECT_EQ(w.sheet.CurRow, 8);
    EXPECT_EQ(w.sheet.MenRes[7].Text, "13.30,00");
    ExpectConsistent(w, {Grid::Men, 7});

    w.Click(Grid::Men, 1, 20);
    w.Type("90");
    w.Enter();
    EXPECT_EQ(w.sheet.CurRow, 20);
    EXPECT_EQ(w.sheet.MenRes[20].Text, "90,00");
    ExpectConsistent(w, {Grid::Men, 20});

    w.Click(Grid::Women, 1, 16);
    w.Type("6O,00");  // a letter O
    w.Enter();
    EXPECT_EQ(w.messages.size(), 1u);
    // Row 16 is the women's last row: the refused commit leaves the user there, as an accepted one
    // would.
    EXPECT_EQ(w.sheet.CurRow, 16);
}

TEST_F(SheetTest, EnterPastTheLastRowOfAnotherGridDoesNothing)
{
    // The pending cell lies in the women's grid, the keys go to the men's,
    // whose current row is its last: a move would pass the end.
    w.Click(Grid::Women, 1, 16);
    w.Type("bad");
    // Place and the direct change of focus go around the sheet, so CurGrid and CurRow still name
    // the women's cell when Enter arrives.
    w.Fake(Grid::Men).Place(1, 20);
    w.focus = Control::Men;
    w.Enter();
    // No message means that the text "bad" was not even tried as a commit.
    EXPECT_TRUE(w.messages.empty());
    EXPECT_EQ(w.Fake(Grid::Men).Row(), 20);
    EXPECT_EQ(w.sheet.CurGrid, Grid::Women);
    EXPECT_EQ(w.sheet.CurRow, 16);
}

TEST_F(SheetTest, NotationFollowsTheRow)
{
    w.Click(Grid::Men, 1, 12);
    w.Type("8.05,00");
    // Down commits row 12 and lands on row 13, so the next text goes there and is written in that
    // row's own notation: 8,5 becomes 8,50.
    w.Down();
    EXPECT_EQ(w.sheet.MenRes[12].Text, "8.05,00");
    w.Type("8,5");
    w.Down();
    EXPECT_EQ(w.sheet.MenRes[13].Text, "8,50");
    w.Click(Grid::Women, 1, 11);
    w.Type("54,00");
    w.Down();
    EXPECT_EQ(w.sheet.WomenRes[11].Text, "54,00");
    w.Type("7.0");  // a point is no mark under a comma
    w.Down();
    // The refused 7.0 keeps women's row 12 current, which is why 7,0 is typed into the same cell.
    EXPECT_EQ(w.messages.size(), 1u);
    w.Type("7,0");
    w.Down();
    EXPECT_EQ(w.sheet.WomenRes[12].Text, "7,00");
    ExpectConsistent(w, {Grid::Women, 12});
}

TEST_F(SheetTest, DistanceRowTakesATimeAndKeepsItsDistance)
{
    w.Click(Grid::Dist, 1, 1);
    w.Type("2.20,0");
    // A click in another grid commits the distance time first. 2.20,0 is 2 * 60 + 20 = 140
    // seconds, the value given to LevelForTime below, and its record is rewritten as 2.20,00.
    w.Click(Grid::Men, 1, 3);
    EXPECT_EQ(w.sheet.RunResList->Items[0].Text, "2.20,00");
    EXPECT_EQ(w.sheet.RunResList->Items[0].Dist, 1000);
    EXPECT_EQ(w.Fake(Grid::Dist).Cell(0, 1), "1000");
    EXPECT_EQ(w.sheet.MenLevel, model::LevelForTime(10, 140));
    ExpectConsistent(w, {Grid::Dist, 1});

    // The next distance command refills every row, the typed one included.
    w.answers = {"1500"};
    w.Press(Control::Add);
    // Grid::None names no source, so the row that was typed must now match the time computed from
    // the level like the others.
    ExpectConsistent(w, {Grid::None, 0});
    w.answers = {"3000"};
    w.Press(Control::Add);
    ExpectConsistent(w, {Grid::None, 0});
}

TEST_F(SheetTest, RadioButtonsRefillOnlyTheDistances)
{
    // Both are copies, not references, so they keep the texts from before the button was pressed.
    const auto men = w.sheet.MenRes;
    const auto women = w.sheet.WomenRes;
    const std::string menTime = w.Fake(Grid::Dist).Cell(1, 1);
    w.Press(Control::RadioWomen);
    EXPECT_EQ(w.Fake(Grid::Dist).Cell(1, 1),
              model::FormatTimeRes(model::TimeForLevel(10, w.sheet.WomenLevel)));
    // Men's and women's records are numbered from 1, up to 20 and 16; index 0 is no row.
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(w.sheet.MenRes[i].Text, men[i].Text);
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(w.sheet.WomenRes[i].Text, women[i].Text);
    w.Press(Control::RadioWomen);  // already checked: nothing
    w.Press(Control::RadioMen);
    EXPECT_EQ(w.Fake(Grid::Dist).Cell(1, 1), menTime);

    // A distance time typed with "Жен." checked is a women's time.
    w.Press(Control::RadioWomen);
    w.Click(Grid::Dist, 1, 1);
    w.Type("2.40,00");
    w.Click(Grid::Women, 1, 1);
    // 2.40,00 is 160 seconds. The women's level comes straight from that time, and the men's level
    // is then derived from the women's.
    EXPECT_EQ(w.sheet.WomenLevel, model::LevelForTime(10, 160));
    EXPECT_EQ(w.sheet.MenLevel, model::WomenToMenLevel(w.sheet.WomenLevel));
    ExpectConsistent(w, {Grid::Dist, 1});
}

TEST_F(SheetTest, AddAndEditDistances)
{
    w.answers = {"1500"};
    w.Press(Control::Add);
    // The row count includes the heading row: two distances make three rows.
    ASSERT_EQ(w.Fake(Grid::Dist).RowCount(), 3);
    EXPECT_EQ(w.Fake(Grid::Dist).Cell(0, 2), "1500");
    // With the men's button checked, 1500 m must show the same time as men's row 5.
    EXPECT_EQ(w.Fake(Grid::Dist).Cell(1, 2), w.sheet.MenRes[5].Text);
    EXPECT_EQ(w.focus, Control::Dist);
    EXPECT_EQ(w.inputs.back(), "Добавить строку");

    // Both limits are inclusive, so 200, 100000 and 1609,344 add rows and take the count from 3 to
    // 6. 199,99 and 100000,01 are out of range, abc and 1500.5 are no numbers in this notation:
    // four messages. The empty answer adds neither a row nor a message.
    w.answers = {"200", "100000", "199,99", "100000,01", "abc", "1500.5", "1609,344", ""};
    for (int i = 0; i < 8; ++i)
        w.Press(Control::Add);
    EXPECT_EQ(w.Fake(Grid::Dist).RowCount(), 6);
    EXPECT_EQ(w.Fake(Grid::Dist).Cell(0, 5), "1609,344");
    // Items is numbered from 0 and the grid rows from 1, so row 5 is Items[4].
    EXPECT_EQ(w.sheet.RunResList->Items[4].Dist, 1609.344);
    ASSERT_EQ(w.messages.size(), 4u);
    EXPECT_EQ(w.messages[0], std::make_pair(std::string("Добавить строку"),
                                            std::string("Число должно быть от 200 до 100000")));
    EXPECT_EQ(w.messages[1].second, "Число должно быть от 200 до 100000");
    EXPECT_EQ(w.messages[2].second, "Неправильный формат числа");
    EXPECT_EQ(w.messages[3].second, "Неправильный формат числа");
    ExpectConsistent(w, {Grid::Men, 1});

    // Edit proposes the row's distance; Cancel keeps it and refills.
    w.Click(Grid::Dist, 1, 1);
    w.answers = {"3000"};
    w.Press(Control::Edit);
    EXPECT_EQ(w.Fake(Grid::Dist).Cell(0, 1), "3000");
    EXPECT_EQ(w.Fake(Grid::Dist).Cell(1, 1), w.sheet.MenRes[6].Text);
    // An answer of kCancel stands for closing the box, so the 3000 from the edit before must
    // survive.
    w.answers = {FakeWindow::kCancel};
    w.Press(Control::Edit);
    EXPECT_EQ(w.Fake(Grid::Dist).Cell(0, 1), "3000");
    EXPECT_EQ(w.focus, Control::Dist);
    w.answers = {"50"};
    w.Press(Control::Edit);
    EXPECT_EQ(w.messages.back(), std::make_pair(std::string("Изменить строку"),
                                                std::string("Число должно быть от 200 до 100000")));
    EXPECT_EQ(w.Fake(Grid::Dist).Cell(0, 1), "3000");
    ExpectConsistent(w, {Grid::Men, 1});
}

// A commit after a distance was changed times the new distance, not the one
// whose coefficients the sheet kept from the commit before.
TEST_F(SheetTest, ACommitAfterADistanceChangeTimesTheNewDistance)
{
    // This first commit runs while the row is still 1000 m, so whatever the sheet keeps for that
    // distance is in place before the row becomes 3000 m.
    w.Type("10,5");
    w.Down();
    w.Click(Grid::Dist, 1, 1);
    w.answers = {"3000"};
    w.Press(Control::Edit);
    w.Click(Grid::Men, 1, 1);
    w.Type("10,2");
    w.Down();
    EXPECT_EQ(w.Fake(Grid::Dist).Cell(1, 1), w.sheet.MenRes[6].Text);
    // 30 is 3000 m in hundreds; a time still computed for 1000 m would fail here even if column 0
    // showed 3000.
    EXPECT_EQ(w.sheet.RunResList->Items[0].Value, model::TimeForLevel(30, w.sheet.MenLevel));
    ExpectConsistent(w, {Grid::Men, 1});
}

TEST_F(SheetTest, SeventeenthRowGrowsTheList)
{
    // Fifteen additions, 2000 to 3400 m, join the 1000 m row from the start and fill the capacity
    // of 16 exactly.
    for (int i = 0; i < 15; ++i) {
        w.answers = {std::to_string(2000 + i * 100)};
        w.Press(Control::Add);
    }
    EXPECT_EQ(w.sheet.RunResList->Count, 16);
    EXPECT_EQ(w.sheet.RunResList->Capacity, 16);
    w.answers = {"42195"};
    // The seventeenth record forces the growth to 32. The checks on Items[0] and Items[15] below
    // show that both ends of the full list came through.
    w.Press(Control::Add);
    EXPECT_EQ(w.sheet.RunResList->Count, 17);
    EXPECT_EQ(w.sheet.RunResList->Capacity, 32);
    EXPECT_EQ(w.Fake(Grid::Dist).Cell(1, 17), w.sheet.MenRes[9].Text);
    EXPECT_EQ(w.sheet.RunResList->Items[0].Dist, 1000);
    EXPECT_EQ(w.sheet.RunResList->Items[15].Dist, 3400);
    ExpectConsistent(w, {Grid::Men, 1});
}

// A result that the notation accepts but the model cannot carry through:
// nothing changes, the user is told which row fails, the move is refused.
struct RangeCase {
    Grid grid;
    int row;
    const char* text;
    // Adds a 100000 m row beforehand, so that the distance list can be the part that fails.
    bool farDistance;
    const char* message;
};

void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << static_cast<int>(c.grid) << "/" << c.row << " " << c.text;
}

class RangeRefusal : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeRefusal, LeavesTheSheetWhole)
{
    const auto& p = GetParam();
    FakeWindow w;
    w.Activate();
    if (p.farDistance) {
        w.answers = {"100000"};
        w.Press(Control::Add);
    }
    // Taken after the optional distance was added and before any typing, so the later comparison
    // sees only what the refused commit did.
    const auto men = w.sheet.MenRes;
    const auto women = w.sheet.WomenRes;
    const double menLevel = w.sheet.MenLevel;
    w.Click(p.grid, 1, p.row);
    w.Type(p.text);
    w.Down();
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0].first, "Ошибка ввода данных");
    EXPECT_EQ(w.messages[0].second, p.message);
    EXPECT_EQ(w.Fake(p.grid).Row(), p.row);
    EXPECT_EQ(w.Fake(p.grid).Cell(1, p.row), p.text);  // the typed text stays
    EXPECT_EQ(w.sheet.MenLevel, menLevel);
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(w.sheet.MenRes[i].Text, men[i].Text);
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(w.sheet.WomenRes[i].Text, women[i].Text);
    // The refused value never became the source: men's row 1 still is, and the typed cell is only
    // pending.
    ExpectConsistent(w, {Grid::Men, 1}, p.grid, p.row);

    // Leaving the grid is refused the same way: the focus comes back.
    w.Focus(Control::Add);
    EXPECT_EQ(w.messages.size(), 2u);
    EXPECT_EQ(w.focus, strivola::testing::ControlFor(p.grid));
}

// The row named in the message need not be the one typed into: 15,70 in men's row 1 fails at the
// women's marathon, and 14,10 fails at the added 100000 m.
INSTANTIATE_TEST_SUITE_P(
    Cases, RangeRefusal,
    ::testing::Values(
        RangeCase{Grid::Men, 1, "15,70", false, "Результат вне области расчёта: Марафон (жен.)"},
        RangeCase{Grid::Women, 1, "19,00", false, "Результат вне области расчёта: Марафон (жен.)"},
        RangeCase{Grid::Men, 10, "0,10", false, "Результат вне области расчёта: 110 м с/б (муж.)"},
        RangeCase{Grid::Men, 1, "14,10", true, "Результат вне области расчёта: 100000 м"},
        RangeCase{Grid::Men, 18, "", false, "Результат вне области расчёта: Диск (муж.)"}));

TEST_F(SheetTest, DistanceCommandsRefusedByTheModel)
{
    w.Type("14,00");
    w.Down();
    ASSERT_TRUE(w.messages.empty());
    w.answers = {"100000"};
    w.Press(Control::Add);
    EXPECT_TRUE(w.messages.empty());  // 14,00 still reaches 100 km
    w.Click(Grid::Men, 1, 1);
    // Slightly slower than 14,00 but still accepted with 100000 m in the list; 14,15 further down
    // is not.
    w.Type("14,08");
    w.Down();
    ASSERT_TRUE(w.messages.empty());
    w.Click(Grid::Dist, 1, 1);
    // Row 1 becomes 99000 m while 100000 m stays in row 2, so a later failure is reported for
    // 99000 m, the first of the two.
    w.answers = {"99000"};
    w.Press(Control::Edit);
    EXPECT_TRUE(w.messages.empty());

    // Now women's level cannot give 100 km: the radio button is put back.
    w.Press(Control::RadioWomen);
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0].first, "Дистанции");
    EXPECT_EQ(w.messages[0].second, "Результат вне области расчёта: 99000 м");
    // The refused switch must leave the men's button checked, or the distances would be shown
    // under the wrong heading.
    EXPECT_TRUE(w.MenChecked());
    ExpectConsistent(w, {Grid::Men, 1});

    w.Click(Grid::Men, 1, 1);
    w.Type("14,15");
    w.Down();
    EXPECT_EQ(w.messages.size(), 2u);  // the 99 km and 100 km rows fail now
    EXPECT_EQ(w.messages[1].second, "Результат вне области расчёта: 99000 м");

    const int rows = w.Fake(Grid::Dist).RowCount();
    // Puts the recorded text back into the pending cell. Pressing Add moves the focus and so tries
    // to commit; unchanged text commits nothing, and no third message appears.
    w.Fake(Grid::Men).SetCell(1, 1, w.sheet.MenRes[1].Text);
    w.answers = {"100000"};
    w.Press(Control::Add);  // the focus leaves the corrected cell
    EXPECT_TRUE(w.messages.size() == 2u);
    // The list already holds 100000 m, so this also shows that a distance may occur twice.
    EXPECT_EQ(w.Fake(Grid::Dist).RowCount(), rows + 1);
}

TEST_F(SheetTest, AddAndEditRefusedByTheModel)
{
    // Accepted because only 1000 m is in the list. The level it sets is what makes the long
    // distances below fail.
    w.Type("14,50");
    w.Down();
    ASSERT_TRUE(w.messages.empty());
    const int rows = w.Fake(Grid::Dist).RowCount();
    w.answers = {"100000"};
    w.Press(Control::Add);
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0],
              std::make_pair(std::string("Добавить строку"),
                             std::string("Результат вне области расчёта: 100000 м")));
    EXPECT_EQ(w.Fake(Grid::Dist).RowCount(), rows);
    // One less than the grid's rows, which include the heading.
    EXPECT_EQ(w.sheet.RunResList->Count, rows - 1);

    w.Click(Grid::Dist, 1, 1);
    w.answers = {"90000"};
    w.Press(Control::Edit);
    ASSERT_EQ(w.messages.size(), 2u);
    EXPECT_EQ(w.messages[1], std::make_pair(std::string("Изменить строку"),
                                            std::string("Результат вне области расчёта: 90000 м")));
    // A refused edit must restore both the shown distance and the record, not only one of them.
    EXPECT_EQ(w.Fake(Grid::Dist).Cell(0, 1), "1000");
    EXPECT_EQ(w.sheet.RunResList->Items[0].Dist, 1000);
    ExpectConsistent(w, {Grid::Men, 1});
}

// Whatever arrives in a cell — a megabyte pasted, NUL bytes, bytes that are
// no UTF-8, tabs — is refused as a format, with one message and no change.
std::string Describe(const std::string& s)
{
    std::string shown;
    // Bytes from 0x80 up turn into '?' on every platform: a signed char makes them negative, below
    // 0x20, and an unsigned one puts them above 0x7e.
    for (char c : s.substr(0, 8))
        shown += (c >= 0x20 && c < 0x7f) ? c : '?';
    return std::to_string(s.size()) + " bytes from \"" + shown + "\"";
}

// A type of its own lets PrintTo below choose what a failure prints; a bare std::string parameter
// would be written out in full, a megabyte included.
struct Strange {
    std::string text;
};

void PrintTo(const Strange& s, std::ostream* os)
{
    *os << Describe(s.text);
}

class StrangeText : public ::testing::TestWithParam<Strange> {};

TEST_P(StrangeText, IsRefusedWhole)
{
    FakeWindow w;
    w.Activate();
    // One window serves all four cells, so each pass has to leave it repaired for the next one.
    for (const auto& [grid, row] : {std::pair{Grid::Men, 1}, std::pair{Grid::Men, 14},
                                    std::pair{Grid::Women, 12}, std::pair{Grid::Dist, 1}}) {
        w.Click(grid, 1, row);
        const auto before = w.messages.size();
        w.Type(GetParam().text);
        w.Enter();
        ASSERT_EQ(w.messages.size(), before + 1)
            << Describe(GetParam().text) << " in grid " << int(grid) << " row " << row;
        EXPECT_EQ(w.messages.back().second, "Неправильный формат числа!");
        // The comparison sits inside EXPECT_TRUE because EXPECT_EQ would print both strings in
        // full when they differ.
        EXPECT_TRUE(w.Fake(grid).Cell(1, row) == GetParam().text) << Describe(GetParam().text);
        EXPECT_EQ(w.sheet.CurRow, row);
        // Without valid text in the cell the next click would be refused. The text put back equals
        // the record, so Enter commits nothing and men's row 1 stays the source on every pass.
        w.Type(grid == Grid::Men && row == 1 ? "10,00"
               : grid == Grid::Dist          ? w.sheet.RunResList->Items[0].Text
               : grid == Grid::Men           ? w.sheet.MenRes[row].Text
                                             : w.sheet.WomenRes[row].Text);
        w.Enter();
        ExpectConsistent(w, {Grid::Men, 1});
    }
}

// The lengths passed to std::string keep the embedded NUL bytes, which would otherwise end the
// text. The literal after \xfe is split because the hex escape would swallow the digits of 10,00.
INSTANTIATE_TEST_SUITE_P(Inputs, StrangeText,
                         ::testing::Values(Strange{std::string(1 << 20, '7') + "x"},
                                           Strange{std::string(1 << 20, ' ') + "x"},
                                           Strange{std::string("10\0,00", 6)},
                                           Strange{std::string("\0\0\0x", 4)},
                                           Strange{"\xff\xfe"
                                                   "10,00"},
                                           Strange{"10,0\xc3"}, Strange{"\t10,00"},
                                           Strange{"10,00\t"}, Strange{"1e99999999999999999999x"},
                                           Strange{std::string(100000, ',')}));

TEST(RunResList, GrowsBySixteen)
{
    sheet::TRunResList list;
    EXPECT_EQ(list.Capacity, 16);
    EXPECT_EQ(list.Count, 0);
    EXPECT_EQ(list.Items.size(), 16u);
    // 33 additions cross two limits: capacity is 16 up to the 16th, 32 up to the 32nd and 48 from
    // the 33rd.
    for (int i = 1; i <= 33; ++i) {
        list.Add({std::to_string(i), 0, static_cast<double>(i)});
        EXPECT_EQ(list.Capacity, i <= 16 ? 16 : i <= 32 ? 32 : 48) << i;
        // Items is as long as the capacity, not the count, so code that walks the records has to
        // stop at Count.
        EXPECT_EQ(static_cast<int>(list.Items.size()), list.Capacity);
    }
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(list.Items[i].Dist, i + 1);
    // The first slot past Count exists but holds an empty record.
    EXPECT_TRUE(list.Items[33].Text.empty());
    list.Clear();
    EXPECT_EQ(list.Count, 0);
    // Clear gives up the blocks as well, down to 0 and not to the 16 of a new list, so the next
    // Add has to bring a block back.
    EXPECT_EQ(list.Capacity, 0);
    EXPECT_TRUE(list.Items.empty());
    list.Add({"1", 0, 1});
    EXPECT_EQ(list.Capacity, 16);
    EXPECT_EQ(list.Count, 1);
}

// Growing adds a block: every record already stored stays at its address.
TEST(RunResList, GrowingLeavesTheStoredRecordsInPlace)
{
    sheet::TRunResList list;
    list.Add({"first", 0, 200});
    const sheet::TRunResRec* first = &list.Items[0];
    const sheet::TRunResRec* last = nullptr;
    for (int i = 2; i <= 1000; ++i) {
        list.Add({std::to_string(i), 0, 200.0 + i});
        // The 16th record is the last of the first block; its address is noted before the 17th
        // makes the list grow.
        if (i == 16)
            last = &list.Items[15];
    }
    // Storage that moved its elements to grow would fail these two comparisons.
    EXPECT_EQ(&list.Items[0], first);
    EXPECT_EQ(&list.Items[15], last);
    EXPECT_EQ(first->Text, "first");
    EXPECT_EQ(last->Dist, 216);
    EXPECT_EQ(list.Items[999].Text, "1000");
    // 1000 records need 63 blocks of 16, which is 1008; 62 blocks would hold only 992.
    EXPECT_EQ(list.Capacity, 1008);
    EXPECT_EQ(list.Items.size(), 1008u);
}

TEST(RunResList, KeepsItsOwnCopy)
{
    sheet::TRunResList list;
    sheet::TRunResRec rec{"1500", 0, 1500};
    list.Add(rec);
    rec.Text = "changed";
    EXPECT_EQ(list.Items[0].Text, "1500");
}

}  // namespace

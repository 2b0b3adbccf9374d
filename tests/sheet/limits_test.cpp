#include "sheet/limits.h"

#include <gtest/gtest.h>
#include <string>

#include "fake_window.h"

namespace {

using namespace strivola;
using sheet::Grid;
using strivola::testing::Control;
using strivola::testing::FakeWindow;

class LimitsTest : public ::testing::Test {
protected:
    void SetUp() override { w.Activate(); }
    FakeWindow w;
};

// Leading zeros keep a text a result at any length, so only the limit
// itself can refuse it.
std::string PaddedTen(std::size_t length)
{
    return std::string(length - 5, '0') + "10,00";
}

TEST_F(LimitsTest, ACellTextUpToAMebibyteCommits)
{
    w.Click(Grid::Men, 1, 1);
    w.Type(PaddedTen(sheet::kMaxCellText));
    w.Down();
    EXPECT_TRUE(w.messages.empty());
    EXPECT_EQ(w.sheet.MenRes[1].Text, "10,00");
    EXPECT_EQ(w.sheet.CurRow, 2);
}

TEST_F(LimitsTest, ALongerCellTextIsRefusedAsNotAResult)
{
    struct Cell {
        Grid grid;
        int row;
    };
    for (const Cell c : {Cell{Grid::Men, 2}, Cell{Grid::Women, 1}, Cell{Grid::Dist, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.grid));
        const std::string before = w.Fake(c.grid).Cell(1, c.row);
        const std::size_t messages = w.messages.size();
        const double level = w.sheet.MenLevel;
        const std::string typed = PaddedTen(sheet::kMaxCellText + 1);
        w.Click(c.grid, 1, c.row);
        w.Type(typed);
        w.Enter();
        ASSERT_EQ(w.messages.size(), messages + 1);
        EXPECT_EQ(w.messages.back(), std::make_pair(std::string("Ошибка ввода данных"),
                                                    std::string("Неправильный формат числа!")));
        // The user stays on the cell with the whole text; the sheet is as it was.
        EXPECT_EQ(w.sheet.CurRow, c.row);
        EXPECT_TRUE(w.Fake(c.grid).Cell(1, c.row) == typed);
        EXPECT_EQ(w.sheet.MenLevel, level);
        w.Type(before);
        w.Enter();
        EXPECT_EQ(w.messages.size(), messages + 1);
    }
}

TEST_F(LimitsTest, AddStopsAtTheLastRowTheWindowHolds)
{
    w.answers.assign(sheet::kMaxDistanceRows - 1, "1500");
    for (int i = 1; i < sheet::kMaxDistanceRows; ++i)
        w.Press(Control::Add);
    ASSERT_EQ(w.sheet.RunResList->Count, sheet::kMaxDistanceRows);
    ASSERT_TRUE(w.messages.empty());
    const std::size_t asked = w.inputs.size();

    // One more is refused before any question, so no typed distance is lost.
    w.answers = {"3000"};
    w.Press(Control::Add);
    EXPECT_EQ(w.inputs.size(), asked);
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0], std::make_pair(std::string("Добавить строку"),
                                            std::string("Не больше 100000 строк")));
    EXPECT_EQ(w.sheet.RunResList->Count, sheet::kMaxDistanceRows);
    EXPECT_EQ(w.Fake(Grid::Dist).RowCount(), sheet::kMaxDistanceRows + 1);

    // The rows held are still the user's to change.
    w.Click(Grid::Dist, 1, sheet::kMaxDistanceRows);
    w.Press(Control::Edit);
    EXPECT_EQ(w.Fake(Grid::Dist).Cell(0, sheet::kMaxDistanceRows), "3000");
    EXPECT_EQ(w.Fake(Grid::Dist).Cell(1, sheet::kMaxDistanceRows), w.sheet.MenRes[6].Text);
    EXPECT_EQ(w.messages.size(), 1u);
}

}  // namespace

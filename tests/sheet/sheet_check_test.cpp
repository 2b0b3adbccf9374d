/*
 * Damages an activated sheet in one way per case and expects SheetProblems to report it. Problems
 * bundles the three fake grids, the state of the men's radio button and the separator into the
 * screen that the check holds against the sheet's records. A case is judged twice, with the last
 * edit named and with nullopt, because a lone odd cell is noticed only when the edited row is
 * known.
 */
#include "support/sheet_check.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

#include "fake_window.h"

// The shared check must see each way a sheet can fall apart, or every suite
// that leans on it passes for nothing.
namespace {

using strivola::sheet::Grid;
using strivola::testing::FakeWindow;
using strivola::testing::LastEdit;

std::vector<std::string> Problems(FakeWindow& w, const std::optional<LastEdit>& edit)
{
    const strivola::testing::SheetScreen screen{w.Fake(Grid::Men), w.Fake(Grid::Women),
                                                w.Fake(Grid::Dist), w.MenChecked(), w.separator};
    return strivola::testing::SheetProblems(w.sheet, screen, edit);
}

struct Damage {
    const char* what;
    std::function<void(FakeWindow&)> apply;
    // False only for the single odd cell: with no edit named one mismatch passes, while two are
    // reported.
    bool seenByRandomRun;  // without knowing the row typed into
};

// By its name: the default printer would read the padding bytes.
void PrintTo(const Damage& d, std::ostream* os)
{
    *os << d.what;
}

class SheetCheck : public ::testing::TestWithParam<Damage> {};

TEST_P(SheetCheck, NamesTheDamage)
{
    FakeWindow w;
    w.Activate();
    // Both forms must start out without problems, or a later report could not be put down to the
    // damage.
    ASSERT_TRUE(Problems(w, LastEdit{Grid::Men, 1}).empty());
    ASSERT_TRUE(Problems(w, std::nullopt).empty());

    SCOPED_TRACE(GetParam().what);
    GetParam().apply(w);
    EXPECT_FALSE(Problems(w, LastEdit{Grid::Men, 1}).empty());
    // Compared both ways: a case marked false also fails once the check starts to report it.
    EXPECT_EQ(!Problems(w, std::nullopt).empty(), GetParam().seenByRandomRun);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetCheck,
    ::testing::Values(
        Damage{"a cell that differs from its record",
               [](FakeWindow& w) { w.Fake(Grid::Women).SetCell(1, 4, "1,00"); }, false},
        Damage{"two such cells",
               [](FakeWindow& w) {
                   w.Fake(Grid::Women).SetCell(1, 4, "1,00");
                   w.Fake(Grid::Men).SetCell(1, 2, "1,00");
               },
               true},
        Damage{"a record of another level, shown as it is",
               [](FakeWindow& w) {
                   // Record and cell change together, so they agree with each other and only the
                   // level gives them away.
                   w.sheet.MenRes[5].Text = "1,00";
                   w.sheet.MenRes[5].Value = 1.0;
                   w.Fake(Grid::Men).SetCell(1, 5, "1,00");
               },
               true},
        Damage{"a distance time of another level",
               [](FakeWindow& w) {
                   // 1.00,00 is one minute, hence the Value of 60 seconds: text and value agree
                   // here too.
                   w.sheet.RunResList->Items[0].Text = "1.00,00";
                   w.sheet.RunResList->Items[0].Value = 60;
                   w.Fake(Grid::Dist).SetCell(1, 1, "1.00,00");
               },
               true},
        Damage{"a distance column that shows another distance",
               [](FakeWindow& w) { w.Fake(Grid::Dist).SetCell(0, 1, "1500"); }, true},
        Damage{"a distance grid longer than the list",
               [](FakeWindow& w) { w.Fake(Grid::Dist).SetRowCount(3); }, true},
        Damage{"levels that do not pair", [](FakeWindow& w) { w.sheet.WomenLevel *= 1.01; }, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(SheetCheck, ExcusesTheCellBeingEdited)
{
    FakeWindow w;
    w.Activate();
    w.Fake(Grid::Women).SetCell(1, 4, "1,00");
    // The same odd cell passes when row 4 is named as pending and is reported when row 5 is.
    EXPECT_TRUE(Problems(w, LastEdit{Grid::Men, 1, Grid::Women, 4}).empty());
    EXPECT_FALSE(Problems(w, LastEdit{Grid::Men, 1, Grid::Women, 5}).empty());
}

}  // namespace

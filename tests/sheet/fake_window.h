/*
 * Lets tests drive a real Sheet by user actions, with plain members in place of a screen. An
 * action such as Click, Down or Press becomes calls into the Sheet, which reads and writes back
 * through the GridPort and WindowPort overrides. Focus is the centre of it: it raises Exit and
 * Enter, and together with FakeGrid::SetFocus it uses focus, inExit and refocused to let the Sheet
 * hold the user on a cell. Messages and prompts are recorded for the test to check, and replies
 * must be queued in answers before the action that asks for them.
 */
#pragma once

#include <array>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "sheet/ports.h"
#include "sheet/sheet.h"

// A window without widgets that raises the grid events in the platform's
// order: selection checks before moves, Exit of the old control before
// Enter of the new, a click that selects only when the focus arrived.
namespace strivola::testing {

using sheet::Grid;

enum class Control { None, Men, Women, Dist, Add, Edit, RadioMen, RadioWomen };

inline bool IsGrid(Control c)
{
    return c == Control::Men || c == Control::Women || c == Control::Dist;
}

// Any control that is not the men's or women's grid maps to Dist, even a button, so Type, Down, Up
// and Enter need the focus to be on a grid already.
inline Grid GridFor(Control c)
{
    return c == Control::Men ? Grid::Men : c == Control::Women ? Grid::Women : Grid::Dist;
}

inline Control ControlFor(Grid g)
{
    return g == Grid::Men ? Control::Men : g == Grid::Women ? Control::Women : Control::Dist;
}

class FakeWindow;

class FakeGrid : public sheet::GridPort {
public:
    FakeGrid(FakeWindow& window, Grid grid, int rows) : window_(window), grid_(grid), cells_(rows)
    {
    }

    std::string Cell(int col, int row) const override { return cells_.at(row)[col]; }
    void SetCell(int col, int row, const std::string& text) override
    {
        cells_.at(row)[col] = text;
        ++writes;
    }
    int RowCount() const override { return static_cast<int>(cells_.size()); }
    void SetRowCount(int rows) override { cells_.resize(rows); }
    int Col() const override { return col_; }
    int Row() const override { return row_; }
    void SetCurrentCell(int col, int row) override;
    void SetFocus() override;

    // Test-only: move without any event.
    void Place(int col, int row)
    {
        col_ = col;
        row_ = row;
    }

    int writes = 0;

private:
    FakeWindow& window_;
    Grid grid_;
    // Indexed by row, then column. Row 0 is the heading, which is why the current row starts at 1
    // and Up stops there.
    std::vector<std::array<std::string, 2>> cells_;
    int col_ = 0;
    int row_ = 1;
};

class FakeWindow : public sheet::WindowPort {
public:
    FakeWindow()
        : men_(*this, Grid::Men, 21),
          women_(*this, Grid::Women, 17),
          dist_(*this, Grid::Dist, 2),
          sheet(*this)
    {
        // What the window's creation writes before the sheet exists.
        dist_.SetCell(0, 1, "1000");
        sheet.CreateDistanceList();
    }

    sheet::GridPort& GridOf(Grid g) override { return Fake(g); }
    FakeGrid& Fake(Grid g) { return g == Grid::Men ? men_ : g == Grid::Women ? women_ : dist_; }
    bool MenChecked() const override { return menChecked_; }
    void SetMenChecked(bool men) override
    {
        if (men == menChecked_)
            return;
        // Set before the click, so that a Sheet asking MenChecked from inside RadBtnClick sees the
        // new choice.
        menChecked_ = men;
        sheet.RadBtnClick();  // the platform raises the click of the newly checked button
    }
    std::string DecimalSeparator() const override { return separator; }
    void ShowError(const std::string& caption, const std::string& text) override
    {
        messages.emplace_back(caption, text);
    }
    std::string InputBox(const std::string& caption, const std::string&,
                         const std::string& defaultText) override
    {
        inputs.push_back(caption);
        if (answers.empty())
            return defaultText;  // Cancel
        std::string a = answers.front();
        answers.pop_front();
        // Cancel gives the default text back, just as an empty queue does. The kCancel marker lets
        // a test cancel one prompt and still answer a later one.
        return a == kCancel ? defaultText : a;
    }

    // The user's actions.
    void Focus(Control target);
    void Click(Grid g, int col, int row)
    {
        Focus(ControlFor(g));
        // If Exit of the old grid took the focus back, the click must not move the selection.
        if (focus == ControlFor(g))
            Fake(g).SetCurrentCell(col, row);
    }
    void Type(const std::string& text)
    {
        FakeGrid& g = Fake(GridFor(focus));
        // Only the cell's text changes here; the Sheet hears of it on the next Enter, move or loss
        // of focus.
        g.SetCell(g.Col(), g.Row(), text);
    }
    void Down()
    {
        FakeGrid& g = Fake(GridFor(focus));
        if (g.Row() + 1 < g.RowCount())
            g.SetCurrentCell(g.Col(), g.Row() + 1);
    }
    void Up()
    {
        FakeGrid& g = Fake(GridFor(focus));
        if (g.Row() > 1)
            g.SetCurrentCell(g.Col(), g.Row() - 1);
    }
    void Enter() { sheet.StringGrid1KeyPress(GridFor(focus), '\r'); }
    void Press(Control button)
    {
        Focus(button);
        if (focus != button)
            return;
        if (button == Control::Add)
            sheet.BitBtnAddClick();
        else if (button == Control::Edit)
            sheet.BitBtnEditClick();
        else if (button == Control::RadioMen)
            SetMenChecked(true);
        else if (button == Control::RadioWomen)
            SetMenChecked(false);
    }
    void Activate() { sheet.SetStartUpState(); }

    // Split in two because a hex escape takes in all the hex digits that follow: in one literal,
    // the c and a of cancel would join \x01.
    static constexpr const char* kCancel =
        "\x01"
        "cancel";

    std::string separator = ",";
    std::vector<std::pair<std::string, std::string>> messages;
    std::vector<std::string> inputs;
    std::deque<std::string> answers;
    Control focus = Control::None;
    bool inExit = false;
    bool refocused = false;

private:
    bool menChecked_ = true;
    FakeGrid men_;
    FakeGrid women_;
    FakeGrid dist_;

public:
    // Declared last, so the grids it may reach through the window are built before it and
    // destroyed after it.
    sheet::Sheet sheet;
};

inline void FakeGrid::SetCurrentCell(int col, int row)
{
    bool can = true;
    // The position is still the old one during the check, and stays so if the Sheet clears can.
    window_.sheet.OnSelectCell(grid_, col, row, can);
    if (can) {
        col_ = col;
        row_ = row;
    }
}

inline void FakeGrid::SetFocus()
{
    const Control me = ControlFor(grid_);
    if (window_.inExit && window_.focus == me) {
        window_.refocused = true;  // Exit gives the focus back: the change is undone
        return;
    }
    window_.Focus(me);
}

inline void FakeWindow::Focus(Control target)
{
    if (target == focus)
        return;
    const Control old = focus;
    if (IsGrid(old)) {
        inExit = true;
        refocused = false;
        // focus still names the old grid while Exit runs; that is how SetFocus recognises a Sheet
        // keeping the user there.
        sheet.StringGrid1Exit(GridFor(old));
        inExit = false;
        if (refocused)
            return;
    }
    focus = target;
    if (IsGrid(target))
        sheet.StringGrid1Enter(GridFor(target));
}

}  // namespace strivola::testing

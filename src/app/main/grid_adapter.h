/*
 * Lets the sheet read and change a string grid through its own port, without knowing Qt. Each call
 * goes straight to the widget, with text converted between UTF-8 std::string and QString on the
 * way, so the adapter holds no copy that could go stale.
 */
#pragma once

#include "sheet/ports.h"
#include "widgets/string_grid.h"

namespace strivola::app {

// The sheet's view of one string grid.
class GridAdapter : public sheet::GridPort {
public:
    explicit GridAdapter(widgets::StringGrid& grid) : grid_(grid) {}

    std::string Cell(int col, int row) const override { return grid_.cell(col, row).toStdString(); }
    void SetCell(int col, int row, const std::string& text) override
    {
        grid_.setCell(col, row, QString::fromStdString(text));
    }
    int RowCount() const override { return grid_.rowCount(); }
    void SetRowCount(int rows) override { grid_.setRowCount(rows); }
    int Col() const override { return grid_.col(); }
    int Row() const override { return grid_.row(); }
    void SetCurrentCell(int col, int row) override { grid_.setCurrentCell(col, row); }
    void SetFocus() override { grid_.setFocus(Qt::OtherFocusReason); }
    void BeginUpdate() override { grid_.beginUpdate(); }
    void EndUpdate() override { grid_.endUpdate(); }

private:
    // Not owned: the grid must outlive its adapter.
    widgets::StringGrid& grid_;
};

}  // namespace strivola::app

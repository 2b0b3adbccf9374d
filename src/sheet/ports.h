#pragma once

#include <string>

#include "sheet/records.h"

// What the sheet needs of the main window, as small interfaces: the sheet
// is tested against fakes of these, the window implements them over Qt.
namespace strivola::sheet {

// One string grid: cells by column and row (row 0 the fixed header).
class GridPort {
public:
    virtual ~GridPort() = default;

    virtual std::string Cell(int col, int row) const = 0;
    virtual void SetCell(int col, int row, const std::string& text) = 0;
    virtual int RowCount() const = 0;
    virtual void SetRowCount(int rows) = 0;
    virtual int Col() const = 0;
    virtual int Row() const = 0;
    // Moves the current cell. The grid raises its selection check for the
    // target first and moves only if the check allows it.
    virtual void SetCurrentCell(int col, int row) = 0;
    virtual void SetFocus() = 0;
    // Around a refill: the grid may tell its changed cells once at the end.
    // Calls nest.
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}
};

class WindowPort {
public:
    virtual ~WindowPort() = default;

    virtual GridPort& GridOf(Grid grid) = 0;
    virtual bool MenChecked() const = 0;
    virtual void SetMenChecked(bool men) = 0;
    virtual std::string DecimalSeparator() const = 0;
    // Modal: an error icon, the text, the caption, one OK button.
    virtual void ShowError(const std::string& caption, const std::string& text) = 0;
    // Modal: returns the edited text on OK and the default on Cancel.
    virtual std::string InputBox(const std::string& caption, const std::string& prompt,
                                 const std::string& defaultText) = 0;
};

}  // namespace strivola::sheet

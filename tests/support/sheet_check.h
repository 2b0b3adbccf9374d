#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sheet/ports.h"
#include "sheet/sheet.h"

// Whether the sheet holds together: the grids show its records, and every
// row is the notation of its result at the current levels. One check for
// the sheet's own tests, the window's and the random runs; each framework
// reports the problems its own way.
namespace strivola::testing {

// What the window shows of the sheet.
struct SheetScreen {
    const sheet::GridPort& men;
    const sheet::GridPort& women;
    const sheet::GridPort& dist;
    bool menChecked = true;
    std::string separator = ",";
};

// The row typed into last keeps the value typed there; every other row must
// be the notation of its result. A cell being edited may show a text its
// record does not hold yet.
struct LastEdit {
    sheet::Grid grid = sheet::Grid::Men;  // None: every row comes from the levels
    int row = 1;
    sheet::Grid pendingGrid = sheet::Grid::None;
    int pendingRow = 0;
};

// An empty list when the sheet holds together. Without a LastEdit (a random
// run that does not follow which row was typed into) any row whose value
// gives the level exactly may keep its own text, one cell may show an edit,
// and the levels may pair either way.
std::vector<std::string> SheetProblems(const sheet::Sheet& s, const SheetScreen& screen,
                                       const std::optional<LastEdit>& edit);

// The problems one to a line, for a failure message.
std::string JoinProblems(const std::vector<std::string>& problems);

}  // namespace strivola::testing

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sheet/calculator.h"

// The questions the suites of several layers put to the sheet.
namespace strivola::testing {

// A question on one row of a grid, over distance rows of these metres
// typed as texts, at the men's level or the women's.
inline sheet::Question Ask(sheet::Grid grid, int row, std::vector<double> metres,
                           std::vector<std::string> texts, bool men = true)
{
    sheet::Question q;
    q.grid = grid;
    q.row = row;
    q.metres = std::move(metres);
    q.metreTexts = std::move(texts);
    q.menChecked = men;
    return q;
}

// The same at the men's level, the metres typed as whole numbers.
inline sheet::Question Ask(sheet::Grid grid, int row, std::vector<double> metres = {1000})
{
    std::vector<std::string> texts;
    for (const double m : metres)
        texts.push_back(std::to_string(static_cast<long>(m)));
    return Ask(grid, row, std::move(metres), std::move(texts));
}

}  // namespace strivola::testing

#pragma once

#include <string>
#include <vector>

#include "cli/calculator.h"

namespace strivola::cli::testing {

// A question on one row of a grid with the metres typed as whole numbers.
inline Question Ask(sheet::Grid grid, int row, std::vector<double> metres = {1000})
{
    Question q;
    q.grid = grid;
    q.row = row;
    q.metres = metres;
    for (double m : metres)
        q.metreTexts.push_back(std::to_string(static_cast<long>(m)));
    return q;
}

}  // namespace strivola::cli::testing

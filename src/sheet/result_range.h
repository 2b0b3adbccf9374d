#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sheet/records.h"

// A range of results of one row, as the table window and strivola-calc's
// table both count it. Results are held as whole units of the row's
// notation, ten thousandths of a second (what a time text can hold) or
// millionths of a metre, so that row i is exactly from + i·step and a
// "to" on the grid is the last row, with no rounding carried from row to row.
namespace strivola::sheet {

inline constexpr std::int64_t kMaxTableRows = 100'000;
// A result beyond this many seconds or metres would overflow the units.
inline constexpr double kLargestRangeResult = 1e9;

// A result as whole units of its notation; |value| < kLargestRangeResult.
std::int64_t ResultUnits(double value, bool time);

struct ResultRange {
    bool time = true;
    std::int64_t from = 0;
    std::int64_t step = 0;  // negative when the range counts down
    std::int64_t count = 0;

    // From `from` to `to` by a positive step, counting down when to < from.
    static ResultRange Between(bool time, std::int64_t from, std::int64_t to, std::int64_t step);

    // Row i in full, as a text of the row's notation that reads back as
    // that result.
    std::string Text(std::int64_t i, std::string_view decimalSeparator) const;
};

}  // namespace strivola::sheet

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sheet/records.h"

namespace strivola::app {

// The row of the sheet a table's results are typed into: a classic event
// of either sex, or a running distance in metres.
struct TableSource {
    sheet::Grid grid = sheet::Grid::Men;
    int event = 1;         // for Men and Women
    double metres = 1000;  // for Dist
    std::string metresText = "1000";
};

// The from, to and step fields, as typed, in the source's notation.
struct RangeTexts {
    std::string from;
    std::string to;
    std::string step;
};

// The results of a table. Values are held as whole units of the source's
// notation, ten thousandths of a second (what a time text can hold) or
// millionths of a metre, as strivola-calc holds them: row i is exactly
// from + i·step, and a "to" on the grid is the last row, with no rounding
// carried from row to row.
class TableRange {
public:
    static constexpr std::int64_t kMaxRows = 100000;
    enum class Refusal { None, BadFormat, TooManyRows };

    // Reads the three fields in the source's notation. The step must be
    // positive; from above to counts down.
    static Refusal Read(const TableSource& source, const RangeTexts& texts,
                        std::string_view decimalSeparator, TableRange& range);

    int count() const { return static_cast<int>(count_); }
    // The result of a row (0-based) in full, as it is typed into the sheet.
    std::string ExactText(int row) const;
    double ValueAt(int row) const;
    // The row's result in canonical notation, as the first column shows it.
    std::string TextAt(int row) const;

private:
    TableSource source_;
    std::string separator_;
    bool time_ = true;
    std::int64_t from_ = 0;
    std::int64_t step_ = 1;  // signed: negative counts down
    std::int64_t count_ = 0;
};

// A distance in metres as the main window's distance commands take it:
// a number from 200 to 100000.
std::optional<double> ReadMetres(std::string_view text, std::string_view decimalSeparator);

}  // namespace strivola::app

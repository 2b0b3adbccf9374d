#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sheet/records.h"
#include "sheet/result_range.h"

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

// The results of a table, counted as strivola-calc counts them
// (sheet/result_range.h), for the source row they are typed into.
class TableRange {
public:
    static constexpr std::int64_t kMaxRows = sheet::kMaxTableRows;
    enum class Refusal { None, BadFormat, TooManyRows };

    // Reads the three fields in the source's notation. The step must be
    // positive; from above to counts down.
    static Refusal Read(const TableSource& source, const RangeTexts& texts,
                        std::string_view decimalSeparator, TableRange& range);

    int count() const { return static_cast<int>(range_.count); }
    // The result of a row (0-based) in full, as it is typed into the sheet.
    std::string ExactText(int row) const;
    double ValueAt(int row) const;
    // The row's result in canonical notation, as the first column shows it.
    std::string TextAt(int row) const;

private:
    TableSource source_;
    std::string separator_;
    sheet::ResultRange range_;
};

// A distance in metres as the main window's distance commands take it:
// a number from 200 to 100000.
std::optional<double> ReadMetres(std::string_view text, std::string_view decimalSeparator);

}  // namespace strivola::app

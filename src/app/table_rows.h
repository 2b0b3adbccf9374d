#pragma once

#include <string>
#include <vector>

#include "app/table_range.h"

namespace strivola::app {

// The distance rows of the main window at its radio choice: the table's
// last columns, and the sheet the table's rows are worked out in.
struct TableDistances {
    std::vector<double> metres;
    std::vector<std::string> texts;  // each as typed in the main window
    bool menChecked = true;
    std::string decimalSeparator = ",";
};

// The equivalents of one table row.
struct TableRow {
    std::string input;               // the row's result in canonical notation
    std::vector<std::string> cells;  // one per result column; empty when refused
    std::string message;             // the refusal, for a row outside the model
};

// The content of a table: one row per result of the range, each the answer
// the main window gives when that result is typed into the source's row,
// in columns of the men's events, the women's events, then the distances.
class TableRows {
public:
    TableRows() = default;
    TableRows(const TableSource& source, const TableRange& range, TableDistances distances);

    int rowCount() const { return range_.count(); }
    int resultColumns() const;
    // The heading of the input column (0) and of result column c (1-based).
    std::string Heading(int column) const;
    std::string InputAt(int row) const { return range_.TextAt(row); }
    TableRow At(int row) const;

private:
    TableSource source_;
    TableRange range_;
    // The distances of the sheet: the main window's (the table's distance
    // columns), and the source's own distance after them when it is not one
    // of those.
    std::vector<double> sheetMetres_;
    std::vector<std::string> sheetTexts_;
    int distanceColumns_ = 0;
    bool menChecked_ = true;
    std::string decimalSeparator_ = ",";
    int sourceRow_ = 1;
};

}  // namespace strivola::app

#pragma once

#include <QStringList>

#include <functional>

namespace strivola::sheet {
class EquivalenceTable;
}

namespace strivola::app {

// A table as its rows of texts, row 0 the headings: what is copied, saved
// and printed. Rows are asked for one at a time, so a long table is never
// held whole.
struct PlainTable {
    int rows = 0;  // the heading row included
    int columns = 0;
    std::function<QStringList(int row)> row;  // every row has `columns` fields
};

// The table window's content: the input column, then the results; a row
// outside the model has its message in the first result column. The rows
// are read from `table` when asked for: it must outlive the result.
PlainTable PlainTableOf(const sheet::EquivalenceTable& table);

}  // namespace strivola::app

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sheet/calculator.h"
#include "sheet/result_range.h"

// A table of equivalents: one row per result of a range typed into one row
// of the sheet, each row the answer that result alone gets. The window's
// table and strivola-calc's both read their range and make their rows here,
// so that the two lay out the same table the same way.
namespace strivola::sheet {

// The from, to and step of a table as typed, in the notation of the row.
struct RangeTexts {
    std::string from;
    std::string to;
    std::string step;
};

enum class RangeField { From, To, Step };

// Why a range was refused, and the field at fault.
struct RangeRefusal {
    enum class Kind {
        BadFormat,        // empty, or not a result in the row's notation
        TooLarge,         // beyond what the whole units of a range hold
        StepNotPositive,  // 0 or below once read in the row's units
        StepNegative,     // written with a minus sign, whatever it reads as
        StepTooFine,      // above 0, but below one unit of the range
        TooManyRows,      // more than kMaxTableRows; the field is the step
    };
    Kind kind = Kind::BadFormat;
    RangeField field = RangeField::From;
    std::int64_t rows = 0;  // for TooManyRows: how many the range would have
};

// Reads the three fields in the notation of the question's row. An empty
// field is refused, not read as 0: a bound is always typed. From above to
// counts down.
std::variant<ResultRange, RangeRefusal> ReadRange(const Question& q, const RangeTexts& texts);

// Why a step was refused, for the kinds of refusal that only a step has,
// in the user's language: the same words in the window and strivola-calc.
std::string StepRefusalText(RangeRefusal::Kind kind, const Question& q);

// A column of a table: a classic event, or (row 0 of the distances) every
// distance row of the question.
struct TableColumn {
    Grid grid = Grid::Men;
    int row = 1;
    bool operator==(const TableColumn&) const = default;
};

// Every column: the men's events, the women's events, the distances.
std::vector<TableColumn> AllTableColumns();

// The result of one row of a table.
struct TableRow {
    std::string input;  // the row's result in canonical notation
    Outcome outcome;
};

class EquivalenceTable {
public:
    EquivalenceTable(sheet::Question q, ResultRange range,
                     const std::vector<TableColumn>& columns = AllTableColumns());

    // Qualified: inside the class, Question names the accessor.
    const sheet::Question& Question() const { return calc_.Question(); }
    std::int64_t RowCount() const { return range_.count; }
    // The result columns after the input column, each a single row of the
    // sheet: "every distance" is spread into one column per distance row.
    const std::vector<TableColumn>& Columns() const { return columns_; }

    // "Ввод: 100 м (муж.)": the input column's heading.
    std::string InputHeading() const;
    std::string Heading(std::size_t column) const;  // of Columns()[column]

    // Row i's result in full, exactly from + i·step, as it is typed into the
    // sheet whatever its notation shows of it.
    std::string ExactText(std::int64_t i) const;
    // Row i's result in canonical notation, as the input column shows it.
    std::string InputText(std::int64_t i) const;
    // Safe to call from several threads at once.
    TableRow Row(std::int64_t i) const;

private:
    Calculator calc_;
    ResultRange range_;
    std::vector<TableColumn> columns_;
};

// A single row's result in an answer.
const TSportRes& ResultOf(const Equivalence& eq, const TableColumn& column);

}  // namespace strivola::sheet

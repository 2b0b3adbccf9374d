#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>

#include "cli/io.h"
#include "cli/options.h"

// strivola-calc table: one single answer per result over a range.
namespace strivola::cli {

inline constexpr std::int64_t kMaxTableRows = 100'000;

// The results of a table as whole units of the row's notation: ten
// thousandths of a second (what a time text can hold) or millionths of a
// metre. Row i is from + i * step, so no rounding piles up.
struct TableRows {
    bool time = true;
    std::int64_t from = 0;
    std::int64_t step = 0;  // negative when the table counts down
    std::int64_t count = 0;

    // Row i as a text of the row's notation that reads back as that result.
    std::string Text(std::int64_t i, std::string_view decimalSeparator) const;
};

// Why a range was refused, and the exit status for it.
struct RangeRefusal {
    int status = 0;
    std::string message;
};

std::variant<TableRows, RangeRefusal> ReadRows(const Question& q, const TableRange& range);

// Writes the whole table in the options' format; returns the exit status.
int WriteTable(const Options& options, const TableRows& rows, ByteSink& out, std::ostream& err);

}  // namespace strivola::cli

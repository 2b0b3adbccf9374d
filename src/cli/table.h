#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>

#include "cli/cells.h"
#include "cli/io.h"
#include "cli/options.h"
#include "sheet/result_range.h"

// strivola-calc table: one single answer per result over a range.
namespace strivola::cli {

using sheet::kMaxTableRows;
// The results of a table, row i being from + i·step in whole units.
using TableRows = sheet::ResultRange;

// The delimited kind of a format that is not text or JSON.
inline Delimited DelimitedOf(Format f)
{
    return f == Format::Csv ? Delimited::Csv : Delimited::Tsv;
}

// Why a range was refused, and the exit status for it.
struct RangeRefusal {
    int status = 0;
    std::string message;
};

std::variant<TableRows, RangeRefusal> ReadRows(const Question& q, const TableRange& range);

// Writes the whole table in the options' format; returns the exit status.
int WriteTable(const Options& options, const TableRows& rows, ByteSink& out, std::ostream& err);

}  // namespace strivola::cli

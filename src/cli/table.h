#pragma once

#include <iosfwd>
#include <string>

#include "cli/cells.h"
#include "cli/io.h"
#include "cli/options.h"
#include "sheet/equivalence_table.h"

// strivola-calc table: one single answer per result over a range.
namespace strivola::cli {

using sheet::kMaxTableRows;

// The delimited kind of a format that is not text or JSON.
inline Delimited DelimitedOf(Format f)
{
    return f == Format::Csv ? Delimited::Csv : Delimited::Tsv;
}

// A refused range as strivola-calc reports it: the exit status and the
// message, which names the option at fault.
struct RangeReport {
    int status = 0;
    std::string message;
};
RangeReport ReportOf(const sheet::RangeRefusal& refusal, const sheet::RangeTexts& texts,
                     const sheet::Question& q);

// Writes the whole table in the options' format; returns the exit status.
int WriteTable(const Options& options, const sheet::ResultRange& rows, ByteSink& out,
               std::ostream& err);

}  // namespace strivola::cli

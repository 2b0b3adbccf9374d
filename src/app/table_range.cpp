/*
 * Turns the typed from, to and step into a counted range and gives back each of its results as
 * text or as a number. Read parses the fields in the source row's notation into whole units and
 * stores the range; the row methods then start from the exact text of a row.
 */
#include "app/table_range.h"

#include <cmath>
#include <cstdlib>

#include "model/notation.h"
#include "sheet/limits.h"
#include "sheet/recalc.h"
#include "sheet/row_notation.h"

namespace strivola::app {

namespace {

bool ReadUnits(const TableSource& source, const std::string& text, std::string_view sep, bool time,
               std::int64_t& units)
{
    // A notation may read an empty text as zero; a bound of a table is typed.
    if (text.find_first_not_of(' ') == std::string::npos)
        return false;
    // Written as a negated "less than" so that NaN is refused too, before the value is turned into
    // an integer.
    double value = 0;
    if (!sheet::ParseRow(source.grid, source.event, text, value, sep) ||
        !(std::fabs(value) < sheet::kLargestRangeResult))
        return false;
    units = sheet::ResultUnits(value, time);
    return true;
}

}  // namespace

// Gives nothing both for text that is not a number and for a number out of bounds; the caller
// cannot tell which.
std::optional<double> ReadMetres(std::string_view text, std::string_view sep)
{
    double v = 0;
    if (!model::StrToFloat(text, v, sep) || !sheet::IsDistanceInBounds(v))
        return std::nullopt;
    return v;
}

TableRange::Refusal TableRange::Read(const TableSource& source, const RangeTexts& texts,
                                     std::string_view sep, TableRange& range)
{
    const bool time = sheet::IsTimeRow(source.grid, source.event);
    std::int64_t from = 0;
    std::int64_t to = 0;
    std::int64_t step = 0;
    // The step is tested in units, after conversion, so one that comes to 0 units is refused like
    // a negative one.
    if (!ReadUnits(source, texts.from, sep, time, from) ||
        !ReadUnits(source, texts.to, sep, time, to) ||
        !ReadUnits(source, texts.step, sep, time, step) || step <= 0)
        return Refusal::BadFormat;
    const sheet::ResultRange rows = sheet::ResultRange::Between(time, from, to, step);
    if (rows.count > kMaxRows)
        return Refusal::TooManyRows;
    // Assigned only after every check, so a refusal leaves the caller's range as it was.
    range.source_ = source;
    range.separator_ = std::string(sep);
    range.range_ = rows;
    return Refusal::None;
}

std::string TableRange::ExactText(int row) const
{
    return range_.Text(row, separator_);
}

// Goes through the exact text and the sheet's parser, so the number is the one that typing the
// result would give.
double TableRange::ValueAt(int row) const
{
    double value = 0;
    sheet::ParseRow(source_.grid, source_.event, ExactText(row), value, separator_);
    return value;
}

std::string TableRange::TextAt(int row) const
{
    return sheet::FormatRow(source_.grid, source_.event, ValueAt(row), separator_);
}

}  // namespace strivola::app

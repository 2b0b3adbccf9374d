#include "app/table_range.h"

#include <cmath>
#include <cstdlib>

#include "model/notation.h"
#include "sheet/recalc.h"

namespace strivola::app {

namespace {

constexpr double kUnitsPerResult = 1000;
// Far beyond any result the model carries, and small enough that counts of
// units and their differences stay exact in 64 bits.
constexpr double kLargestUnits = 1e15;
// The sheet's bounds for a distance row.
constexpr double kShortestDistance = 200;
constexpr double kLongestDistance = 100000;

bool ToUnits(double value, std::int64_t& units)
{
    const double scaled = std::round(value * kUnitsPerResult);
    if (!(std::fabs(scaled) <= kLargestUnits))
        return false;
    units = static_cast<std::int64_t>(scaled);
    return true;
}

bool ReadUnits(const TableSource& source, const std::string& text, std::string_view sep,
               std::int64_t& units)
{
    // A notation may read an empty text as zero; a bound of a table is typed.
    if (text.find_first_not_of(' ') == std::string::npos)
        return false;
    double value = 0;
    return ParseSourceResult(source, text, value, sep) && ToUnits(value, units);
}

}  // namespace

std::string FormatSourceResult(const TableSource& source, double value, std::string_view sep)
{
    switch (source.grid) {
        case sheet::Grid::Men:
            return sheet::FormatMen(source.event, value, sep);
        case sheet::Grid::Women:
            return sheet::FormatWomen(source.event, value, sep);
        default:
            return model::FormatTimeRes(value);
    }
}

bool ParseSourceResult(const TableSource& source, std::string_view text, double& value,
                       std::string_view sep)
{
    switch (source.grid) {
        case sheet::Grid::Men:
            return sheet::ParseMen(source.event, text, value, sep);
        case sheet::Grid::Women:
            return sheet::ParseWomen(source.event, text, value, sep);
        default:
            return model::ParseTimeRes(text, value);
    }
}

std::optional<double> ReadMetres(std::string_view text, std::string_view sep)
{
    double v = 0;
    if (!model::StrToFloat(text, v, sep) || !(v >= kShortestDistance && v <= kLongestDistance))
        return std::nullopt;
    return v;
}

TableRange::Refusal TableRange::Read(const TableSource& source, const RangeTexts& texts,
                                     std::string_view sep, TableRange& range)
{
    std::int64_t from = 0;
    std::int64_t to = 0;
    std::int64_t step = 0;
    if (!ReadUnits(source, texts.from, sep, from) || !ReadUnits(source, texts.to, sep, to) ||
        !ReadUnits(source, texts.step, sep, step) || step <= 0)
        return Refusal::BadFormat;
    const std::int64_t rows = std::llabs(to - from) / step + 1;
    if (rows > kMaxRows)
        return Refusal::TooManyRows;
    range.source_ = source;
    range.separator_ = std::string(sep);
    range.from_ = from;
    range.step_ = to < from ? -step : step;
    range.count_ = rows;
    return Refusal::None;
}

double TableRange::ValueAt(int row) const
{
    return static_cast<double>(from_ + step_ * row) / kUnitsPerResult;
}

std::string TableRange::TextAt(int row) const
{
    return FormatSourceResult(source_, ValueAt(row), separator_);
}

}  // namespace strivola::app

#include "app/table_range.h"

#include <cmath>
#include <cstdlib>

#include "model/notation.h"
#include "sheet/recalc.h"
#include "sheet/row_notation.h"

namespace strivola::app {

namespace {

constexpr std::int64_t kTimeUnit = 10'000;     // per second
constexpr std::int64_t kMarkUnit = 1'000'000;  // per metre
// Beyond this many metres or seconds the units would overflow.
constexpr double kLargestResult = 1e9;
// The sheet's bounds for a distance row.
constexpr double kShortestDistance = 200;
constexpr double kLongestDistance = 100000;

bool IsTime(const TableSource& source)
{
    switch (source.grid) {
        case sheet::Grid::Men:
            return model::IsMenTimeEvent(source.event);
        case sheet::Grid::Women:
            return model::IsWomenTimeEvent(source.event);
        default:
            return true;
    }
}

bool ReadUnits(const TableSource& source, const std::string& text, std::string_view sep,
               std::int64_t unit, std::int64_t& units)
{
    // A notation may read an empty text as zero; a bound of a table is typed.
    if (text.find_first_not_of(' ') == std::string::npos)
        return false;
    double value = 0;
    if (!sheet::ParseRow(source.grid, source.event, text, value, sep) ||
        !(std::fabs(value) < kLargestResult))
        return false;
    units = std::llround(static_cast<long double>(value) * unit);
    return true;
}

std::string Digits(std::int64_t value, int width)
{
    std::string s = std::to_string(value);
    if (s.size() < static_cast<std::size_t>(width))
        s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return s;
}

}  // namespace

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
    const bool time = IsTime(source);
    const std::int64_t unit = time ? kTimeUnit : kMarkUnit;
    std::int64_t from = 0;
    std::int64_t to = 0;
    std::int64_t step = 0;
    if (!ReadUnits(source, texts.from, sep, unit, from) ||
        !ReadUnits(source, texts.to, sep, unit, to) ||
        !ReadUnits(source, texts.step, sep, unit, step) || step <= 0)
        return Refusal::BadFormat;
    const std::int64_t rows = std::llabs(to - from) / step + 1;
    if (rows > kMaxRows)
        return Refusal::TooManyRows;
    range.source_ = source;
    range.separator_ = std::string(sep);
    range.time_ = time;
    range.from_ = from;
    range.step_ = to < from ? -step : step;
    range.count_ = rows;
    return Refusal::None;
}

std::string TableRange::ExactText(int row) const
{
    const std::int64_t u = from_ + step_ * row;
    if (!time_) {
        const std::int64_t a = std::llabs(u);
        std::string text = u < 0 ? "-" : "";
        text += std::to_string(a / kMarkUnit);
        text += separator_;
        text += Digits(a % kMarkUnit, 6);
        return text;
    }
    // Whole seconds rounded down, so that the fraction is never negative;
    // a seconds field may carry the sign.
    std::int64_t whole = u / kTimeUnit;
    if (u % kTimeUnit < 0)
        --whole;
    std::string fraction = ",";
    fraction += Digits(u - whole * kTimeUnit, 4);
    if (whole < 0)
        return std::to_string(whole) + fraction;
    const std::int64_t h = whole / 3600;
    const std::int64_t m = whole % 3600 / 60;
    const std::int64_t s = whole % 60;
    if (h > 0)
        return std::to_string(h) + ":" + Digits(m, 2) + "." + Digits(s, 2) + fraction;
    if (m > 0)
        return std::to_string(m) + "." + Digits(s, 2) + fraction;
    return std::to_string(s) + fraction;
}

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

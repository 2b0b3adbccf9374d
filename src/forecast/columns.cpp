/*
 * Turns year columns into the texts of the forecast table. men() and women() go through textsOf(),
 * which works out a column on a miss and keeps up to 512 of them.
 */
#include "forecast/columns.h"

namespace strivola::forecast {

namespace {
constexpr int kCachedColumns = 512;
}

ForecastColumns::ForecastColumns(QString decimalSeparator)
    : separator_(decimalSeparator.toStdString()), cache_(kCachedColumns)
{
}

void ForecastColumns::setSequence(const model::YearSequence& years)
{
    years_ = years;
    // The cache is keyed by column number, not by year, so old entries would show the records of
    // other years.
    cache_.clear();
}

model::ForecastRows ForecastColumns::workOut(int column) const
{
    // CalcWRec: the year's records in the notation of each row.
    return model::FormatForecast(model::ForecastRecords(years_.YearAt(column)), separator_);
}

// The cache owns the texts and may delete them at a later insert, so use the reference before
// asking for another column.
const ForecastColumns::Texts& ForecastColumns::textsOf(int column) const
{
    if (Texts* hit = cache_.object(column))
        return *hit;
    const model::ForecastRows rows = workOut(column);
    auto* texts = new Texts;
    for (int r = 1; r <= model::kMenEvents; ++r)
        texts->men << QString::fromStdString(rows.men[r].Text);
    for (int r = 1; r <= model::kWomenEvents; ++r)
        texts->women << QString::fromStdString(rows.women[r].Text);
    cache_.insert(column, texts);
    return *cache_.object(column);
}

QString ForecastColumns::men(int column, int row) const
{
    return textsOf(column).men.at(row - 1);
}

QString ForecastColumns::women(int column, int row) const
{
    return textsOf(column).women.at(row - 1);
}

}  // namespace strivola::forecast

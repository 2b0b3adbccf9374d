#pragma once

#include <QCache>
#include <QString>
#include <QStringList>

#include "model/event_notation.h"
#include "model/forecast.h"

namespace strivola::forecast {

// The texts of the forecast table, worked out per year column when a view
// asks for them and kept for the columns lately shown: a span of 63,736
// years costs what the columns in view cost.
class ForecastColumns {
public:
    explicit ForecastColumns(QString decimalSeparator);

    void setSequence(const model::YearSequence& years);
    const model::YearSequence& sequence() const { return years_; }
    int count() const { return years_.count; }

    // Row r (1-based) of year column `column` (0-based) of the men's or women's table.
    QString men(int column, int row) const;
    QString women(int column, int row) const;
    const std::string& decimalSeparator() const { return separator_; }

    // Year column `column` worked out afresh and not kept, for a pass over
    // every column that would only churn the cache.
    model::ForecastRows workOut(int column) const;

private:
    struct Texts {
        QStringList men;    // rows 1..20
        QStringList women;  // rows 1..16
    };
    const Texts& textsOf(int column) const;

    std::string separator_;
    model::YearSequence years_{};
    mutable QCache<int, Texts> cache_;
};

}  // namespace strivola::forecast

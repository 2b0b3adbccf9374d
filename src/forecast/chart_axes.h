#pragma once

#include <string>
#include <vector>

#include "forecast/chart_series.h"

class QCategoryAxis;

namespace strivola::forecast {

// The years of the sequence, labelled at round years; a single year gets
// one more on either side.
void LabelYears(QCategoryAxis& axis, const model::YearSequence& years);

// The values of the curves with a margin, labelled at round values in the
// notation of what is drawn; a time axis runs with the smaller values up.
void LabelValues(QCategoryAxis& axis, ChartChoice choice, const std::vector<ChartSeries>& curves,
                 const std::string& decimalSeparator);

}  // namespace strivola::forecast

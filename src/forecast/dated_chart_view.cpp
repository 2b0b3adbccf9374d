/*
 * Looks up the maker of dated charts in the chart module by name and calls it, giving nullptr when
 * that fails.
 */
#include "forecast/dated_chart_view.h"

#include "forecast/chart_view.h"
#include "widgets/module.h"

namespace strivola::forecast {

DatedChartView* LoadDatedChart(QWidget* parent, QString& error)
{
    const auto entry =
        widgets::ModuleFunction<DatedChartEntry>(kChartModule, kDatedChartEntry, error);
    return entry ? entry(parent) : nullptr;
}

}  // namespace strivola::forecast

/*
 * Looks up the chart window's maker in the chart module and calls it, giving nullptr when the
 * lookup fails.
 */
#include "forecast/chart_view.h"

#include "widgets/module.h"

namespace strivola::forecast {

ChartView* LoadChartView(const ChartWindowSettings& settings, QWidget* parent, QString& error)
{
    const auto entry = widgets::ModuleFunction<ChartEntry>(kChartModule, kChartEntry, error);
    return entry ? entry(&settings, parent) : nullptr;
}

}  // namespace strivola::forecast

#include "forecast/chart_view.h"

#include "widgets/module.h"

namespace strivola::forecast {

ChartView* LoadChartView(const ChartWindowSettings& settings, QWidget* parent, QString& error)
{
    auto entry = reinterpret_cast<ChartEntry>(
        widgets::ModuleEntry(widgets::ModulePlaces::Standard(), kChartModule, kChartEntry, error));
    return entry ? entry(&settings, parent) : nullptr;
}

}  // namespace strivola::forecast

// The chart module's entry points: the windows find them by name.
#include <type_traits>

#include "forecast/chart_window.h"
#include "forecast/dated_chart.h"

// C linkage keeps the symbol's name unmangled, so a lookup by name can find it. The settings are
// dereferenced at once and must not be null.
extern "C" __attribute__((visibility("default"))) strivola::forecast::ChartView*
StrivolaNewChartView(const strivola::forecast::ChartWindowSettings* settings, QWidget* parent)
{
    return new strivola::forecast::ChartWindow(*settings, parent);
}
// A lookup by name checks no types, so a signature that drifts from ChartEntry has to stop the
// build here.
static_assert(std::is_same_v<decltype(&StrivolaNewChartView), strivola::forecast::ChartEntry>);

extern "C" __attribute__((visibility("default"))) strivola::forecast::DatedChartView*
StrivolaNewDatedChart(QWidget* parent)
{
    return new strivola::forecast::DatedChart(parent);
}
static_assert(
    std::is_same_v<decltype(&StrivolaNewDatedChart), strivola::forecast::DatedChartEntry>);

// The chart module's one entry point: the forecast window finds it by name.
#include <type_traits>

#include "forecast/chart_window.h"

extern "C" __attribute__((visibility("default"))) strivola::forecast::ChartView*
StrivolaNewChartView(const strivola::forecast::ChartWindowSettings* settings, QWidget* parent)
{
    return new strivola::forecast::ChartWindow(*settings, parent);
}
static_assert(std::is_same_v<decltype(&StrivolaNewChartView), strivola::forecast::ChartEntry>);

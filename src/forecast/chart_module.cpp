// The chart module's one entry point: the forecast window finds it by name.
#include "forecast/chart_window.h"

extern "C" __attribute__((visibility("default"))) strivola::forecast::ChartView*
StrivolaNewChartView(const strivola::forecast::ChartWindowSettings* settings, QWidget* parent)
{
    return new strivola::forecast::ChartWindow(*settings, parent);
}

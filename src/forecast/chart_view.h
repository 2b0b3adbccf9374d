#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

#include "forecast/chart_series.h"

class QWidget;

namespace strivola::widgets {
class Dialogs;
}

namespace strivola::forecast {

class ForecastColumns;

// The chart window's title, which also heads its messages.
inline QString ChartTitle()
{
    return QCoreApplication::translate("strivola::forecast::ChartWindow", "График прогноза");
}

// Where the chart window finds what it needs from its owner.
struct ChartWindowSettings {
    const ForecastColumns* columns = nullptr;  // the years and the grid's texts
    int currentYear = 0;                       // marked by a vertical line
    widgets::Dialogs* dialogs = nullptr;       // where to save, and the message when it fails
    std::function<void()> help;                // F1: the user guide
};

// What the forecast window asks of its chart. The chart lives in a module
// of its own (it needs the toolkit's chart library), so the forecast window
// knows it by this face only.
class ChartView {
public:
    // The chart's window, a child of the parent it was made with.
    virtual QWidget* widget() = 0;
    // Picks the choice in the list and draws it afresh.
    virtual void choose(ChartChoice choice) = 0;
    // The years changed: the curves are worked out again, now if the
    // window is open, else by the next choose().
    virtual void reload() = 0;

protected:
    ~ChartView() = default;  // the window's parent deletes it
};

// Makes a chart window; nullptr, with the reason in `error`, when it cannot.
using ChartMaker =
    std::function<ChartView*(const ChartWindowSettings& settings, QWidget* parent, QString& error)>;

// The chart window from the chart module.
ChartView* LoadChartView(const ChartWindowSettings& settings, QWidget* parent, QString& error);

// The module's entry point, by name, and its type.
inline constexpr char kChartModule[] = "strivola_chart";
inline constexpr char kChartEntry[] = "StrivolaNewChartView";
using ChartEntry = ChartView* (*)(const ChartWindowSettings* settings, QWidget* parent);

}  // namespace strivola::forecast

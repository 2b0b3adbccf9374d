#pragma once

#include <QImage>
#include <QWidget>

#include <vector>

#include "forecast/chart_series.h"
#include "forecast/chart_view.h"

class QCategoryAxis;
class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineSeries;
class QPushButton;
class QScatterSeries;

namespace strivola::forecast {

// The forecast as a chart: one event, or both levels, year by year over the
// forecast window's span. Times run with the better (smaller) values up.
class ChartWindow : public QWidget, public ChartView {
    Q_OBJECT

public:
    ChartWindow(ChartWindowSettings settings, QWidget* parent);
    ~ChartWindow() override;

    QWidget* widget() override { return this; }
    ChartChoice choice() const;
    void choose(ChartChoice choice) override;
    void reload() override;

    // "<year> — <record>" for the year column under the pointer, as the
    // grid writes it; empty when the pointer is outside the plot.
    QString hoverText() const;
    // The event, the first and the last year with their records.
    QString summary() const;
    QImage picture();
    // PNG, or SVG for a name ending in .svg, written whole or not at all;
    // a failure is reported and returns false.
    bool saveTo(const QString& path);
    void saveAs();
    void copyPicture();

    QComboBox* EventList = nullptr;
    QPushButton* BtnSave = nullptr;
    QChartView* View = nullptr;
    QLabel* HoverLabel = nullptr;

    QChart* chart() const;
    // The curves as drawn, thinned to the plot's width.
    QList<QLineSeries*> curves() const { return curves_; }
    // The vertical line at the current year; no points when it is outside.
    QLineSeries* yearMarker() const { return yearMarker_; }
    // The values behind them, one per year column.
    const std::vector<ChartSeries>& values() const { return values_; }
    // Shows what is under a point of the view's viewport.
    void hoverAt(QPoint viewportPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void thin();
    void describe();
    void clearHover();
    void settle();
    QString yearText(int column) const;

    ChartWindowSettings settings_;
    std::vector<ChartSeries> values_;
    QCategoryAxis* xAxis_ = nullptr;
    QCategoryAxis* yAxis_ = nullptr;
    QLineSeries* lines_[2] = {};  // one event, or both levels
    QList<QLineSeries*> curves_;  // those of lines_ in use
    QLineSeries* yearMarker_ = nullptr;
    QScatterSeries* hoverPoints_ = nullptr;
    int hovered_ = -1;     // the year column under the pointer
    int thinnedFor_ = -1;  // the plot width the curves were thinned to
};

}  // namespace strivola::forecast

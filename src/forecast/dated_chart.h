#pragma once

#include <QWidget>

#include <vector>

#include "forecast/dated_chart_view.h"

class QChart;
class QChartView;
class QDateTimeAxis;
class QLabel;
class QLineSeries;
class QValueAxis;

namespace strivola::forecast {

// Values over dates, one curve with its points marked for each series, on
// a date axis; the pointer shows the hover text of the nearest point.
class DatedChart : public QWidget, public DatedChartView {
    Q_OBJECT

public:
    explicit DatedChart(QWidget* parent);

    QWidget* widget() override { return this; }
    void setSeries(std::vector<DatedSeries> series, const QString& valueTitle) override;
    QString hoverText() const override;

    QChart* chart() const;
    QList<QLineSeries*> curves() const { return curves_; }
    // Shows the point nearest to a point of the view's viewport, if it is
    // within a few pixels.
    void hoverAt(QPoint viewportPos);

    QChartView* View = nullptr;
    QLabel* HoverLabel = nullptr;
    // Every curve's colour and whole name, wrapped over as many lines as
    // they take (the chart's own legend cuts names and drops the rest).
    QLabel* Legend = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLegend();

    std::vector<DatedSeries> series_;
    QList<QLineSeries*> curves_;
    QDateTimeAxis* xAxis_ = nullptr;
    QValueAxis* yAxis_ = nullptr;
};

}  // namespace strivola::forecast

#pragma once

#include <QString>

#include <vector>

class QWidget;

namespace strivola::forecast {

// One point of a chart over dates: the day (days since 1970-01-01), the
// value drawn, and the text shown while the pointer is on it.
struct DatedPoint {
    qint64 day = 0;
    double value = 0;
    QString hover;
};

// The points of one named curve, in any order.
struct DatedSeries {
    QString name;
    std::vector<DatedPoint> points;
};

// A chart of values over dates, several curves on one plot (an athlete's
// levels, one curve per event). It lives in the chart module with the
// forecast's chart, so its owner knows it by this face only.
class DatedChartView {
public:
    virtual QWidget* widget() = 0;
    // Draws these curves in place of the ones shown; the value axis is
    // titled valueTitle.
    virtual void setSeries(std::vector<DatedSeries> series, const QString& valueTitle) = 0;
    // The hover text of the point under the pointer; empty when none is.
    virtual QString hoverText() const = 0;

protected:
    ~DatedChartView() = default;  // the widget's parent deletes it
};

// The chart from the chart module; nullptr, with the reason in `error`,
// when the module cannot be loaded.
DatedChartView* LoadDatedChart(QWidget* parent, QString& error);

inline constexpr char kDatedChartEntry[] = "StrivolaNewDatedChart";
using DatedChartEntry = DatedChartView* (*)(QWidget* parent);

}  // namespace strivola::forecast

/*
 * Draws dated values as coloured curves on a date axis and shows the text of the point nearest the
 * pointer. A call to setSeries replaces the curves, stores the sorted points, rebuilds the legend
 * and fits both axes. Mouse events of the view's viewport then reach hoverAt through the event
 * filter, and it searches those stored points. The curve at index i of curves_ draws the entry at
 * index i of series_, so the two lists must change together.
 */
#include "forecast/dated_chart.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

#include "widgets/palette.h"

namespace strivola::forecast {

namespace {

constexpr qint64 kMsPerDay = 86400000;
constexpr double kHoverPixels = 8;

}  // namespace

DatedChart::DatedChart(QWidget* parent) : QWidget(parent)
{
    // The view takes ownership of the chart, and the chart of both axes, so none of them needs
    // deleting here.
    auto* chart = new QChart;
    chart->legend()->hide();
    xAxis_ = new QDateTimeAxis;
    xAxis_->setFormat("dd.MM.yyyy");
    yAxis_ = new QValueAxis;
    chart->addAxis(xAxis_, Qt::AlignBottom);
    chart->addAxis(yAxis_, Qt::AlignLeft);
    View = new QChartView(chart, this);
    View->setRenderHint(QPainter::Antialiasing);
    View->setAccessibleName(tr("График уровней"));
    // Without tracking, move events would come only while a button is held. They go to the
    // viewport, not to the view, hence the filter there.
    View->viewport()->setMouseTracking(true);
    View->viewport()->installEventFilter(this);
    Legend = new QLabel(this);
    Legend->setWordWrap(true);
    Legend->setTextFormat(Qt::RichText);
    HoverLabel = new QLabel(this);
    // Named by the text it shows, which a screen reader follows; what it
    // is, as its description.
    HoverLabel->setAccessibleDescription(tr("Точка под указателем"));
    HoverLabel->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(View, 1);
    layout->addWidget(Legend);
    layout->addWidget(HoverLabel);
}

QChart* DatedChart::chart() const
{
    return View->chart();
}

void DatedChart::setSeries(std::vector<DatedSeries> series, const QString& valueTitle)
{
    QChart* c = chart();
    // removeSeries hands the curve back to the caller, so it must be deleted here.
    for (QLineSeries* curve : curves_) {
        c->removeSeries(curve);
        delete curve;
    }
    curves_.clear();
    series_ = std::move(series);
    HoverLabel->clear();
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = std::numeric_limits<qint64>::min();
    for (DatedSeries& s : series_) {
        // The line joins points in list order, so unsorted days would make it run backwards.
        // Points of the same day keep the order they were given in.
        std::stable_sort(s.points.begin(), s.points.end(),
                         [](const DatedPoint& a, const DatedPoint& b) { return a.day < b.day; });
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(s.points.size()));
        for (const DatedPoint& p : s.points) {
            points.append(QPointF(static_cast<double>(p.day * kMsPerDay), p.value));
            low = std::min(low, p.value);
            high = std::max(high, p.value);
            first = std::min(first, p.day);
            last = std::max(last, p.day);
        }
        auto* curve = new QLineSeries;
        curve->setName(s.name);
        // The curve is not appended yet, so the list's size is its index: the first gets colour 0.
        curve->setColor(widgets::colours::SeriesColour(static_cast<int>(curves_.size())));
        curve->setPointsVisible(true);
        curve->replace(points);  // one change, not one per point
        // A series can be attached only to axes of the chart it already belongs to.
        c->addSeries(curve);
        curve->attachAxis(xAxis_);
        curve->attachAxis(yAxis_);
        curves_.append(curve);
    }
    showLegend();
    // The starting limits are still crossed only when no series had a point.
    if (first > last) {  // nothing to draw: a plain year
        first = 0;
        last = 365;
        low = 0;
        high = 1;
    }
    // A single day would give an axis of no width: day 100 becomes 85 to 115.
    if (first == last) {
        first -= 15;
        last += 15;
    }
    // Values 10 to 30 get a margin of 1, so 9 to 31. Equal values still get 0.5 on either side.
    const double margin = std::max((high - low) * 0.05, 0.5);
    xAxis_->setRange(QDateTime::fromMSecsSinceEpoch(first * kMsPerDay, Qt::UTC),
                     QDateTime::fromMSecsSinceEpoch(last * kMsPerDay, Qt::UTC));
    yAxis_->setRange(low - margin, high + margin);
    yAxis_->setTitleText(valueTitle);
}

void DatedChart::showLegend()
{
    QStringList entries, names;
    for (QLineSeries* curve : curves_) {
        // A non-breaking space between the swatch and the name, and within
        // the name: a line breaks only between two curves.
        entries << QStringLiteral("<span style=\"color:%1\">&#9632;</span>&nbsp;%2")
                       .arg(curve->color().name(),
                            curve->name().toHtmlEscaped().replace(' ', "&nbsp;"));
        names << curve->name();
    }
    Legend->setText(entries.join(QStringLiteral(" &nbsp; ")));
    Legend->setAccessibleName(tr("Легенда: %1").arg(names.join(QStringLiteral(", "))));
    Legend->setVisible(!curves_.isEmpty());
}

QString DatedChart::hoverText() const
{
    return HoverLabel->text();
}

void DatedChart::hoverAt(QPoint viewportPos)
{
    const QPointF at = View->mapToScene(viewportPos);
    const QPointF inChart = chart()->mapFromScene(at);
    const DatedPoint* nearest = nullptr;
    // Distances are compared squared, from a limit of 64: offsets of 5 and 6 pixels give 61 and
    // hit, 6 and 6 give 72 and miss. On a tie the later point wins.
    double best = kHoverPixels * kHoverPixels;
    for (int i = 0; i < curves_.size(); ++i) {
        if (!curves_[i]->isVisible())
            continue;
        for (const DatedPoint& p : series_[static_cast<std::size_t>(i)].points) {
            // Measured in the chart's pixels rather than in days and values, so the reach stays
            // the same at any scale.
            const QPointF d =
                chart()->mapToPosition(QPointF(static_cast<double>(p.day * kMsPerDay), p.value),
                                       curves_[i]) -
                inChart;
            const double distance = d.x() * d.x() + d.y() * d.y();
            if (distance <= best) {
                best = distance;
                nearest = &p;
            }
        }
    }
    const QString text = nearest ? nearest->hover : QString();
    if (text == HoverLabel->text())
        return;
    HoverLabel->setText(text);
    View->viewport()->setToolTip(text);
}

bool DatedChart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == View->viewport()) {
        if (event->type() == QEvent::MouseMove)
            hoverAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave)
            HoverLabel->clear();
    }
    // The events are only observed: the base class's answer lets the view handle them as well.
    return QWidget::eventFilter(watched, event);
}

}  // namespace strivola::forecast

/*
 * Draws the forecast of one event, or of both levels, as curves over the years, with a hover line,
 * a marker for the current year and export to a picture. rebuild() is the centre: it works out
 * values_, sets the axes, picks the curves in use and has thin() fill them with points. A pick in
 * the list, choose() and reload() of a visible window lead there, while a change of the plot area
 * goes to thin() alone. Hovering reads the full values and the column texts, so it stays exact
 * however far the curves were thinned.
 */
#include "forecast/chart_window.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "forecast/chart_axes.h"
#include "forecast/chart_picture.h"
#include "forecast/columns.h"
#include "widgets/dialogs.h"
#include "widgets/palette.h"
#include "widgets/window_keys.h"

namespace strivola::forecast {

namespace {

// A curve of this many years or fewer shows its points too.
constexpr int kDottedUpTo = 60;

// A series has legend markers only once it is in the chart, so this must come after addSeries();
// before that the list is empty and nothing gets hidden.
void HideFromLegend(QChart* chart, QAbstractSeries* series)
{
    for (QLegendMarker* marker : chart->legend()->markers(series))
        marker->setVisible(false);
}

}  // namespace

ChartWindow::ChartWindow(ChartWindowSettings settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings)
{
    setWindowTitle(ChartTitle());
    setAttribute(Qt::WA_WindowPropagation);  // the forecast window's font
    resize(760, 540);
    EventList = new QComboBox(this);
    EventList->addItems(ChartChoiceNames());
    EventList->setMaxVisibleItems(kChartChoices);
    // A screen reader on Linux names a list by its label.
    auto* listLabel = new QLabel(tr("&Вид:"), this);
    listLabel->setBuddy(EventList);
    BtnSave = new QPushButton(tr("Сохранить…"), this);
    BtnSave->setAutoDefault(false);
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    View = new QChartView(chart, this);
    View->setRenderHint(QPainter::Antialiasing);
    View->setAccessibleName(tr("График"));
    // The mouse events go to the viewport, not to this window, so eventFilter() listens there.
    // Without tracking, moves would come only while a button is held.
    View->viewport()->setMouseTracking(true);
    View->viewport()->installEventFilter(this);
    HoverLabel = new QLabel(this);
    // Keeps room for one line while the label is empty, so that text coming and going does not
    // resize the plot above it.
    HoverLabel->setMinimumHeight(HoverLabel->fontMetrics().height());

    auto* top = new QHBoxLayout;
    top->addWidget(listLabel);
    top->addWidget(EventList, 1);
    top->addWidget(BtnSave);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(View, 1);
    layout->addWidget(HoverLabel);

    yearMarker_ = new QLineSeries;
    yearMarker_->setName(tr("Текущий год"));
    yearMarker_->setPen(QPen(widgets::colours::kMarkerRed, 1, Qt::DashLine));
    hoverPoints_ = new QScatterSeries;
    hoverPoints_->setMarkerSize(9);
    hoverPoints_->setColor(widgets::colours::kMarkerRed);
    xAxis_ = new QCategoryAxis;
    xAxis_->setTitleText(tr("Год"));
    yAxis_ = new QCategoryAxis;
    chart->addAxis(xAxis_, Qt::AlignBottom);
    chart->addAxis(yAxis_, Qt::AlignLeft);
    for (QLineSeries*& line : lines_)
        line = new QLineSeries;
    // attachAxis() works only when both the series and the axis are already in the chart, hence
    // the axes above and addSeries() first in the loop. The chart owns them from then on.
    for (QAbstractSeries* s :
         {static_cast<QAbstractSeries*>(lines_[0]), static_cast<QAbstractSeries*>(lines_[1]),
          static_cast<QAbstractSeries*>(yearMarker_),
          static_cast<QAbstractSeries*>(hoverPoints_)}) {
        chart->addSeries(s);
        s->attachAxis(xAxis_);
        s->attachAxis(yAxis_);
    }
    HideFromLegend(chart, yearMarker_);
    HideFromLegend(chart, hoverPoints_);

    // Connected after addItems(), which moves the index from -1 to 0 and would have called
    // rebuild() before the curves and axes existed. A new window therefore stays without curves
    // until a choice is made or it is reloaded while visible.
    connect(EventList, &QComboBox::currentIndexChanged, this, [this] { rebuild(); });
    connect(BtnSave, &QPushButton::clicked, this, &ChartWindow::saveAs);
    connect(chart, &QChart::plotAreaChanged, this, [this] { thin(); });
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &ChartWindow::copyPicture);
    widgets::WindowKeys keys;
    keys.help = settings_.help;
    keys.save = [this] { BtnSave->click(); };
    keys.escapeCloses = true;
    widgets::InstallWindowKeys(*this, keys);
}

ChartWindow::~ChartWindow() = default;

QChart* ChartWindow::chart() const
{
    return View->chart();
}

ChartChoice ChartWindow::choice() const
{
    // The index is -1 when nothing is picked; that counts as the first entry.
    return ChartChoice::AtListIndex(std::max(EventList->currentIndex(), 0));
}

// Rebuilds even when the choice is already the current one, where the list itself would send no
// signal. This is how a window that was hidden during reload() catches up.
void ChartWindow::choose(ChartChoice choice)
{
    const QSignalBlocker quiet(EventList);  // one rebuild, below
    EventList->setCurrentIndex(choice.listIndex());
    rebuild();
}

void ChartWindow::reload()
{
    // A hidden chart is drawn afresh when it opens again.
    if (isVisible())
        rebuild();
}

// The order matters: the axes are set from the new values, the year marker spans the range of the
// axes, and thin() runs once curves_ matches values_ again. The description comes last because
// summary() may read values_.
void ChartWindow::rebuild()
{
    const model::YearSequence& years = settings_.columns->sequence();
    const ChartChoice what = choice();
    values_ = ForecastSeries(years, what);
    // New axis ranges move the plot area, and that thins the curves at once:
    // none of them may pair an old curve with the new values.
    curves_.clear();
    QChart* c = chart();
    // The axes and curves stay and take the new values: a chart rebuilt
    // from new items would draw the old ones until they are deleted.
    LabelYears(*xAxis_, years);
    LabelValues(*yAxis_, what, values_, settings_.columns->decimalSeparator());
    for (std::size_t i = 0; i < std::size(lines_); ++i) {
        QLineSeries* line = lines_[i];
        const bool used = i < values_.size();
        line->setVisible(used);
        if (!used) {
            line->clear();
            continue;
        }
        line->setName(values_[i].name);
        line->setPointsVisible(years.count <= kDottedUpTo);
        curves_ << line;
    }
    yearMarker_->clear();
    const double year = settings_.currentYear;
    if (year >= xAxis_->min() && year <= xAxis_->max())
        yearMarker_->replace({QPointF(year, yAxis_->min()), QPointF(year, yAxis_->max())});
    c->legend()->setVisible(values_.size() > 1);
    c->setTitle(EventList->currentText());

    // thin() may have run while the axes changed and noted the width with no curves to fill. -1
    // matches no width, so the call below does its work even if the plot is as wide as before.
    thinnedFor_ = -1;
    thin();
    // The hovered column may lie beyond the new span, and its text belongs to the old choice.
    clearHover();
    describe();
}

void ChartWindow::thin()
{
    // Before the first layout the plot has no width yet: a guess, redone
    // once it has one.
    const QRectF plot = chart()->plotArea();
    const int columns = plot.width() >= 1 ? static_cast<int>(plot.width()) : 1000;
    // Only whole pixels of width count: a change from 640.2 to 640.9, or of the height alone,
    // leaves the curves as they are.
    if (columns == thinnedFor_)
        return;
    thinnedFor_ = columns;
    const model::YearSequence& years = settings_.columns->sequence();
    for (qsizetype i = 0; i < curves_.size(); ++i) {
        const std::vector<double>& v = values_[static_cast<std::size_t>(i)].values;
        QList<QPointF> points;
        const std::vector<std::int32_t> kept = ThinToColumns(v, columns);
        points.reserve(static_cast<qsizetype>(kept.size()));
        // k is a year column, so the year and the value come from the same index and a kept point
        // is an exact one, not an average.
        for (const std::int32_t k : kept)
            points.append(QPointF(years.YearAt(k), v[static_cast<std::size_t>(k)]));
        curves_[i]->replace(points);
    }
}

// An event's text comes from the column texts, a level's from values_, men first and women second.
// values_ must therefore already belong to the current choice and hold this column.
QString ChartWindow::yearText(int column) const
{
    const ForecastColumns& columns = *settings_.columns;
    const QString year = QString::number(columns.sequence().YearAt(column));
    const ChartChoice what = choice();
    switch (what.kind) {
        case ChartChoice::Kind::Men:
            return year + " — " + columns.men(column, what.row);
        case ChartChoice::Kind::Women:
            return year + " — " + columns.women(column, what.row);
        case ChartChoice::Kind::Levels:
            break;
    }
    const std::string& separator = columns.decimalSeparator();
    const auto at = static_cast<std::size_t>(column);
    return tr("%1 — мужчины %2, женщины %3")
        .arg(year, LevelText(values_[0].values[at], separator),
             LevelText(values_[1].values[at], separator));
}

// With a single year column `last` is 0, and both the dash with the second year and the second
// record are left out.
QString ChartWindow::summary() const
{
    const ForecastColumns& columns = *settings_.columns;
    const int last = columns.count() - 1;
    QString text = EventList->currentText() + ", " + QString::number(columns.sequence().YearAt(0));
    if (last > 0)
        text += "–" + QString::number(columns.sequence().YearAt(last));
    text += ": " + yearText(0);
    if (last > 0)
        text += "; " + yearText(last);
    return text;
}

void ChartWindow::describe()
{
    const QString text = summary();
    setAccessibleDescription(text);
    View->setAccessibleDescription(text);
}

QString ChartWindow::hoverText() const
{
    return hovered_ < 0 ? QString() : yearText(hovered_);
}

void ChartWindow::clearHover()
{
    // With -1 here, hoverAt() shows the same column again when the pointer comes back; its test
    // for an unchanged column would otherwise skip it.
    hovered_ = -1;
    hoverPoints_->clear();
    HoverLabel->clear();
}

void ChartWindow::hoverAt(QPoint viewportPos)
{
    QChart* c = chart();
    const QPointF at = c->mapFromScene(View->mapToScene(viewportPos));
    // The pointer on the plot's frame still points at its first or last year.
    if (curves_.isEmpty() || !c->plotArea().adjusted(-1, -1, 1, 1).contains(at)) {
        clearHover();
        return;
    }
    // The exact year column under the pointer, whatever the thinning kept.
    const model::YearSequence& years = settings_.columns->sequence();
    // The curves share both axes, so the first one serves to turn the position into a year for all
    // of them.
    const double year = c->mapToValue(at, curves_.front()).x();
    int column = 0;
    // The nearest column wins: with first 2000, step 4 and 10 years, a pointer at 2009.2 gives
    // 2.3, so column 2. The clamp keeps the pixel of slack at the frame within the columns. With
    // one year or a step of 0 the column stays 0 and nothing is divided.
    if (years.count > 1 && years.step > 0)
        column = static_cast<int>(
            std::clamp<long>(std::lround((year - years.first) / years.step), 0, years.count - 1));
    if (column == hovered_)
        return;
    hovered_ = column;
    QList<QPointF> points;
    for (const ChartSeries& s : values_)
        points.append(QPointF(years.YearAt(column), s.values[static_cast<std::size_t>(column)]));
    hoverPoints_->replace(points);
    HoverLabel->setText(yearText(column));
}

// Only looks on: the event goes on to the view whether or not it changed the hover.
bool ChartWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == View->viewport()) {
        if (event->type() == QEvent::MouseMove)
            hoverAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave)
            clearHover();
    }
    return QWidget::eventFilter(watched, event);
}

void ChartWindow::settle()
{
    // The chart lays out its axes and curves in posted events: a picture
    // taken right after a change would still show the old ones.
    QCoreApplication::sendPostedEvents();
}

// Holds the view alone, without the list, the button and the hover line, but with the hover points
// if the pointer is on the plot.
QImage ChartWindow::picture()
{
    settle();
    return View->grab().toImage();
}

bool ChartWindow::saveTo(const QString& path)
{
    settle();
    // An empty answer means success; any other text is the reason, shown to the user after the
    // file's name.
    const QString failure = WritePicture(*View, {path, ChartTitle(), summary()});
    if (!failure.isEmpty()) {
        settings_.dialogs->errorBox(
            this, ChartTitle(),
            tr("Не удалось сохранить график в файл «%1»: %2").arg(path, failure));
    }
    return failure.isEmpty();
}

void ChartWindow::saveAs()
{
    const QString path = settings_.dialogs->saveFileName(
        this, {tr("Сохранить график"),
               QDir::home().filePath(tr("Прогноз.png")),
               {{tr("Рисунок PNG"), "png"}, {tr("Рисунок SVG"), "svg"}},
               true});
    if (!path.isEmpty())
        saveTo(path);
}

void ChartWindow::copyPicture()
{
    QApplication::clipboard()->setImage(picture());
}

}  // namespace strivola::forecast

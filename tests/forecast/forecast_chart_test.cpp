/*
 * Drives the forecast window's chart by clicks, keys and pointer positions, and compares what it
 * shows with the forecast model and the cells of the tables. Each test starts from a fresh
 * forecast window on 2026–2035; period() changes the years through the scripted year dialog, and
 * chartOf() opens the chart and picks what it draws. The drawn curves are thinned to the plot's
 * width while the values behind them stay complete, so tests of points and positions need a chart
 * that has been laid out. ScriptedDialogs answers the dialogs and records the errors and save
 * requests.
 */
#include <QAccessible>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include "app/fonts.h"
#include "forecast/chart_series.h"
#include "forecast/chart_window.h"
#include "forecast/forecast_grid.h"
#include "forecast/progn_frm.h"
#include "forecast/year_frm.h"
#include "model/forecast.h"
#include "model/notation.h"
#include "support/dialogs.h"
#include "support/period_fields.h"
#include "support/qtest_main.h"
#include "support/window.h"

using strivola::forecast::ChartChoice;
using strivola::forecast::ChartWindow;
using strivola::forecast::ForecastGrid;
using strivola::forecast::TPrognFrm;
using strivola::forecast::TYearFrm;
using strivola::testing::ModalWatchdog;
using strivola::testing::ScriptedDialogs;
using Kind = ChartChoice::Kind;

namespace {

// Gives the expected value straight from the model, past the grid and the chart. The series number
// counts only for the levels, where 0 is the men's curve and anything else the women's; a men's or
// women's choice has one curve and reads its table row.
double ModelValue(std::uint16_t year, ChartChoice choice, int series)
{
    const auto column = strivola::model::ForecastRecords(year);
    switch (choice.kind) {
        case Kind::Men:
            return column.men[choice.row];
        case Kind::Women:
            return column.women[choice.row];
        case Kind::Levels:
            break;
    }
    return series == 0 ? column.menLevel : column.womenLevel;
}

}  // namespace

// QTest calls init() and cleanup() around every test and every data row, so no row sees the
// period, the chart or the recorded dialogs of another.
class ForecastChartTest : public QObject {
    Q_OBJECT

private:
    // Its count must still be 0 in cleanup(): a modal window that got past the scripted dialogs
    // fails the test.
    std::unique_ptr<ModalWatchdog> watchdog;
    // The forecast window holds a reference to this object, so it has to live as long as that
    // window does.
    std::unique_ptr<ScriptedDialogs> dialogs;
    // Parent of both windows below. Deleting it deletes them and the chart with them, so the raw
    // pointers are good only between init() and cleanup().
    std::unique_ptr<QWidget> owner;
    TPrognFrm* progn = nullptr;
    TYearFrm* years = nullptr;

    // Changes the forecast period as a user would. The click on the year button ends up in
    // onModal, which types the three texts into the dialog and answers OK; when the click returns,
    // the new period has been handled.
    void period(const QString& first, const QString& last, const QString& step)
    {
        dialogs->onModal = [&](QWidget* dialog) {
            // Showing comes before typing, because the dialog fills its fields from the current
            // period when it is activated and would overwrite the texts.
            dialog->show();
            strivola::testing::TypePeriod(years, first, last, step);
            dialog->hide();
            return int(QDialog::Accepted);
        };
        progn->BitBtnYear->click();
        // The handler holds references to this call's arguments, so it must not stay set after the
        // return.
        dialogs->onModal = nullptr;
    }
    // The chart window the forecast window made.
    ChartWindow* openedChart() const { return static_cast<ChartWindow*>(progn->chart()); }
    // Opens the chart on a choice and waits until it has been laid out.
    ChartWindow* chartOf(ChartChoice choice)
    {
        progn->BtnChart->click();
        // The cast in openedChart() holds because the factory set in init() makes this test's own
        // ChartWindow. A test that puts another factory in its place must not come through here.
        ChartWindow* chart = openedChart();
        if (!chart)
            return nullptr;
        // The click opens the chart on the table's current row; this replaces that choice with the
        // one wanted.
        chart->choose(choice);
        // Thinning and pointer positions depend on the plot's width, which is not settled until
        // the layout has run. If the plot does not grow past 100 pixels in time, the caller gets
        // null.
        return QTest::qWaitFor([&] { return chart->chart()->plotArea().width() > 100; }) ? chart
                                                                                         : nullptr;
    }
    // Null when there is no axis in that direction or the first one is not a category axis, so
    // callers check the result before using it.
    static QCategoryAxis* axis(ChartWindow* chart, Qt::Orientation orientation)
    {
        const auto axes = chart->chart()->axes(orientation);
        return axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis*>(axes.first());
    }
    // The viewport point of (year, value) on the first curve.
    static QPoint pointOf(ChartWindow* chart, double year, double value)
    {
        // A value becomes a point of the chart, then of the scene, then of the viewport, which is
        // where the pointer is measured. The curve is passed because it decides which axes the
        // value is read on.
        const QPointF at =
            chart->chart()->mapToPosition(QPointF(year, value), chart->curves().first());
        return chart->View->mapFromScene(chart->chart()->mapToScene(at));
    }

private slots:
    void init()
    {
        watchdog = std::make_unique<ModalWatchdog>();
        dialogs = std::make_unique<ScriptedDialogs>();
        owner = std::make_unique<QWidget>();
        owner->setFont(strivola::app::WindowFont());
        // 2026 is the current year the window is told, and the comma is its decimal sign. Fixed
        // values keep the expected years and texts the same on any day and in any locale.
        progn = new TPrognFrm(owner.get(), *dialogs, 2026, ",");
        // This program has the chart linked in.
        progn->makeChart = [](const strivola::forecast::ChartWindowSettings& settings,
                              QWidget* parent, QString&) -> strivola::forecast::ChartView* {
            // The parent makes the chart a child of the forecast window: it is deleted with it,
            // and findChildren() can count it.
            return new ChartWindow(settings, parent);
        };
        years = new TYearFrm(owner.get());
        // The forecast window must open this very dialog, since period() types into its fields.
        progn->setYearDialog(years);
        QVERIFY(strivola::testing::ShowActive(progn));
    }
    void cleanup()
    {
        QCOMPARE(watchdog->caught, 0);
        // Takes the forecast window, the year dialog and the chart with it while the watchdog and
        // the scripted dialogs still exist.
        owner.reset();
        watchdog.reset();
    }

    void theListOfChoices()
    {
        const QStringList names = strivola::forecast::ChartChoiceNames();
        QCOMPARE(names.size(), 37);
        QCOMPARE(names[0], QString("Мужчины: 100 м"));
        QCOMPARE(names[19], QString("Мужчины: Копье"));
        QCOMPARE(names[20], QString("Женщины: 100 м"));
        QCOMPARE(names[35], QString("Женщины: Копье"));
        QCOMPARE(names[36], QString("Уровни мужчин и женщин"));
        // Going from the list to a choice and back must return the same index for all 37 entries,
        // so no two entries share a choice.
        for (int i = 0; i < strivola::forecast::kChartChoices; ++i)
            QCOMPARE(ChartChoice::AtListIndex(i).listIndex(), i);
        // The list holds men's rows 1–20 at 0–19, women's rows 1–16 at 20–35 and the levels at 36.
        // Index 13 is therefore men's row 14, and index 31 is women's row 31 - 20 + 1 = 12.
        QVERIFY((ChartChoice::AtListIndex(13) == ChartChoice{Kind::Men, 14}));
        QVERIFY((ChartChoice::AtListIndex(31) == ChartChoice{Kind::Women, 12}));
        // The pairs stand on both sides of the border between times and marks, which lies after
        // row 12 for men and after row 11 for women.
        QVERIFY((ChartChoice{Kind::Men, 12}.isTime()));
        QVERIFY(!(ChartChoice{Kind::Men, 13}.isTime()));
        QVERIFY((ChartChoice{Kind::Women, 11}.isTime()));
        QVERIFY(!(ChartChoice{Kind::Women, 12}.isTime()));
        QVERIFY(!(ChartChoice{Kind::Levels, 0}.isTime()));
    }

    // Every point drawn is the model's value at its year, and the values
    // behind the curve are the model's for each year column.
    void theCurvesAreTheModels_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("list");
        // The number of year columns expected: (last - first) / step + 1, rounded down, so
        // 1800–65535 by 1 gives 63736. A step of 0 gives the first year alone.
        QTest::addColumn<int>("count");
        QTest::newRow("ten years, 100 m") << "2026"
                                          << "2035"
                                          << "1" << 0 << 10;
        QTest::newRow("the widest, high jump") << "1800"
                                               << "65535"
                                               << "1" << 13 << 63736;
        QTest::newRow("the widest, women's javelin") << "1800"
                                                     << "65535"
                                                     << "1" << 35 << 63736;
        QTest::newRow("step 0, marathon") << "2000"
                                          << "2100"
                                          << "0" << 8 << 1;
        // The columns are 65000, 65200 and 65400. The next would be 65600, past the last year and
        // past what 16 bits hold.
        QTest::newRow("up to 65535's bound, levels") << "65000"
                                                     << "65535"
                                                     << "200" << 36 << 3;
        // Here the last column falls exactly on 65535. One more step would give 65635, which wraps
        // to 99 in 16 bits, so the count of 3 also shows that the years stop there.
        QTest::newRow("the last year itself, women's 400 m") << "65335"
                                                             << "65535"
                                                             << "100" << 22 << 3;
    }
    void theCurvesAreTheModels()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, step);
        QFETCH(int, list);
        QFETCH(int, count);
        period(first, last, step);
        const ChartChoice choice = ChartChoice::AtListIndex(list);
        ChartWindow* chart = chartOf(choice);
        QVERIFY(chart);
        const auto& values = chart->values();
        // The levels draw two curves, men and women; any other choice draws one.
        QCOMPARE(int(values.size()), choice.kind == Kind::Levels ? 2 : 1);
        QCOMPARE(chart->curves().size(), qsizetype(values.size()));
        ForecastGrid* grid = progn->StringGrid1;
        // Column 0 of the grid holds the names of the events, so year column k of the values is
        // grid column k + 1.
        const int columns = grid->colCount() - 1;
        QCOMPARE(columns, count);
        for (std::size_t s = 0; s < values.size(); ++s) {
            QCOMPARE(int(values[s].values.size()), count);
            // The first, middle and last columns stand for the rest: with 10 columns these are 0,
            // 5 and 9, with one column they are all 0.
            for (const int k : {0, count / 2, count - 1}) {
                const auto year = static_cast<std::uint16_t>(grid->cell(k + 1, 0).toInt());
                QCOMPARE(values[s].values[k], ModelValue(year, choice, int(s)));
            }
            const QList<QPointF> points = chart->curves()[qsizetype(s)]->points();
            QVERIFY(!points.isEmpty());
            // Thinning may drop points between the ends, but the curve still has to run from the
            // first year to the last.
            QCOMPARE(points.first().x(), grid->cell(1, 0).toDouble());
            QCOMPARE(points.last().x(), grid->cell(columns, 0).toDouble());
            // The point's x is taken as a year and the model is asked again for it. An averaged or
            // interpolated point would not match.
            for (const QPointF& p : points)
                QCOMPARE(p.y(), ModelValue(static_cast<std::uint16_t>(p.x()), choice, int(s)));
        }
    }

    // In each pixel column the lowest and the highest value stay, and the
    // ends; the order is kept and nothing is doubled.
    void thinningKeepsTheExtremes_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("shape");  // 0 a wave with spikes, 1 flat, 2 falling
        QTest::newRow("wave, 100000 on 700") << 100000 << 700 << 0;
        // The limit for 700 columns is 2 * 700 + 2 = 1402 points. With 1401 values everything is
        // kept; the 1403 of the next row are the first odd count that must be thinned.
        QTest::newRow("wave, 1401 on 700") << 1401 << 700 << 0;
        QTest::newRow("wave, 1403 on 700") << 1403 << 700 << 0;
        QTest::newRow("flat, 63736 on 650") << 63736 << 650 << 1;
        QTest::newRow("falling, 63736 on 1") << 63736 << 1 << 2;
        QTest::newRow("falling, 5 on 700") << 5 << 700 << 2;
        QTest::newRow("one value") << 1 << 700 << 0;
    }
    void thinningKeepsTheExtremes()
    {
        QFETCH(int, count);
        QFETCH(int, columns);
        QFETCH(int, shape);
        std::vector<double> v(static_cast<std::size_t>(count));
        // The spikes are single values, up by 5 at multiples of 997 and down by 4 where i % 1009
        // is 5. With 100000 values on 700 columns a column covers about 142 of them, so taking one
        // value per column would lose most spikes.
        for (int i = 0; i < count; ++i)
            v[i] = shape == 1 ? 3.0
                   : shape == 2
                       ? -i
                       : std::sin(i / 37.0) + (i % 997 == 0 ? 5 : 0) - (i % 1009 == 5 ? 4 : 0);
        const std::vector<std::int32_t> kept = strivola::forecast::ThinToColumns(v, columns);
        QVERIFY(!kept.empty());
        QCOMPARE(kept.front(), 0);
        QCOMPARE(kept.back(), count - 1);
        // Sorted with no equal neighbours means strictly rising, so no index is kept twice, even
        // where an end of the curve is also an extreme.
        QVERIFY(std::is_sorted(kept.begin(), kept.end()));
        QVERIFY(std::adjacent_find(kept.begin(), kept.end()) == kept.end());
        // Few enough values are kept whole. The return is also needed for the loop below: with 5
        // values on 700 columns the first range runs from 0 to 0, and an empty range has no
        // extreme to look up.
        if (count <= 2 * columns + 2) {
            QCOMPARE(int(kept.size()), count);
            return;
        }
        // Two extremes for each column and the two ends of the curve.
        QVERIFY(int(kept.size()) <= 2 * columns + 2);
        // Binary search relies on the order checked above.
        const auto has = [&](std::int64_t i) {
            return std::binary_search(kept.begin(), kept.end(), i);
        };
        for (std::int64_t c = 0; c < columns; ++c) {
            // The end of one range is the start of the next, so no value is left out. With 1403
            // values on 700 columns, column 1 covers indexes 2 and 3, and the last column covers
            // 1400 to 1402.
            const std::int64_t from = c * count / columns;
            const std::int64_t to = (c + 1) * count / columns;
            // On equal values both searches give the first one, so for the flat shape the thinning
            // has to keep the first index of each column.
            const auto lo = std::min_element(v.begin() + from, v.begin() + to);
            const auto hi = std::max_element(v.begin() + from, v.begin() + to);
            QVERIFY2(has(lo - v.begin()), qPrintable(QString("column %1 lost its minimum").arg(c)));
            QVERIFY2(has(hi - v.begin()), qPrintable(QString("column %1 lost its maximum").arg(c)));
        }
    }

    void theWidestSpanIsThinnedToThePlot()
    {
        period("1800", "65535", "1");
        ChartWindow* chart = chartOf({Kind::Women, 1});
        const int width = static_cast<int>(chart->chart()->plotArea().width());
        const QList<QPointF> points = chart->curves().first()->points();
        // The same limit as for ThinToColumns(), now with the real plot: 600 pixels would allow
        // 1202 points out of 63736. The lower bound makes sure that the curve is not thinned
        // further than one point a pixel.
        QVERIFY(points.size() <= 2 * width + 2);
        QVERIFY(points.size() >= width);
        const auto& v = chart->values().front().values;
        const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        const auto y = [](const QPointF& p) { return p.y(); };
        // The lowest and highest points drawn are compared with the extremes of the complete
        // values, so no record value may vanish from the picture.
        QCOMPARE(std::ranges::min(points, {}, y).y(), *lo);
        QCOMPARE(std::ranges::max(points, {}, y).y(), *hi);
    }

    void timesRunBetterUpInTheirNotation_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<bool>("time");
        QTest::newRow("men's 100 m") << 0 << true;
        QTest::newRow("men's marathon") << 8 << true;
        QTest::newRow("women's 400 m hurdles") << 30 << true;
        QTest::newRow("men's high jump") << 13 << false;
        QTest::newRow("women's javelin") << 35 << false;
        QTest::newRow("levels") << 36 << false;
    }
    void timesRunBetterUpInTheirNotation()
    {
        QFETCH(int, list);
        QFETCH(bool, time);
        period("1900", "2100", "1");
        ChartWindow* chart = chartOf(ChartChoice::AtListIndex(list));
        QCategoryAxis* y = axis(chart, Qt::Vertical);
        QVERIFY(y);
        // A smaller time is a better one, so the axis is turned over for times and the curve still
        // rises as results improve. Marks and levels keep the usual direction.
        QCOMPARE(y->isReverse(), time);
        const QStringList labels = y->categoriesLabels();
        QVERIFY(labels.size() >= 3);
        for (const QString& label : labels) {
            // The end value of a category is the place on the axis where its label stands.
            // Formatting that value again must give the label, so a label cannot name a rounded
            // value its tick does not stand on. For the levels only the range is checked.
            const double at = y->endValue(label);
            QVERIFY(at >= y->min() && at <= y->max());
            if (time)
                QCOMPARE(label.toStdString(), strivola::model::FormatTimeRes(at));
            else if (list != 36)
                QCOMPARE(label.toStdString(), strivola::model::FormatMarkRes(at, ","));
        }
        const auto& v = chart->values();
        // The axis must take in the complete values of each curve, not just the labelled part.
        for (const auto& s : v) {
            const auto [lo, hi] = std::minmax_element(s.values.begin(), s.values.end());
            QVERIFY(y->min() <= *lo && *hi <= y->max());
        }
        QCategoryAxis* x = axis(chart, Qt::Horizontal);
        QVERIFY(x);
        // Year labels stand exactly on the year they name.
        for (const QString& label : x->categoriesLabels())
            QCOMPARE(x->endValue(label), label.toDouble());
        // The legend is there to tell two curves apart, so it shows for the levels only.
        QCOMPARE(chart->chart()->legend()->isVisible(), list == 36);
    }

    void theCurrentYearIsMarked()
    {
        ChartWindow* chart = chartOf({Kind::Men, 1});
        // The marker is a vertical line of two points at 2026, from the bottom of the value axis
        // to its top.
        const QList<QPointF> marker = chart->yearMarker()->points();
        QCOMPARE(marker.size(), qsizetype(2));
        QCOMPARE(marker[0].x(), 2026.0);
        QCOMPARE(marker[1].x(), 2026.0);
        QCategoryAxis* y = axis(chart, Qt::Vertical);
        QCOMPARE(marker[0].y(), y->min());
        QCOMPARE(marker[1].y(), y->max());
        // 2026 lies outside this period, so the marker loses its points. The chart stays open and
        // follows the change by itself.
        period("1900", "1950", "1");
        QVERIFY(chart->yearMarker()->points().isEmpty());
        period("1900", "2500", "50");  // 2026 lies between two columns: still marked
        QCOMPARE(chart->yearMarker()->points().size(), qsizetype(2));
    }

    // The pointer tells the year under it and that year's record as the
    // grid writes it, whatever the thinning left of the curve.
    void hoverTellsTheYearAndTheRecord_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("column");  // 0-based year column pointed at
        QTest::newRow("ten years, 1500 m") << "2026"
                                           << "2035"
                                           << "1" << 4 << 3;
        // Column 20 with step 7 is the year 1900 + 20 * 7 = 2040, away from both ends of the
        // period.
        QTest::newRow("step 7, women's shot") << "1900"
                                              << "2100"
                                              << "7" << 33 << 20;
        QTest::newRow("the widest, men's 100 m") << "1800"
                                                 << "65535"
                                                 << "1" << 0 << 30000;
        QTest::newRow("the widest, last year") << "1800"
                                               << "65535"
                                               << "1" << 19 << 63735;
    }
    void hoverTellsTheYearAndTheRecord()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, step);
        QFETCH(int, list);
        QFETCH(int, column);
        period(first, last, step);
        const ChartChoice choice = ChartChoice::AtListIndex(list);
        ChartWindow* chart = chartOf(choice);
        // The levels have no row in either table, so this test uses men's and women's events only.
        ForecastGrid* grid = choice.kind == Kind::Men ? progn->StringGrid1 : progn->StringGrid2;
        const double year = grid->cell(column + 1, 0).toDouble();
        // The position comes from the complete values, so the year pointed at may have no point of
        // its own on the thinned curve.
        const QPoint at = pointOf(chart, year, chart->values().front().values[column]);
        QTest::mouseMove(chart->View->viewport(), at);
        chart->hoverAt(at);  // where the platform sends no move without a button
        // Within the pixel column of the year: which one the pointer meets
        // depends on how many years a pixel holds.
        const QString text = chart->hoverText();
        QVERIFY2(!text.isEmpty(), "nothing under the pointer");
        // The text is the year, a dash and the record; the part before the dash is the year that
        // was found.
        const int shown = text.section(" — ", 0, 0).toInt();
        const int stepYears = std::max(1, step.toInt());
        const double perPixel =
            (grid->cell(grid->colCount() - 1, 0).toDouble() - grid->cell(1, 0).toDouble()) /
            chart->chart()->plotArea().width();
        // The pointer may meet a neighbouring year. The error allowed is half a step, 3.5 years
        // for step 7, or the years one pixel covers: on a plot of 600 pixels the widest span has
        // about 106.
        QVERIFY2(std::abs(shown - year) <= std::max<double>(stepYears / 2.0, perPixel),
                 qPrintable(text));
        // Turns the year shown back into its column, 2040 into (2040 - 1900) / 7 = 20, so the
        // record is compared with the cell of the year the text names and not of the year aimed
        // at.
        const int shownColumn = (shown - grid->cell(1, 0).toInt()) / stepYears;
        QCOMPARE(text, QString::number(shown) + " — " + grid->cell(shownColumn + 1, choice.row));
        QCOMPARE(chart->HoverLabel->text(), text);
        chart->hoverAt(QPoint(2, 2));  // outside the plot
        QVERIFY(chart->hoverText().isEmpty());
        QVERIFY(chart->HoverLabel->text().isEmpty());
    }

    void hoverOnTheLevels()
    {
        ChartWindow* chart = chartOf({Kind::Levels, 0});
        const auto column = strivola::model::ForecastRecords(2030);
        // The pointer is put on the first curve, the men's level, yet the text must give both
        // levels of the year, with two decimals and a comma.
        chart->hoverAt(pointOf(chart, 2030, column.menLevel));
        QCOMPARE(chart->hoverText(),
                 QString("2030 — мужчины %1, женщины %2")
                     .arg(QString::number(column.menLevel, 'f', 2).replace('.', ','),
                          QString::number(column.womenLevel, 'f', 2).replace('.', ',')));
    }

    void opensOnTheCurrentRowOnce()
    {
        progn->PageControl1->setCurrentIndex(1);
        ForecastGrid* g = progn->StringGrid2;
        // The model counts rows without the heading, so its row 12 is table row 13, the row the
        // chart has to open on.
        g->setCurrentIndex(g->model()->index(12, 3));  // the women's high jump
        QTest::mouseClick(progn->BtnChart, Qt::LeftButton);
        ChartWindow* chart = openedChart();
        QVERIFY(chart);
        QVERIFY(chart->isVisible());
        QCOMPARE(chart->windowTitle(), QString("График прогноза"));
        QVERIFY((chart->choice() == ChartChoice{Kind::Women, 13}));
        QCOMPARE(chart->EventList->currentText(), QString("Женщины: Высота"));
        QCOMPARE(progn->BtnChart->geometry(), QRect(129, 488, 113, 25));
        // A second click raises the same window and keeps the list's choice.
        chart->EventList->setCurrentIndex(36);
        progn->BtnChart->click();
        QCOMPARE(openedChart(), chart);
        QCOMPARE(progn->findChildren<ChartWindow*>().size(), qsizetype(1));
        QVERIFY((chart->choice() == ChartChoice{Kind::Levels, 0}));
        // It closes with the forecast window and opens again on the row.
        progn->hide();
        QVERIFY(!chart->isVisible());
        QVERIFY(strivola::testing::ShowActive(progn));
        progn->BtnChart->click();
        // The levels chosen before the hiding are forgotten: a chart opened anew starts from the
        // table's current row.
        QVERIFY((chart->choice() == ChartChoice{Kind::Women, 13}));
    }

    // The program itself has no chart linked in: it loads the chart module,
    // which brings its own copy of the window.
    void theProgramOpensTheChartFromItsModule()
    {
        progn->makeChart = strivola::forecast::LoadChartView;
        progn->BtnChart->click();
        QVERIFY(dialogs->errors.empty());
        QVERIFY(progn->chart());
        // From here on the window is reached as a plain QWidget and through the forecast window
        // only. The module's ChartWindow is another copy of the class, so the cast in
        // openedChart() would not fit it.
        QWidget* window = progn->chart()->widget();
        QVERIFY(window->isVisible());
        QCOMPARE(window->parentWidget(), progn);
        QCOMPARE(window->windowTitle(), QString("График прогноза"));
        // Both copies carry the same class name; the address of the meta-object is what tells them
        // apart below.
        QCOMPARE(QString(window->metaObject()->className()),
                 QString("strivola::forecast::ChartWindow"));
        // The module's own copy, not the one linked into this test.
        QVERIFY(window->metaObject() != &ChartWindow::staticMetaObject);
        auto* list = window->findChild<QComboBox*>();
        QVERIFY(list);
        QCOMPARE(list->count(), strivola::forecast::kChartChoices);
        QCOMPARE(list->currentText(), QString("Мужчины: 100 м"));
        // The forecast window still drives it through its face.
        period("2000", "2100", "50");
        QVERIFY(!progn->chartPicture().isNull());
        progn->hide();
        QVERIFY(!window->isVisible());
    }

    void aChartThatCannotBeMadeIsReported()
    {
        // Stands for a module that fails to load: the factory returns null and leaves the reason
        // in its last argument, which the forecast window has to put into its message.
        progn->makeChart = [](const auto&, QWidget*, QString& error) {
            error = "нет модуля";
            return nullptr;
        };
        progn->BtnChart->click();
        QVERIFY(!progn->chart());
        QCOMPARE(dialogs->errors.size(), std::size_t(1));
        QCOMPARE(dialogs->errors[0].second, QString("Не удалось открыть график: нет модуля"));
        // The picture asks for the chart again, and is refused again.
        QVERIFY(progn->chartPicture().isNull());
        // The failure is not remembered: each request calls the factory again and reports again.
        QCOMPARE(dialogs->errors.size(), std::size_t(2));
        dialogs->errors.clear();
    }

    void escClosesItAndTheKeysGoBackToTheTable()
    {
        QTest::mouseClick(progn->BtnChart, Qt::LeftButton);
        ChartWindow* chart = openedChart();
        QVERIFY(chart);
        QTRY_COMPARE(QApplication::activeWindow(), chart);
        // Without a widget QTest sends the key to the one that holds the keyboard, so Esc takes
        // the same way as a user's key.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
        QVERIFY(!chart->isVisible());
        QVERIFY(strivola::testing::Activate(progn));
        // The click gave the chart button a chance to take the focus, but the keys must go back to
        // the table.
        QTRY_COMPARE(QApplication::focusWidget(), progn->StringGrid1);
    }

    void followsThePeriod()
    {
        ChartWindow* chart = chartOf({Kind::Men, 5});
        QCOMPARE(chart->values().front().values.size(), std::size_t(10));
        period("2000", "2100", "5");
        // 2000 to 2100 by 5 gives 100 / 5 + 1 = 21 values. The chart was open already and must
        // take the new period without another click.
        QCOMPARE(chart->values().front().values.size(), std::size_t(21));
        QCOMPARE(chart->curves().first()->points().first().x(), 2000.0);
        QCOMPARE(chart->curves().first()->points().last().x(), 2100.0);
        QCategoryAxis* x = axis(chart, Qt::Horizontal);
        QCOMPARE(x->max(), 2100.0);
        QVERIFY(chart->summary().contains("2000–2100"));
        QVERIFY((chart->choice() == ChartChoice{Kind::Men, 5}));
        period("1799", "2100", "5");  // refused by the tables: the chart stays too
        QCOMPARE(chart->values().front().values.size(), std::size_t(21));
    }

    void theSummaryForAScreenReader_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("expected");  // %1..%4: the grid's cells
        QTest::newRow("men's 100 m")
            << "2035" << 0 << "Мужчины: 100 м, 2026–2035: 2026 — %1; 2035 — %2";
        // The last year lies before the first, 2026, so the table has one column and the summary
        // names one year instead of a span.
        QTest::newRow("one year") << "2000" << 23 << "Женщины: 800 м, 2026: 2026 — %1";
    }
    void theSummaryForAScreenReader()
    {
        QFETCH(QString, last);
        QFETCH(int, list);
        QFETCH(QString, expected);
        period("2026", last, "1");
        const ChartChoice choice = ChartChoice::AtListIndex(list);
        ChartWindow* chart = chartOf(choice);
        ForecastGrid* grid = choice.kind == Kind::Men ? progn->StringGrid1 : progn->StringGrid2;
        // arg() fills the lowest marker left, first %1 and then %2. The text for one year has no
        // %2, hence the check before the second call.
        QString text = expected.arg(grid->cell(1, choice.row));
        if (text.contains("%2"))
            text = text.arg(grid->cell(grid->colCount() - 1, choice.row));
        QCOMPARE(chart->summary(), text);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(chart);
        QCOMPARE(window->text(QAccessible::Description), text);
        QCOMPARE(window->text(QAccessible::Name), QString("График прогноза"));
        // The relation asked for leads from the list to the widget that labels it, which is how a
        // screen reader finds the words before the list.
        const auto labels =
            QAccessible::queryAccessibleInterface(chart->EventList)->relations(QAccessible::Label);
        QCOMPARE(labels.size(), qsizetype(1));
        QCOMPARE(labels[0].first->text(QAccessible::Name), QString("Вид:"));
        QCOMPARE(QAccessible::queryAccessibleInterface(chart->BtnSave)->text(QAccessible::Name),
                 QString("Сохранить…"));
        // The interface fetched earlier reads the description anew, so it must tell the new choice
        // without being asked for again.
        chart->EventList->setCurrentIndex(36);
        QVERIFY(window->text(QAccessible::Description).startsWith("Уровни мужчин и женщин, 2026"));
    }

    void savesAPictureWholeOrNotAtAll_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("format");  // empty: nothing written
        QTest::newRow("PNG") << "chart.png"
                             << "PNG";
        QTest::newRow("SVG") << "chart.svg"
                             << "SVG";
        QTest::newRow("SVG, capitals") << "CHART.SVG"
                                       << "SVG";
        // A failure names its reason (after "!").
        QTest::newRow("no such folder") << "missing/chart.png"
                                        << "!нет такой папки";
        QTest::newRow("a folder in the way") << "taken"
                                             << "!это папка";
    }
    void savesAPictureWholeOrNotAtAll()
    {
        QFETCH(QString, name);
        QFETCH(QString, format);
        QTemporaryDir dir;
        // This folder makes the "taken" row fail: the name to save under exists and is not a file.
        QVERIFY(QDir(dir.path()).mkdir("taken"));
        ChartWindow* chart = chartOf({Kind::Men, 9});
        // The scripted answer to the file question, a full path inside the temporary folder.
        dialogs->saveAnswer = dir.filePath(name);
        QTest::mouseClick(chart->BtnSave, Qt::LeftButton);
        QCOMPARE(dialogs->saves.size(), std::size_t(1));
        QVERIFY(dialogs->saves[0].suggested.endsWith(".png"));
        if (format.startsWith('!')) {
            QCOMPARE(dialogs->errors.size(), std::size_t(1));
            QCOMPARE(dialogs->errors[0].first, QString("График прогноза"));
            QCOMPARE(dialogs->errors[0].second,
                     QString("Не удалось сохранить график в файл «%1»: %2")
                         .arg(dialogs->saveAnswer, format.mid(1)));
        } else {
            QVERIFY(dialogs->errors.empty());
            if (format == "PNG") {
                QImage image;
                QVERIFY(image.load(dialogs->saveAnswer, "PNG"));
                // The PNG holds device pixels, so on a screen with scale 2 it is twice the view's
                // size each way. The SVG is measured in the view's own units.
                QCOMPARE(image.size(), chart->View->size() * chart->devicePixelRatio());
            } else {
                QSvgRenderer svg(dialogs->saveAnswer);
                QVERIFY(svg.isValid());
                QCOMPARE(svg.viewBox(), QRect(QPoint(), chart->View->size()));
            }
        }
        // No temporary file is left behind either way.
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        // Hidden files are listed too, so a leftover temporary file would be seen whatever its
        // name. Folders are not listed, so "taken" does not count.
        QCOMPARE(left, format.startsWith('!') ? QStringList() : QStringList{name});
    }

    void cancellingSavesNothing()
    {
        ChartWindow* chart = chartOf({Kind::Men, 1});
        // An empty name stands for a cancelled file dialog. The question must have been asked
        // once, and no error may follow.
        dialogs->saveAnswer.clear();
        chart->BtnSave->click();
        QCOMPARE(dialogs->saves.size(), std::size_t(1));
        QVERIFY(dialogs->errors.empty());
    }

    // A picture taken at once after a change is the one the window shows
    // once it has drawn the change.
    void aPictureShowsTheLatestChoice()
    {
        ChartWindow* chart = chartOf({Kind::Men, 1});
        chart->choose({Kind::Men, 9});
        // Taken before the event loop runs again, so a repaint still waiting must not leave the
        // old curve in the picture. The wait then lets the window draw, and the second picture has
        // to be equal.
        const QImage now = chart->picture();
        QTest::qWait(100);
        QCOMPARE(now, chart->picture());
        period("1800", "65535", "1");
        const QImage wide = chart->picture();
        QTest::qWait(100);
        QCOMPARE(wide, chart->picture());
        // Shows that the two changes do give different pictures; otherwise the comparisons above
        // would prove nothing.
        QVERIFY(wide != now);
    }

    void ctrlCCopiesThePicture()
    {
        ChartWindow* chart = chartOf({Kind::Women, 16});
        QVERIFY(strivola::testing::Activate(chart));
        QTRY_COMPARE(QApplication::activeWindow(), chart);
        // Emptied first, so that a picture left by something else cannot pass for the copied one.
        QApplication::clipboard()->clear();
        // The key goes to the list on purpose: a combo box takes letters to search its entries,
        // and here the copy must win and the choice stay.
        QTest::keyClick(chart->EventList, Qt::Key_C, Qt::ControlModifier);
        const QImage image = QApplication::clipboard()->image();
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), chart->View->size() * chart->devicePixelRatio());
        QVERIFY((chart->choice() == ChartChoice{Kind::Women, 16}));  // not a key for the list
    }
};

// The .moc included below holds the meta-object code of the class above. A Q_OBJECT class defined
// in a .cpp needs it there, or its slots cannot be found and run.
STRIVOLA_WINDOW_TEST_MAIN(ForecastChartTest)

#include "forecast_chart_test.moc"

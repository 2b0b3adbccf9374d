// The forecast window over its widest span: the copy of a table and the
// opening of the chart, in time and in the memory they take on top of what
// the process held.
#include <QApplication>
#include <QChartView>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <memory>

#include "forecast/forecast_grid.h"
#include "forecast/progn_frm.h"
#include "forecast/year_frm.h"
#include "span_window.h"
#include "support/dialogs.h"
#include "widgets/table_text.h"
#include "window_bench_support.h"

namespace {

using strivola::bench::PaintProbe;
using strivola::bench::ResetPeak;
using strivola::bench::SpanWindow;
using strivola::bench::StatusKiB;

// Lets the peak resident size start again from the current one.
// Ctrl+C on the men's table of 1800 to 65535: the walk row by row through
// the view's cells as it was (by_columns:0), and the grid's own copy,
// column by column (by_columns:1). peak_MiB is how far the process grew
// above what it held before the copy, the clipboard's text included.
void BM_CopyWidestSpan(benchmark::State& state)
{
    SpanWindow span;
    span.confirm(true);
    auto* grid = span.progn->StringGrid1;
    const bool byColumns = state.range(0) == 1;
    long peak = 0;
    qsizetype copied = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QApplication::clipboard()->clear();
        const long before = StatusKiB("VmRSS");
        ResetPeak();
        state.ResumeTiming();
        if (byColumns) {
            QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
            QApplication::sendEvent(grid, &copy);
        } else {
            QApplication::clipboard()->setText(
                strivola::widgets::TableText(grid->rowCount(), grid->colCount(),
                                             [grid](int c, int r) { return grid->cell(c, r); }));
        }
        state.PauseTiming();
        peak = std::max(peak, StatusKiB("VmHWM") - before);
        copied = QApplication::clipboard()->text().size();
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024;
    state.counters["text_MiB"] = static_cast<double>(copied) * 2 / (1024 * 1024);
    if (grid->colCount() != 63737 || copied == 0)
        state.SkipWithError("the span was not copied");
}
BENCHMARK(BM_CopyWidestSpan)
    ->ArgName("by_columns")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// "График" over 1800 to 65535 in a forecast window that has not opened its
// chart yet, until the chart has been painted with its curve; grown_MiB is
// the peak resident size above what the process held before the click,
// slowest_ms the slowest opening (the first one loads what charts need).
void BM_OpenChartWidestSpan(benchmark::State& state)
{
    long grown = 0;
    double slowest = 0;
    qsizetype points = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto span = std::make_unique<SpanWindow>();
        span->confirm(true);
        auto* progn = span->progn;
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        const long before = StatusKiB("VmRSS");
        ResetPeak();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        // As in the program: the first opening loads the chart module.
        progn->BtnChart->click();
        auto* view = progn->chart()->widget()->findChild<QChartView*>();
        {
            // Painted once it has been laid out, then once more in full.
            PaintProbe probe(view->viewport());
            while (!probe.painted || view->chart()->plotArea().width() < 100)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            progn->chart()->widget()->repaint();
        }
        slowest = std::max(slowest, clock.nsecsElapsed() / 1e6);
        state.PauseTiming();
        grown = std::max(grown, StatusKiB("VmHWM") - before);
        // The first series is the event's curve, as drawn.
        points = qobject_cast<QLineSeries*>(view->chart()->series().first())->points().size();
        span.reset();
        state.ResumeTiming();
    }
    state.counters["grown_MiB"] = static_cast<double>(grown) / 1024;
    state.counters["points"] = static_cast<double>(points);
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_OpenChartWidestSpan)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    strivola::bench::PreparePlatform();
    QApplication app(argc, argv);
    return strivola::bench::RunBenchmarks(argc, argv);
}

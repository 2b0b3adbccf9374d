// The table window's speed: a new window built with 100,000 rows until its
// grid has been painted, a rebuild of an open window, a scroll to the end,
// and copying, saving and laying out for print a long table.
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "app/main/main_window.h"
#include "app/print/table_print.h"
#include "app/table/plain_table.h"
#include "app/table/table_export.h"
#include "app/table/table_grid.h"
#include "app/table/table_window.h"
#include "forecast/progn_frm.h"
#include "support/dialogs.h"
#include "table_links.h"
#include "widgets/file_write.h"
#include "window_bench_support.h"

namespace {

using strivola::bench::kLongTable;
using strivola::bench::WaitPainted;

using strivola::app::TableWindow;
using strivola::testing::ScriptedDialogs;

// The links keep a pointer to dialogs, so dialogs is declared first: it is built before links and
// destroyed after them. A copied Links would still point at the dialogs of the one it was copied
// from.
struct Links {
    ScriptedDialogs dialogs;
    strivola::app::TableWindowLinks links = strivola::bench::ThreeDistanceLinks(&dialogs);
};

void BM_OpenWindowWithHundredThousandRows(benchmark::State& state)
{
    Links l;
    int rows = 0;
    for (auto _ : state) {
        TableWindow window(l.links, kLongTable);
        window.show();
        // The window is already shown, so null is passed here; the wait ends at the viewport's
        // first paint event. Destroying the window at the end of the pass is timed too.
        WaitPainted(nullptr, window.Grid->viewport());
        rows = window.Grid->model()->rowCount();
    }
    // From 10,00 to 16.49,99, which is 1009,99 s, there are 99,999 steps of 0,01 s and so 100,000
    // rows.
    if (rows != 100000)
        state.SkipWithError("the table is not 100,000 rows");
}
BENCHMARK(BM_OpenWindowWithHundredThousandRows)->Unit(benchmark::kMillisecond);

void BM_RebuildAndScrollToTheEnd(benchmark::State& state)
{
    Links l;
    TableWindow window(l.links, kLongTable);
    window.show();
    WaitPainted(nullptr, window.Grid->viewport());
    for (auto _ : state) {
        window.build();
        window.Grid->scrollToBottom();
        // repaint() paints before it returns, which keeps the drawing inside the timing; update()
        // would leave it until events are processed.
        window.Grid->viewport()->repaint();
    }
}
BENCHMARK(BM_RebuildAndScrollToTheEnd)->Unit(benchmark::kMillisecond);

void BM_CopySaveAndLayOutHundredThousandRows(benchmark::State& state)
{
    Links l;
    TableWindow window(l.links, kLongTable);
    const auto* rows = window.Grid->tableModel()->table();
    QTemporaryDir dir;
    // Converted once, outside the timing, so that the passes measure only making the text, the
    // file or the layout.
    const auto table = strivola::app::PlainTableOf(*rows);
    const std::string what = state.range(0) == 0 ? "copy" : state.range(0) == 1 ? "csv" : "print";
    state.SetLabel(what);
    for (auto _ : state) {
        if (state.range(0) == 0) {
            benchmark::DoNotOptimize(strivola::app::TabSeparatedText(table).size());
        } else if (state.range(0) == 1) {
            strivola::widgets::WriteFileWhole(dir.filePath("t.csv"),
                                              strivola::app::CsvBytes(table));
        } else {
            strivola::app::TablePrint print({{"t", table}});
            QImage page(1123, 794, QImage::Format_RGB32);
            benchmark::DoNotOptimize(print.layOut(page, page.size()));
        }
    }
}
BENCHMARK(BM_CopySaveAndLayOutHundredThousandRows)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

// Saving the forecast's widest span, 1800 to 65535 by one year, as CSV
// through the forecast window's button.
void BM_SaveWidestForecastSpan(benchmark::State& state)
{
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    dialogs.saveAnswer = dir.filePath("forecast.csv");
    strivola::app::MainWindowSettings settings{&dialogs, ",", 2026};
    strivola::app::TForm1 window(settings);
    window.show();
    // PrognFrm may still be null after show(), so events are processed until it is set; there is
    // no time limit.
    while (!window.PrognFrm)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    window.PrognFrm->setPeriod({1800, 65535, 1});
    for (auto _ : state)
        window.PrognFrm->BtnSave->click();
    // 65535 - 1800 + 1 = 63,736 years, and at 20 bytes a row the file must hold at least 1,274,720
    // bytes.
    if (QFileInfo(dialogs.saveAnswer).size() < 63736 * 20 || !dialogs.errors.empty())
        state.SkipWithError("the span was not saved");
}
BENCHMARK(BM_SaveWidestForecastSpan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // QApplication reads QT_QPA_PLATFORM when it is constructed, so the platform has to be settled
    // first.
    strivola::bench::PreparePlatform();
    QApplication app(argc, argv);
    return strivola::bench::RunBenchmarks(argc, argv);
}

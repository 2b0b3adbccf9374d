// The forecast window's copy of its widest span: time and the memory it
// takes on top of what the process held.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include "forecast/forecast_grid.h"
#include "forecast/progn_frm.h"
#include "forecast/year_frm.h"
#include "support_dialogs.h"
#include "widgets/table_text.h"

namespace {

using strivola::testing::ScriptedDialogs;

// A field of /proc/self/status in KiB: VmRSS now, VmHWM the peak.
long StatusKiB(const QByteArray& field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Lets the peak resident size start again from the current one.
void ResetPeak()
{
    QFile refs("/proc/self/clear_refs");
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Ctrl+C on the men's table of 1800 to 65535: the walk row by row through
// the view's cells as it was (by_columns:0), and the grid's own copy,
// column by column (by_columns:1). peak_MiB is how far the process grew
// above what it held before the copy, the clipboard's text included.
void BM_CopyWidestSpan(benchmark::State& state)
{
    ScriptedDialogs dialogs;
    QWidget owner;
    auto* progn = new strivola::forecast::TPrognFrm(&owner, dialogs, 2026, ",");
    auto* years = new strivola::forecast::TYearFrm(progn->settings(), &owner);
    progn->setYearDialog(years);
    dialogs.onModal = [&](QWidget*) {
        years->Edit1->setText("1800");
        years->Edit2->setText("65535");
        years->Edit3->setText("1");
        return int(QDialog::Accepted);
    };
    progn->show();
    progn->BitBtnYear->click();
    progn->repaint();
    auto* grid = progn->StringGrid1;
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
    delete progn;
    delete years;
}
BENCHMARK(BM_CopyWidestSpan)
    ->ArgName("by_columns")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

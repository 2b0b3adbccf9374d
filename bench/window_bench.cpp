// The main window's speed: a commit over many distance rows, adding rows
// one after another, and start-up against a bare window with one table.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include <memory>

#include "app/main_window.h"
#include "forecast/forecast_grid.h"
#include "forecast/progn_frm.h"
#include "forecast/year_frm.h"
#include <QLineEdit>
#include "support_dialogs.h"
#include "widgets/string_grid.h"

namespace {

using strivola::app::TForm1;
using strivola::testing::ScriptedDialogs;

// Processes events until the widget has been painted once.
class PaintProbe : public QObject {
public:
    explicit PaintProbe(QWidget* w) { w->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

void WaitPainted(QWidget* shown, QWidget* probeOn)
{
    PaintProbe probe(probeOn);
    shown->show();
    while (!probe.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct Sheet {
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> window;

    explicit Sheet(int distances)
    {
        window = std::make_unique<TForm1>(strivola::app::MainWindowSettings{&dialogs, ","});
        WaitPainted(window.get(), window->StringGrid1->viewport());
        window->activateWindow();
        while (!window->sheetState().Started())
            QCoreApplication::processEvents();
        for (int i = 1; i < distances; ++i) {
            dialogs.answers = {QString::number(200 + (i * 37) % 99000)};
            window->BitBtnAdd->click();
        }
    }
};

void BM_CommitWithDistances(benchmark::State& state)
{
    Sheet sheet(static_cast<int>(state.range(0)));
    auto* grid = sheet.window->StringGrid1;
    int i = 0;
    for (auto _ : state) {
        grid->setCell(1, 1, (i++ & 1) ? "10,50" : "10,60");
        grid->setCurrentCell(1, 2);  // leaving the cell commits it
        sheet.window->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        grid->setCurrentCell(1, 1);
        state.ResumeTiming();
    }
    if (!sheet.dialogs.errors.empty())
        state.SkipWithError("a commit was refused");
}
BENCHMARK(BM_CommitWithDistances)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Items per second stays flat from 1,000 to 10,000 rows when adding is linear.
void BM_AddDistances(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Sheet sheet(rows);
        benchmark::DoNotOptimize(sheet.window->StringGrid3->rowCount());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_AddDistances)->Arg(1000)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

long ResidentKiB()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

// Confirming the widest span, 1800 to 65535 by one year, until the window
// has been repainted; and what the process grew by.
void BM_ConfirmWidestSpan(benchmark::State& state)
{
    ScriptedDialogs dialogs;
    QWidget owner;
    auto* progn = new strivola::forecast::TPrognFrm(&owner, dialogs, 2026, ",");
    auto* years = new strivola::forecast::TYearFrm(progn->settings(), &owner);
    progn->setYearDialog(years);
    WaitPainted(progn, progn->StringGrid1->viewport());
    long grown = 0;
    bool wide = false;
    dialogs.onModal = [&](QWidget*) {
        years->Edit1->setText(wide ? "1800" : "2026");
        years->Edit2->setText(wide ? "65535" : "2035");
        years->Edit3->setText("1");
        return int(QDialog::Accepted);
    };
    for (auto _ : state) {
        state.PauseTiming();
        wide = false;
        progn->BitBtnYear->click();
        QCoreApplication::processEvents();
        const long before = ResidentKiB();
        wide = true;
        state.ResumeTiming();
        progn->BitBtnYear->click();
        progn->repaint();
        state.PauseTiming();
        grown = std::max(grown, ResidentKiB() - before);
        state.ResumeTiming();
    }
    state.counters["grown_MiB"] = static_cast<double>(grown) / 1024;
    if (progn->StringGrid1->colCount() != 63737)
        state.SkipWithError("the span was not shown");
}
BENCHMARK(BM_ConfirmWidestSpan)->Unit(benchmark::kMillisecond);

void BM_StartUpBareWindowWithATable(benchmark::State& state)
{
    for (auto _ : state) {
        QMainWindow window;
        auto* view = new QTableView(&window);
        QStandardItemModel model(20, 2);
        view->setModel(&model);
        window.setCentralWidget(view);
        WaitPainted(&window, view->viewport());
    }
}
BENCHMARK(BM_StartUpBareWindowWithATable)->Unit(benchmark::kMillisecond);

void BM_StartUpMainWindow(benchmark::State& state)
{
    ScriptedDialogs dialogs;
    for (auto _ : state) {
        TForm1 window({&dialogs, ","});
        WaitPainted(&window, window.StringGrid1->viewport());
    }
}
BENCHMARK(BM_StartUpMainWindow)->Unit(benchmark::kMillisecond);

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

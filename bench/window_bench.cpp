// The main window's speed: a commit over many distance rows, adding rows
// one after another, and start-up against a bare window with one table.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "app/main/main_window.h"
#include "forecast/forecast_grid.h"
#include "forecast/progn_frm.h"
#include "forecast/year_frm.h"
#include "span_window.h"
#include "support/dialogs.h"
#include "widgets/string_grid.h"
#include "window_bench_support.h"

namespace {

using strivola::bench::SpanWindow;
using strivola::bench::WaitPainted;

using strivola::app::TForm1;
using strivola::testing::ScriptedDialogs;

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
        addRows(1, distances);
    }

    // Rows first..last-1 through the Add button, as a user would add them.
    void addRows(int first, int last)
    {
        for (int i = first; i < last; ++i) {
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

// Adding rows one after another to a window that is already up; creating
// and closing it are not timed. Items per second stays flat from 1,000 to
// 100,000 rows when adding is linear.
void BM_AddDistances(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = std::make_unique<Sheet>(1);
        state.ResumeTiming();
        sheet->addRows(1, rows);
        state.PauseTiming();
        if (sheet->window->StringGrid3->rowCount() != rows + 1)
            state.SkipWithError("a row was not added");
        sheet.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (rows - 1));
}
BENCHMARK(BM_AddDistances)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// What a fresh process needs at its peak to confirm the widest span once
// (or the default one): the bench started again as a child with one of
// these arguments. The child reports its own high-water mark, since the
// parent's would be counted in the resource usage of a child it spawned.
constexpr const char* kWideChild = "--strivola-confirm-widest-span";
constexpr const char* kNarrowChild = "--strivola-confirm-default-span";

int RunSpanChild(bool wide)
{
    SpanWindow w;
    w.confirm(wide);
    if (wide && !w.showsWidestSpan())
        return 1;
    std::printf("%ld\n", strivola::bench::StatusKiB("VmHWM"));
    return 0;
}

// The child's peak resident size in KiB, or -1 when it failed.
long ChildPeakKiB(const char* mode)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, const_cast<char*>(mode), nullptr};
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, self, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    long kib = -1;
    if (FILE* in = fdopen(out[0], "r")) {
        if (std::fscanf(in, "%ld", &kib) != 1)
            kib = -1;
        std::fclose(in);
    } else {
        close(out[0]);
    }
    int status = 0;
    if (!spawned || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return kib;
}

// Confirming the widest span until the window has been repainted; and the
// peak memory of a fresh process that does it once, beside one that
// confirms the default span.
void BM_ConfirmWidestSpan(benchmark::State& state)
{
    SpanWindow w;
    for (auto _ : state) {
        state.PauseTiming();
        w.confirm(false);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        w.confirm(true);
    }
    if (!w.showsWidestSpan()) {
        state.SkipWithError("the span was not shown");
        return;
    }
    const long wide = ChildPeakKiB(kWideChild);
    const long narrow = ChildPeakKiB(kNarrowChild);
    if (wide < 0 || narrow < 0) {
        state.SkipWithError("the child process failed");
        return;
    }
    state.counters["peak_MiB"] = static_cast<double>(wide) / 1024;
    state.counters["default_span_peak_MiB"] = static_cast<double>(narrow) / 1024;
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
    strivola::bench::PreparePlatform();
    QApplication app(argc, argv);
    if (argc == 2 &&
        (std::strcmp(argv[1], kWideChild) == 0 || std::strcmp(argv[1], kNarrowChild) == 0))
        return RunSpanChild(std::strcmp(argv[1], kWideChild) == 0);
    return strivola::bench::RunBenchmarks(argc, argv);
}

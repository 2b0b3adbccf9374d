// "Печать…" on the two longest tables a user can print: the forecast's
// widest span (1800 to 65535, the men's tab) and the table window's
// 100,000 rows. Everything runs as in the program, real dialogs included:
// a timer answers them as a user would. A question of which pages is
// answered "all" (all:1), with what it offers (all:0), or cancelled
// (all:2, no preview then); the preview is closed as soon as it stands on
// the screen.
//
// first_page_s: from the click to the preview showing its first page;
// total_s: to the preview closed; peak_MiB: how far the process grew above
// what it held before the click; after_close_MiB: what it still holds above
// that once the preview has closed; pages: the pages in the preview.
#include <QApplication>
#include <QElapsedTimer>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <memory>

#include "app/main/main_window.h"
#include "app/table/table_commands.h"
#include "app/table/table_window.h"
#include "forecast/progn_frm.h"
#include "support/dialogs.h"
#include "table_links.h"
#include "window_bench_support.h"

namespace {

using strivola::bench::ResetPeak;
using strivola::bench::StatusKiB;
using strivola::testing::ScriptedDialogs;

// Scripted messages; the real dialogs of printing, the preview from the
// print module as in the program.
class PrintingDialogs : public ScriptedDialogs {
public:
    std::optional<strivola::widgets::PageRange> pagesToPrint(QWidget* parent, int pageCount,
                                                             int suggested) override
    {
        return real_.pagesToPrint(parent, pageCount, suggested);
    }
    void printPreview(QWidget* parent, QPrinter& printer,
                      const strivola::widgets::PaintPages& paint) override
    {
        real_.printPreview(parent, printer, paint);
    }
    std::unique_ptr<strivola::widgets::PrintProgress> printProgress(QWidget* parent,
                                                                    int pages) override
    {
        return real_.printProgress(parent, pages);
    }

private:
    strivola::widgets::QtDialogs real_{strivola::app::PreviewInPrintModule};
};

// Answers the dialogs of printing as they come up, and notes when the
// preview first stands on the screen.
class PrintWatcher : public QObject {
public:
    enum class Answer { Offered, All, Cancel };
    explicit PrintWatcher(Answer answer) : answer_(answer)
    {
        timer_.setInterval(2);
        connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start();
        clock_.start();
    }
    double firstPage = 0;
    int pages = 0;
    bool asked = false;  // the question came, and was cancelled

private:
    void look()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (w->objectName() == "pageRangeQuestion") {
                if (answer_ == Answer::Cancel) {
                    QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
                    asked = true;
                    return;
                }
                if (answer_ == Answer::All) {
                    if (auto* all = w->findChild<QRadioButton*>("allPages"))
                        all->setChecked(true);
                }
                if (auto* ok = w->findChild<QPushButton*>("accept"))
                    ok->click();
                return;
            }
            if (w->inherits("QPrintPreviewDialog") && firstPage == 0) {
                firstPage = clock_.nsecsElapsed() / 1e9;
                if (auto* preview = w->findChild<QPrintPreviewWidget*>())
                    pages = preview->pageCount();
                QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
                return;
            }
        }
    }

    Answer answer_;
    QTimer timer_;
    QElapsedTimer clock_;
};

template <typename Click>
void MeasurePrint(benchmark::State& state, Click click)
{
    double first = 0;
    double total = 0;
    long peak = 0;
    long after = 0;
    int pages = 0;
    bool asked = false;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        const long before = StatusKiB("VmRSS");
        ResetPeak();
        QElapsedTimer clock;
        clock.start();
        {
            PrintWatcher watcher(static_cast<PrintWatcher::Answer>(state.range(0)));
            click();
            first = watcher.firstPage;
            pages = watcher.pages;
            asked = watcher.asked;
        }
        total = clock.nsecsElapsed() / 1e9;
        peak = StatusKiB("VmHWM") - before;
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        after = StatusKiB("VmRSS") - before;
    }
    state.counters["first_page_s"] = first;
    state.counters["total_s"] = total;
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024;
    state.counters["after_close_MiB"] = static_cast<double>(after) / 1024;
    state.counters["pages"] = pages;
    if (pages == 0 && !asked)
        state.SkipWithError("no preview");
}

void BM_PrintWidestForecast(benchmark::State& state)
{
    PrintingDialogs dialogs;
    strivola::app::MainWindowSettings settings{&dialogs, ",", 2026};
    strivola::app::TForm1 window(settings);
    window.show();
    while (!window.PrognFrm)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    window.PrognFrm->setPeriod({1800, 65535, 1});
    window.PrognFrm->show();
    MeasurePrint(state, [&] { window.PrognFrm->BtnPrint->click(); });
    if (!dialogs.errors.empty())
        state.SkipWithError(qPrintable(dialogs.errors.front().second));
}

void BM_PrintHundredThousandRows(benchmark::State& state)
{
    PrintingDialogs dialogs;
    strivola::app::TableWindow window(strivola::bench::ThreeDistanceLinks(&dialogs),
                                      strivola::bench::kLongTable);
    window.show();
    MeasurePrint(state, [&] { window.PrintButton->click(); });
    if (!dialogs.errors.empty())
        state.SkipWithError(qPrintable(dialogs.errors.front().second));
}

BENCHMARK(BM_PrintWidestForecast)
    ->ArgName("all")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintHundredThousandRows)
    ->ArgName("all")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    strivola::bench::PreparePlatform();
    QApplication app(argc, argv);
    return strivola::bench::RunBenchmarks(argc, argv);
}

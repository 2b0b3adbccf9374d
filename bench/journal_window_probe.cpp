// Opens the journal window on a journal and writes, for scripts/bench-journal-window,
// the microseconds from the window's making to its first picture:
//   strivola_journal_window_probe paint JOURNAL   to the athlete list's first paint
//                                                 and the whole first picture
//   strivola_journal_window_probe chart JOURNAL   from choosing the first athlete and
//                                                 the "График" tab to the chart's first
//                                                 paint: the results read, the chart
//                                                 module loaded, the chart made
#include <QAbstractItemView>
#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <cstdio>

#include "app/journal/athlete_model.h"
#include "app/journal/journal_window.h"
#include "app/journal/result_model.h"
#include "support/dialogs.h"
#include "support/platform_chatter.h"

namespace {

// The first paint of one widget, then the picture once the loop turns.
class PaintClock : public QObject {
public:
    PaintClock(QElapsedTimer& since) : since_(since) { qApp->installEventFilter(this); }
    QObject* watched = nullptr;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || done_ || !since_.isValid())
            return false;
        last_ = since_.nsecsElapsed() / 1000;
        if (object == watched && painted_ < 0) {
            painted_ = last_;
            QTimer::singleShot(0, qApp, [this] {
                done_ = true;
                std::printf("painted %lld\npictured %lld\n", painted_, last_);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    QElapsedTimer& since_;
    long long painted_ = -1;
    long long last_ = 0;
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    strivola::testing::DropPlatformChatter();
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const bool chart = qstrcmp(argv[1], "chart") == 0;
    strivola::testing::ScriptedDialogs dialogs;
    strivola::app::JournalWindowLinks links;
    links.dialogs = &dialogs;
    links.location = argv[2];
    links.showInMain = [](const strivola::app::JournalShown&) {};
    QElapsedTimer since;
    PaintClock clock(since);
    if (!chart)
        since.start();
    strivola::app::JournalWindow w(links);
    clock.watched = w.AthleteList->viewport();
    w.show();
    if (chart) {
        QTimer::singleShot(300, &w, [&] {
            if (!dialogs.errors.empty() || w.athletes()->rowCount() == 0) {
                std::fprintf(stderr, "no athlete to chart\n");
                QCoreApplication::exit(1);
                return;
            }
            since.start();
            w.selectAthlete(w.athletes()->athlete(0).id);
            w.Tabs->setCurrentWidget(w.ChartPage);
            auto* view = w.ChartPage->findChild<QChartView*>();
            clock.watched = view ? view->viewport() : nullptr;
        });
    }
    return app.exec() == 0 && dialogs.errors.empty() ? 0 : 1;
}

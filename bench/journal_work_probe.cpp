// The journal window's long work on a big journal, for
// scripts/bench-journal-window:
//   strivola_journal_work_probe rank JOURNAL          the ranking over everyone
//   strivola_journal_work_probe import JOURNAL CSV    "Импорт…" of the file
// each from its button to its result in the window. It writes
//   took      microseconds until the result is shown
//   paused    the longest the window's loop did not turn on the way (a
//             timer every 5 ms, its longest gap), in microseconds
//   asked     on an X server with the accessibility bus (scripts/xcb-run):
//             the longest a screen reader waited for an answer on the way,
//             in microseconds, and how many questions it asked
//   rss, peak the process's memory after the result (VmRSS, VmHWM) in KiB
// The same source builds against an older window, where the work is done
// before the button's click returns.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "app/journal/journal_window.h"
#include "app/journal/rank_model.h"
#include "app/journal/support_journal_files.h"
#include "support/atspi_find.h"
#include "support/dialogs.h"
#include "support/platform_chatter.h"
#include "window_bench_support.h"

namespace {

// Asks the window for its frame's place over and over, as a reader
// following the screen does; each answer comes from the window's thread.
// On a line on standard input it prints its longest wait (microseconds)
// and how many questions it asked.
const char* const kReader = R"(
import time
from gi.repository import GLib
pid = int(sys.argv[1])
me = None
for _ in range(200):
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                me = app
        except Exception:
            pass
    if me is not None and me.childCount > 0:
        break
    GLib.usleep(50000)
if me is None:
    print("no application", flush=True)
    sys.exit(1)
frame = me[0].queryComponent()
worst = 0.0
asked = 0
def ask():
    global worst, asked
    t = time.monotonic()
    try:
        frame.getExtents(pyatspi.DESKTOP_COORDS)
    except Exception:
        pass
    worst = max(worst, time.monotonic() - t)
    asked += 1
    return True
loop = GLib.MainLoop()
def stop(*args):
    print(int(worst * 1e6), asked, flush=True)
    loop.quit()
    return False
GLib.idle_add(ask)
GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, stop)
print("following", flush=True)
loop.run()
)";

QByteArray ReaderLine(QProcess& reader, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!reader.canReadLine() && reader.state() == QProcess::Running &&
           clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        reader.waitForReadyRead(1);
    }
    return reader.readLine().trimmed();
}

}  // namespace

int main(int argc, char** argv)
{
    strivola::bench::PreparePlatform();
    QApplication app(argc, argv);
    if (argc < 3 || (qstrcmp(argv[1], "import") == 0 && argc < 4))
        return 2;
    const bool import = qstrcmp(argv[1], "import") == 0;
    strivola::testing::ScriptedDialogs dialogs;
    strivola::testing::ScriptedJournalFiles files;
    strivola::app::JournalWindowLinks links;
    links.dialogs = &dialogs;
    links.files = &files;
    links.location = argv[2];
    links.showInMain = [](const strivola::app::JournalShown&) {};
    strivola::app::JournalWindow w(links);
    strivola::bench::WaitPainted(&w, w.AthleteList->viewport());
    w.activateWindow();
    if (!import)
        w.Tabs->setCurrentIndex(w.Tabs->indexOf(w.RankButton->parentWidget()));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    QProcess reader;
    const bool reading = qApp->platformName() == QLatin1String("xcb");
    if (reading) {
        reader.start("/usr/bin/python3",
                     {"-c", QString::fromUtf8(strivola::testing::kAtspiFind) + kReader,
                      QString::number(QCoreApplication::applicationPid())});
        reader.waitForStarted();
        const QByteArray said = ReaderLine(reader, 60000);
        if (said != "following") {
            std::fprintf(stderr, "the screen reader did not start: %s %s\n", said.constData(),
                         reader.readAllStandardError().constData());
            return 1;
        }
    }

    // The loop's longest gap, from the click to the result.
    QElapsedTimer clock, tick;
    qint64 paused = 0;
    QTimer beat;
    beat.setInterval(5);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        paused = std::max(paused, tick.nsecsElapsed() / 1000);
        tick.start();
    });
    const auto arrived = [&] {
        return import ? !w.StatusLabel->text().isEmpty() : w.ranking()->rowCount() > 0;
    };
    strivola::bench::ResetPeak();
    tick.start();
    beat.start();
    clock.start();
    if (import) {
        files.answers = {QString::fromLocal8Bit(argv[3])};
        w.ImportButton->click();
    } else {
        w.RankButton->click();
    }
    while (!arrived() && dialogs.errors.empty() && clock.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 took = clock.nsecsElapsed() / 1000;
    paused = std::max(paused, tick.nsecsElapsed() / 1000);
    beat.stop();
    QByteArray asked = "- 0";
    if (reading) {
        reader.write("done\n");
        asked = ReaderLine(reader, 60000);
        reader.waitForFinished(10000);
    }
    std::printf("took %lld\npaused %lld\nasked %s\nrss %ld\npeak %ld\n",
                static_cast<long long>(took), static_cast<long long>(paused), asked.constData(),
                strivola::bench::StatusKiB("VmRSS"), strivola::bench::StatusKiB("VmHWM"));
    if (!dialogs.errors.empty())
        std::fprintf(stderr, "%s\n", qPrintable(dialogs.errors.front().second));
    return arrived() && dialogs.errors.empty() ? 0 : 1;
}

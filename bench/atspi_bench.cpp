// The main window with a screen reader attached: distance rows added one
// after another up to the window's limit, while a pyatspi client follows
// the distance grid over the accessibility bus and reads its newest row
// again and again, as a reader following a growing table does. Run it on a
// real X server with the accessibility bus up:
//
//   scripts/xcb-run -- build/release/bench/strivola_atspi_bench [--rows=N] [--no-client]
//
// It prints the time until "Не больше 100000 строк" (or until N rows), the
// time of each tenth of the rows (flat when a row costs the same however
// many came before it) and how many cells the client read. The window
// answers the client after every row and paints every 100 rows.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/main/main_window.h"
#include "sheet/limits.h"
#include "support/atspi_find.h"
#include "support/dialogs.h"
#include "widgets/string_grid.h"
#include "window_bench_support.h"

namespace {

using strivola::app::TForm1;
using strivola::testing::ScriptedDialogs;

constexpr int kPaintEvery = 100;

// Follows the distance grid: its row count and the two cells of its last
// row, over and over, until a line comes on standard input; then prints
// how many cells it read. It follows the search of kAtspiFind.
const char* const kReader = R"(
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
    if me is not None:
        break
    GLib.usleep(50000)
grid = find(me, "table", sys.argv[2]) if me is not None else None
if grid is None:
    print("no grid", flush=True)
    sys.exit(1)
table = grid.queryTable()
read = 0
def follow():
    global read
    try:
        last = table.nRows - 1
        for col in (0, 1):
            table.getAccessibleAt(last, col).name
            read += 1
    except Exception:
        pass
    return True
def stop(*args):
    print(read, flush=True)
    pyatspi.Registry.stop()
    return False
pyatspi.Registry.registerEventListener(lambda event: None, "object")
GLib.idle_add(follow)
GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, stop)
print("following", flush=True)
pyatspi.Registry.start()
)";

int RowsArgument(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rows=", 7) == 0)
            return std::clamp(std::stoi(argv[i] + 7), 2, strivola::sheet::kMaxDistanceRows);
    }
    return strivola::sheet::kMaxDistanceRows;
}

bool Asked(int argc, char** argv, const char* option)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0)
            return true;
    }
    return false;
}

// Processes events until the reader says something, so that it can ask
// the window what it reads meanwhile.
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
    const int rows = RowsArgument(argc, argv);
    const bool client = !Asked(argc, argv, "--no-client");
    const int paintEvery = Asked(argc, argv, "--paint-each-row") ? 1 : kPaintEvery;

    ScriptedDialogs dialogs;
    TForm1 window(strivola::app::MainWindowSettings{&dialogs, ","});
    strivola::bench::WaitPainted(&window, window.StringGrid1->viewport());
    window.activateWindow();
    while (!window.sheetState().Started())
        QCoreApplication::processEvents();

    QProcess reader;
    if (client) {
        reader.start("/usr/bin/python3",
                     {"-c", QString::fromUtf8(strivola::testing::kAtspiFind) + kReader,
                      QString::number(QCoreApplication::applicationPid()),
                      window.StringGrid3->accessibleName()});
        reader.waitForStarted();
        const QByteArray said = ReaderLine(reader, 60000);
        if (said != "following") {
            std::fprintf(stderr, "the screen reader did not start: %s %s\n", said.constData(),
                         reader.readAllStandardError().constData());
            return 1;
        }
    }

    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> tenths;
    const int tenth = std::max(1, rows / 10);
    qint64 last = 0;
    // The rows past the first up to the limit, then the Add that is refused.
    for (int i = 1; dialogs.errors.empty(); ++i) {
        if (i < rows)
            dialogs.answers = {QString::number(200 + (i * 37) % 99000)};
        else if (rows < strivola::sheet::kMaxDistanceRows)
            break;
        window.BitBtnAdd->click();
        // The reader's questions wait for the window's thread: answered
        // after every row, and the window painted now and then.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        if (i % paintEvery == 0)
            QCoreApplication::processEvents();
        if (const int held = window.StringGrid3->rowCount() - 1;
            held % tenth == 0 && static_cast<int>(tenths.size()) < held / tenth) {
            tenths.push_back(clock.elapsed() - last);
            last = clock.elapsed();
            // As it goes, so that a run cut short still tells its pace.
            std::fprintf(stderr, "%d rows: %.2f s\n", held, static_cast<double>(last) / 1000);
        }
    }
    const qint64 ms = clock.elapsed();
    const int held = window.StringGrid3->rowCount() - 1;

    QByteArray read = "(no client)";
    if (client) {
        reader.write("done\n");
        read = ReaderLine(reader, 600000);
        reader.waitForFinished(10000);
    }

    std::printf("rows held: %d\n", held);
    std::printf("message: %s\n",
                dialogs.errors.empty() ? "(none)" : qPrintable(dialogs.errors.front().second));
    std::printf("time to add them: %.2f s\n", static_cast<double>(ms) / 1000);
    std::printf("each tenth of the rows (ms):");
    for (qint64 t : tenths)
        std::printf(" %lld", static_cast<long long>(t));
    std::printf("\ncells the screen reader read: %s\n", read.constData());
    return held == rows ? 0 : 1;
}

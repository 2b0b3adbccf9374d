// Starts the main window as the program does and quits as soon as its first
// table has been painted once: scripts/bench-startup times whole runs of it
// against the bare program in startup_bare.cpp.
#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>

#include "app/main_window.h"
#include "app/start.h"
#include "support_dialogs.h"
#include "widgets/string_grid.h"

namespace {

class QuitOnPaint : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // The wall clock, for the script to subtract its own start time.
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::printf("painted %lld\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    strivola::app::PrepareWindows(app);
    QuitOnPaint quit;
    strivola::testing::ScriptedDialogs dialogs;
    strivola::app::TForm1 window({&dialogs, ","});
    window.StringGrid1->viewport()->installEventFilter(&quit);
    window.show();
    return app.exec();
}

// Starts the main window as the program does and quits as soon as its first
// table has been painted once: scripts/bench-startup times whole runs of it
// against the bare program in startup_bare.cpp.
#include <QApplication>
#include <QTimer>

#include "app/main_window.h"
#include "support_dialogs.h"
#include "widgets/string_grid.h"

namespace {

class QuitOnPaint : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QuitOnPaint quit;
    strivola::testing::ScriptedDialogs dialogs;
    strivola::app::TForm1 window({&dialogs, ","});
    window.StringGrid1->viewport()->installEventFilter(&quit);
    window.show();
    return app.exec();
}

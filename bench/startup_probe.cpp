// Starts either the main window or a bare window with one table, and quits
// as soon as its table has been painted once: scripts/bench-startup times
// whole runs of both, side by side.
#include <QApplication>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <cstring>
#include <memory>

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
    const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
    QApplication app(argc, argv);
    QuitOnPaint quit;
    strivola::testing::ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> window;
    QStandardItemModel model(20, 2);
    if (bare) {
        auto* w = new QMainWindow;
        auto* view = new QTableView(w);
        view->setModel(&model);
        w->setCentralWidget(view);
        view->viewport()->installEventFilter(&quit);
        window.reset(w);
    } else {
        auto* w = new strivola::app::TForm1({&dialogs, ","});
        w->StringGrid1->viewport()->installEventFilter(&quit);
        window.reset(w);
    }
    window->show();
    return app.exec();
}

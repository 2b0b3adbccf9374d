// The yardstick for the start-up probe: the least a Qt program with one
// table can do to paint its window, linked against Qt Widgets alone so that
// none of the program's libraries are loaded. It quits once the table has
// been painted; scripts/bench-startup times whole runs.
#include <QApplication>
#include <QMainWindow>
#include <QTableWidget>
#include <QTimer>

#include <chrono>
#include <cstdio>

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
    QuitOnPaint quit;
    QMainWindow window;
    auto* table = new QTableWidget(20, 2, &window);
    for (int row = 0; row < table->rowCount(); ++row)
        table->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
    window.setCentralWidget(table);
    table->viewport()->installEventFilter(&quit);
    window.show();
    return app.exec();
}

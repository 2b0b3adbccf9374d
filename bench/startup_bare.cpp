// The yardstick for the start-up probe: the least a Qt program with one
// table can do to paint its window, linked against Qt Widgets alone so that
// none of the program's libraries are loaded. It quits once its first
// picture has been painted; scripts/bench-startup times whole runs.
#include <QApplication>
#include <QMainWindow>
#include <QTableWidget>

#include "first_paint.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto* table = new QTableWidget(20, 2, &window);
    for (int row = 0; row < table->rowCount(); ++row)
        table->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
    window.setCentralWidget(table);
    FirstPaintClock clock(table->viewport());
    window.show();
    return app.exec();
}

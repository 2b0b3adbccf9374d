// Starts the main window as the program does and quits once its first
// picture has been painted: scripts/bench-startup times whole runs of it
// against the bare program in startup_bare.cpp.
#include <QApplication>

#include "app/main/main_window.h"
#include "app/start/start.h"
#include "first_paint.h"
#include "support/dialogs.h"
#include "support/platform_chatter.h"
#include "widgets/string_grid.h"

int main(int argc, char** argv)
{
    strivola::testing::DropPlatformChatter();
    QApplication app(argc, argv);
    strivola::app::PrepareWindows(app);
    strivola::testing::ScriptedDialogs dialogs;
    strivola::app::TForm1 window({&dialogs, ","});
    FirstPaintClock clock(window.StringGrid1->viewport());
    window.show();
    return app.exec();
}

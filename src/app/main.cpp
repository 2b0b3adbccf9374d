/*
 * Starts Qt, centres the main window within its screen's available area and runs the event loop
 * until the application quits.
 */
#include <QApplication>
#include <QScreen>

#include "app/main_window.h"
#include "widgets/dialogs.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    strivola::widgets::QtDialogs dialogs;
    // The window keeps a pointer to dialogs, which is declared first and so outlives it.
    strivola::app::TForm1 Form1({&dialogs, {}});
    if (const QScreen* screen = Form1.screen())
        Form1.move(screen->availableGeometry().center() - Form1.frameGeometry().center() + Form1.pos());
    Form1.show();
    return app.exec();
}

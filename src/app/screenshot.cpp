// Renders the main window offscreen into a PNG for the documentation:
// strivola-screenshot OUTPUT.png
#include <QApplication>
#include <QTimer>

#include "app/main_window.h"
#include "widgets/dialogs.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        qWarning("usage: strivola-screenshot OUTPUT.png");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    strivola::widgets::QtDialogs dialogs;
    strivola::app::TForm1 window({&dialogs, ","});
    window.show();
    window.activateWindow();
    int status = 1;
    QTimer::singleShot(300, [&] {
        status = window.grab().save(output) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return status;
}

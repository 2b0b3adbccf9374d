// Renders the windows offscreen into PNGs for the documentation:
// strivola-screenshot OUTPUT-DIRECTORY
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTimer>

#include "app/about_prg.h"
#include "app/main_window.h"
#include "forecast/progn_frm.h"
#include "forecast/year_frm.h"
#include "widgets/dialogs.h"

// Takes the pictures in a chain of single-shot timers, each step started from the one before, so
// that the event loop can lay out and paint a window before it is grabbed. The last step ends the
// loop.
int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform when constructed; a platform already
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        qWarning("usage: strivola-screenshot OUTPUT-DIRECTORY");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    strivola::widgets::QtDialogs dialogs;
    strivola::app::TForm1 window({&dialogs, ","});
    window.show();
    window.activateWindow();
    bool ok = true;
    // Capturing by reference works because exec() below keeps main's locals alive until the last
    // step quits.
    QTimer::singleShot(300, [&] {
        // The &= does not short-circuit: after one failed save the later pictures are still
        // written, and ok stays false.
        ok &= window.grab().save(out.filePath("main-window.png"));
        auto* forecast = window.PrognFrm;
        forecast->show();
        // forecast is copied because it is a local of the outer lambda, which has returned by the
        // time this timer fires.
        QTimer::singleShot(200, [&, forecast] {
            ok &= forecast->grab().save(out.filePath("forecast-men.png"));
            ok &= forecast->chartPicture().save(out.filePath("forecast-chart.png"));
            forecast->PageControl1->setCurrentIndex(1);
            QTimer::singleShot(200, [&, forecast] {
                ok &= forecast->grab().save(out.filePath("forecast-women.png"));
                window.YearFrm->show();
                QTimer::singleShot(200, [&] {
                    ok &= window.YearFrm->grab().save(out.filePath("period-dialog.png"));
                    window.YearFrm->hide();
                    strivola::app::TAboutPrgFrm about(&window);
                    about.show();
                    ok &= about.grab().save(out.filePath("about.png"));
                    app.quit();
                });
            });
        });
    });
    app.exec();
    return ok ? 0 : 1;
}

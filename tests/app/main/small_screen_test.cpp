// The main window on a screen smaller than it: a scale factor of 2 makes the
// 752 × 540 window twice as large, more than a 1280 × 1024 screen (Xvfb
// here) or the offscreen platform's 800 × 600 holds. The window must fit the
// screen and every control stay within reach of the mouse.
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

#include "app/main/main_window.h"
#include "support/dialogs.h"
#include "support/input.h"
#include "support/qtest_main.h"
#include "support/window.h"
#include "widgets/string_grid.h"
#include "widgets/titled_frame.h"

using strivola::app::TForm1;
using strivola::testing::ModalWatchdog;
using strivola::testing::ScriptedDialogs;
using strivola::testing::UserInput;
using strivola::widgets::StringGrid;

// Each test gets a fresh window at double scale, and main must set that scale before the
// application object exists. init shows the window and waits for the sheet to start. The tests
// then check the geometry, the scroll bar and real mouse clicks on controls scrolled into view.
// Prompts are answered from the scripted dialogs, which the window reaches through a raw pointer,
// so they have to outlive it.
class SmallScreenTest : public QObject {
    Q_OBJECT

private:
    UserInput input;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ModalWatchdog> watchdog;
    std::unique_ptr<TForm1> w;

    // Null when the central widget is not a scroll area, which is why the tests and clickInView
    // verify it before use.
    QScrollArea* scrollArea() const { return qobject_cast<QScrollArea*>(w->centralWidget()); }
    // Brings a control into view as the scroll bars would, then clicks it
    // with the mouse.
    void clickInView(QWidget* target, QPoint at)
    {
        QVERIFY(scrollArea());
        // ensureVisible takes coordinates of the scrolled widget, so the point is mapped to
        // Panel1, which must be an ancestor of the target.
        const QPoint inPanel = target->mapTo(w->Panel1, at);
        scrollArea()->ensureVisible(inPanel.x(), inPanel.y());
        UserInput::settle();
        // Taken after the scroll, which moves the panel and so the target's global position.
        // mapToGlobal also gives a position for a clipped point, so only this comparison shows
        // that the mouse can really reach it.
        const QRect shown(scrollArea()->viewport()->mapToGlobal(QPoint()),
                          scrollArea()->viewport()->size());
        QVERIFY(shown.contains(target->mapToGlobal(at)));
        input.click(target, at);
    }

private slots:
    void init()
    {
        // Without the doubled scale the window could fit the screen and the tests would prove
        // nothing.
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        dialogs = std::make_unique<ScriptedDialogs>();
        watchdog = std::make_unique<ModalWatchdog>();
        w = std::make_unique<TForm1>(strivola::app::MainWindowSettings{dialogs.get(), ","});
        w->move(w->screen()->availableGeometry().topLeft());
        QVERIFY(strivola::testing::ShowActive(w.get()));
        QTRY_VERIFY(w->sheetState().Started());
    }
    void cleanup()
    {
        QCOMPARE(watchdog->caught, 0);
        // The window goes before the dialogs it points to.
        w.reset();
        watchdog.reset();
        dialogs.reset();
    }

    void theWindowFitsTheScreen()
    {
        const QRect room = w->screen()->availableGeometry();
        // Guards the premise in logical pixels: 1280 × 1024 at scale 2 leaves at most 640 × 512,
        // less than 752 × 540.
        QVERIFY(room.width() < 752 || room.height() < 540);
        QVERIFY2(room.contains(w->frameGeometry()),
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(w->frameGeometry().x())
                                .arg(w->frameGeometry().y())
                                .arg(w->frameGeometry().width())
                                .arg(w->frameGeometry().height())));
        // The layout is the same pixels, scrolled.
        QVERIFY(scrollArea());
        QCOMPARE(scrollArea()->widget(), w->Panel1);
        QCOMPARE(w->Panel1->size(), QSize(752, 520));
        QCOMPARE(w->StringGrid1->geometry(), QRect(8, 25, 233, 488));
        QCOMPARE(w->GroupBox1->geometry(), QRect(512, 424, 233, 57));
        QVERIFY(w->menuBar()->isVisible());
        // As large as the window without a screen to hold it, no larger.
        QCOMPARE(w->maximumSize(), QSize(752, 520 + w->menuBar()->sizeHint().height()));
    }

    // The scroll bar takes the mouse: a click below its handle pages down.
    void theScrollBarTakesAClick()
    {
        QVERIFY(scrollArea());
        QScrollBar* bar = scrollArea()->verticalScrollBar();
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->value(), 0);
        // Allows for an arrow button as tall as the bar is wide, and aims 4 pixels above it. On a
        // bar 16 wide and 300 high that is y = 280, in the groove below a handle that stands at
        // the top.
        input.click(bar, QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
        QTRY_VERIFY(bar->value() > 0);
    }

    void everyControlIsWithinReach_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("the last men's cell") << "men";
        QTest::newRow("a distance") << "dist";
        QTest::newRow("Жен.") << "radio";
        QTest::newRow("Добавить") << "add";
    }
    void everyControlIsWithinReach()
    {
        QFETCH(QString, target);
        QVERIFY(scrollArea());
        if (target == "radio") {
            clickInView(w->RadBtnW, w->RadBtnW->rect().center());
            QVERIFY(w->RadBtnW->isChecked());
        } else if (target == "add") {
            // Queued before the click, because the click itself asks for the distance.
            dialogs->answers = {"1500"};
            clickInView(w->BitBtnAdd, w->BitBtnAdd->rect().center());
            QCOMPARE(dialogs->inputs.size(), size_t(1));
            // Row 0 is the header and row 1 the initial distance, so the added one lands in row 2.
            QCOMPARE(w->StringGrid3->cell(0, 2), QString("1500"));
        } else {
            StringGrid* g = target == "men" ? w->StringGrid1 : w->StringGrid3;
            // rowCount includes the header, so the last row is one less: with a single distance
            // the count is 2 and the row is 1.
            const int row = g->rowCount() - 1;
            clickInView(g->viewport(), g->cellRect(1, row).center());
            QCOMPARE(g->row(), row);
            QCOMPARE(g->col(), 1);
            QCOMPARE(w->sheetState().CurRow, row);
        }
        QVERIFY(dialogs->errors.empty());
    }
};

int main(int argc, char** argv)
{
    // A platform chosen by the caller, such as a real X server, is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt reads the scale factor while the application object is constructed, so setting it later
    // would have no effect.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    SmallScreenTest test;
    return strivola::testing::RunTests(&test, argc, argv);
}

#include "small_screen_test.moc"

// The keys every window shares, pressed in each window of the program: Esc
// closes a secondary window (and only the list, when one is open), F1 opens
// the guide, Ctrl+Q ends the program, Ctrl+S saves and Ctrl+P prints where
// the window has those buttons.
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "app/help/help_window.h"
#include "app/main/main_window.h"
#include "app/table/table_window.h"
#include "forecast/chart_view.h"
#include "forecast/progn_frm.h"
#include "forecast/year_frm.h"
#include "support/dialogs.h"
#include "support/print_into_pdf.h"
#include "support/qtest_main.h"
#include "support/window.h"

using strivola::app::HelpWindow;
using strivola::app::TForm1;
using strivola::testing::ModalWatchdog;
using strivola::testing::ScriptedDialogs;

namespace {

enum class Window { Main, Table, Forecast, Chart, Help, Period };
enum class Effect { Closes, StaysOpen, OpensHelp, Quits, Saves, Prints, Nothing };

std::vector<HelpWindow*> OpenGuides()
{
    std::vector<HelpWindow*> open;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* help = qobject_cast<HelpWindow*>(top); help && help->isVisible())
            open.push_back(help);
    }
    return open;
}

}  // namespace

Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(Effect)

class WindowKeysTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ModalWatchdog> watchdog;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TForm1> w;
    std::unique_ptr<QTemporaryDir> dir;

    // Opens the window as a user would and waits until it is active. The
    // forecast and the period are shown without their modal loop: the
    // keys are the same.
    QWidget* open(Window which)
    {
        switch (which) {
            case Window::Main:
                return w.get();
            case Window::Table:
                w->MnTable->trigger();
                return w->TableFrm;
            case Window::Forecast:
                w->PrognFrm->show();
                return w->PrognFrm;
            case Window::Chart:
                w->PrognFrm->show();
                w->PrognFrm->openChart();
                return w->PrognFrm->chart() ? w->PrognFrm->chart()->widget() : nullptr;
            case Window::Help:
                w->MnHelp->trigger();
                return OpenGuides().empty() ? nullptr : OpenGuides().front();
            case Window::Period:
                w->YearFrm->show();
                return w->YearFrm;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        watchdog = std::make_unique<ModalWatchdog>();
        dialogs = std::make_unique<ScriptedDialogs>();
        strivola::testing::PrintPreviewsIntoPdf(*dialogs, dir->filePath("printed.pdf"));
        strivola::app::MainWindowSettings settings{dialogs.get(), ","};
        w = std::make_unique<TForm1>(settings);
        QVERIFY(strivola::testing::ShowActive(w.get()));
        QTRY_VERIFY(w->PrognFrm);
    }
    void cleanup()
    {
        if (watchdog)
            QCOMPARE(watchdog->caught, 0);
        for (HelpWindow* help : OpenGuides())
            delete help;
        w.reset();
        watchdog.reset();
        dir.reset();
    }

    void everyWindowAnswersTheSameKeys_data()
    {
        QTest::addColumn<Window>("window");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<Effect>("effect");
        const struct {
            const char* name;
            Window window;
        } windows[] = {{"main", Window::Main},         {"table", Window::Table},
                       {"forecast", Window::Forecast}, {"chart", Window::Chart},
                       {"help", Window::Help},         {"period", Window::Period}};
        const int ctrl = Qt::ControlModifier;
        for (const auto& [name, window] : windows) {
            const bool secondary = window != Window::Main;
            const bool saves =
                window == Window::Table || window == Window::Forecast || window == Window::Chart;
            const bool prints =
                window == Window::Main || window == Window::Table || window == Window::Forecast;
            const auto row = [&](const char* key) {
                return &QTest::newRow(qPrintable(QString("%1: %2").arg(name, key)));
            };
            *row("Esc") << window << int(Qt::Key_Escape) << 0
                        << (secondary ? Effect::Closes : Effect::StaysOpen);
            *row("F1") << window << int(Qt::Key_F1) << 0 << Effect::OpensHelp;
            *row("Ctrl+Q") << window << int(Qt::Key_Q) << ctrl << Effect::Quits;
            *row("Ctrl+S") << window << int(Qt::Key_S) << ctrl
                           << (saves ? Effect::Saves : Effect::Nothing);
            *row("Ctrl+P") << window << int(Qt::Key_P) << ctrl
                           << (prints ? Effect::Prints : Effect::Nothing);
        }
    }
    void everyWindowAnswersTheSameKeys()
    {
        QFETCH(Window, window);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(Effect, effect);
        // The guide deletes itself when it closes.
        const QPointer<QWidget> shown = open(window);
        QVERIFY(shown);
        QVERIFY(strivola::testing::Activate(shown));
        QTRY_COMPARE(QApplication::activeWindow(), shown.data());

        // From the control that has the focus, as a user presses it.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : shown.data();
        QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        switch (effect) {
            case Effect::Closes:
                QTRY_VERIFY(!shown || !shown->isVisible());
                QVERIFY(w->isVisible());
                break;
            case Effect::StaysOpen:
                QTest::qWait(20);
                QVERIFY(shown->isVisible());
                break;
            case Effect::OpensHelp:
                // One guide: in the guide itself, F1 keeps it.
                QTRY_COMPARE(OpenGuides().size(), std::size_t(1));
                QVERIFY(shown->isVisible());
                break;
            case Effect::Quits:
                QTRY_VERIFY(!w->isVisible());
                return;  // the main window's close took its windows with it
            case Effect::Saves:
                QCOMPARE(dialogs->saves.size(), std::size_t(1));
                QCOMPARE(dialogs->previews, 0);
                break;
            case Effect::Prints:
                QCOMPARE(dialogs->previews, 1);
                QVERIFY(dialogs->saves.empty());
                break;
            case Effect::Nothing:
                QTest::qWait(20);
                QCOMPARE(dialogs->previews, 0);
                QCOMPARE(dialogs->saves.size(), std::size_t(0));
                QVERIFY(shown->isVisible());
                break;
        }
        QVERIFY(dialogs->errors.empty());
    }

    // Esc with a list or a menu open closes it and leaves the window; the
    // next Esc closes the window, whether or not the first one reached the
    // window's shortcut once its list was gone.
    void escWithAListOpenClosesTheListOnly_data()
    {
        QTest::addColumn<Window>("window");
        QTest::addColumn<bool>("menu");
        QTest::newRow("table, whose event") << Window::Table << false;
        QTest::newRow("chart, the event") << Window::Chart << false;
        QTest::newRow("table, a menu") << Window::Table << true;
        QTest::newRow("forecast, a menu") << Window::Forecast << true;
    }
    void escWithAListOpenClosesTheListOnly()
    {
        QFETCH(Window, window);
        QFETCH(bool, menu);
        const QPointer<QWidget> shown = open(window);
        QVERIFY(shown);
        QVERIFY(strivola::testing::Activate(shown));
        QTRY_COMPARE(QApplication::activeWindow(), shown.data());
        QMenu context(shown);
        context.addAction("x");
        if (menu) {
            context.popup(shown->mapToGlobal(shown->rect().center()));
        } else {
            auto* list = shown->findChild<QComboBox*>();
            QVERIFY(list);
            list->setFocus();
            list->showPopup();
        }
        QTRY_VERIFY(QApplication::activePopupWidget());
        QWidget* popup = QApplication::activePopupWidget();
        // A menu takes the keys itself, a list through the control it drops from.
        QTest::keyClick(menu || !QApplication::focusWidget() ? popup : QApplication::focusWidget(),
                        Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTest::qWait(20);
        QVERIFY(shown->isVisible());
        QVERIFY(strivola::testing::Activate(shown));
        QTRY_COMPARE(QApplication::activeWindow(), shown.data());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!shown->isVisible());
    }

    // Ctrl+Q in the period dialog, run modally over the forecast, itself
    // modal: both close, their loops return, and only then does the main
    // window close and delete them.
    void ctrlQInNestedModalWindowsEndsTheProgram()
    {
        watchdog.reset();  // the modal windows here are meant
        dialogs->onModal = [](QWidget* dialog) { return static_cast<QDialog*>(dialog)->exec(); };
        bool pressed = false;
        const auto activeSoon = [](QWidget* window) {
            return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
        };
        QTimer::singleShot(0, w->PrognFrm, [&] {
            QTimer::singleShot(0, w->YearFrm, [&] {
                // The key as the period dialog's shortcut takes it: a window
                // shown in a nested modal loop is not always made active
                // by the test platform.
                for (auto* shortcut : w->YearFrm->findChildren<QShortcut*>()) {
                    if (shortcut->key() == QKeySequence(Qt::CTRL | Qt::Key_Q)) {
                        emit shortcut->activated();
                        pressed = true;
                    }
                }
            });
            if (activeSoon(w->PrognFrm))
                w->PrognFrm->BitBtnYear->click();
        });
        // Should a key be lost, the test fails instead of waiting.
        QTimer::singleShot(10000, w.get(), [] {
            while (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        w->MnPrognose->trigger();
        QVERIFY(pressed);
        QTRY_VERIFY(!w->isVisible());
        QVERIFY(!w->PrognFrm);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Ctrl+S of the forecast as its button: a failed save says why.
    void aFailedSaveFromTheKeysSaysWhy()
    {
        QWidget* shown = open(Window::Forecast);
        QVERIFY(strivola::testing::Activate(shown));
        QTRY_COMPARE(QApplication::activeWindow(), shown);
        dialogs->saveAnswer = dir->filePath("missing/forecast.csv");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogs->errors.size(), std::size_t(1));
        QCOMPARE(
            dialogs->errors[0].second,
            QString("Не удалось записать файл «%1»: нет такой папки").arg(dialogs->saveAnswer));
        dialogs->errors.clear();
    }
};

STRIVOLA_WINDOW_TEST_MAIN(WindowKeysTest)

#include "window_keys_test.moc"

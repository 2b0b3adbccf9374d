// Every window of the program under a person's mouse: each control that
// takes a click is clicked where a person points (through the X server when
// there is one, else through the window, so that the toolkit finds the
// widget under the point as it does for a real pointer), and must do what it
// does for a person. Also the keys that move into the radio pair and out of
// the chart's list, and where the secondary windows open.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>
#include <memory>

#include "app/help/about_prg.h"
#include "app/help/help_window.h"
#include "app/main/main_window.h"
#include "app/table/table_grid.h"
#include "app/table/table_window.h"
#include "forecast/forecast_grid.h"
#include "forecast/progn_frm.h"
#include "forecast/year_frm.h"
#include "model/notation.h"
#include "model/running.h"
#include "support/dialogs.h"
#include "support/input.h"
#include "support/period_fields.h"
#include "support/print_into_pdf.h"
#include "support/qtest_main.h"
#include "support/window.h"
#include "widgets/string_grid.h"
#include "widgets/up_down.h"
#include "widgets/window_place.h"

using strivola::app::TForm1;
using strivola::testing::MessageCloser;
using strivola::testing::OnRealServer;
using strivola::testing::UserInput;
using strivola::widgets::StringGrid;
namespace model = strivola::model;

namespace {

// Input boxes from the script, real message boxes, and the program's own
// modal windows run for real, with what the test does inside them.
class DesktopDialogs : public strivola::testing::RealMessageDialogs {
public:
    // Takes the place of QDialog::exec() for the program's modal windows. The body in `inside` is
    // put off by a zero timer and runs once exec() has started its event loop, so it works on a
    // live window while the caller is still waiting. A widget that is no QDialog is only recorded,
    // and 0 is returned.
    int execModal(QWidget* dialog) override
    {
        modals.push_back(dialog);
        auto* d = qobject_cast<QDialog*>(dialog);
        if (!d)
            return 0;
        // What runs inside is taken now: a window opened within it brings its own.
        std::function<void(QDialog*)> body = std::move(inside);
        // A moved-from std::function may still hold something, so it is emptied by hand. A second
        // modal window opened from the body then finds either a body set for it or none, not this
        // one again.
        inside = nullptr;
        // The dialog is the timer's context object: if it is destroyed before the timer fires, the
        // lambda is not run on a dangling pointer.
        QTimer::singleShot(0, d, [d, body] {
            if (!QTest::qWaitForWindowExposed(d) || !strivola::testing::Activate(d))
                qWarning("%s did not become active", qPrintable(d->windowTitle()));
            // With no body set, the window is shown, activated and rejected at once.
            if (body)
                body(d);
            // A failed check inside the body returns from the body only, so without this exec()
            // would go on waiting. A body that closed the dialog itself, by its OK button for
            // instance, has already hidden it, and its result is left alone.
            if (d->isVisible())
                d->reject();  // closed whatever the body found
        });
        return d->exec();
    }
    // Run inside the next modal window, once it stands on the screen.
    std::function<void(QDialog*)> inside;
};

// Describes a widget for failure messages: class, caption and window title. A button gives its
// text, other widgets their accessible name; null is allowed, as when no widget has the focus.
QString Names(const QWidget* w)
{
    if (!w)
        return "nothing";
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    // One arg() call with three strings replaces the markers in a single pass, so a percent sign
    // in a caption is not taken for another marker.
    return QString("%1 \"%2\" in %3")
        .arg(w->metaObject()->className(), b ? b->text() : w->accessibleName(),
             w->window()->windowTitle());
}

// The first widget after `w` in its window's focus chain that a click could focus.
QWidget* Elsewhere(QWidget* w)
{
    // The focus chain is a ring, so the walk ends when it comes back to `w`.
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain()) {
        // The focus proxy, the parents and the children of `w` are passed over: focus on one of
        // them could still count as focus in the field. The ClickFocus bit is also part of
        // StrongFocus and WheelFocus, so those policies qualify, while a widget with TabFocus
        // alone does not.
        if (n->window() == w->window() && n->isVisible() && n->isEnabled() &&
            (n->focusPolicy() & Qt::ClickFocus) && n != w->focusProxy() && !w->isAncestorOf(n) &&
            !n->isAncestorOf(w))
            return n;
    }
    // Null means the window has no other widget to take the focus; expectFocusOnClick then clears
    // the focus instead.
    return nullptr;
}

}  // namespace

// Each test row gets a fresh main window from init(). within() opens the window under test by
// clicks and runs the row's body in it, and the clickIn functions do the click and check its
// effect. By default a failed QVERIFY or QCOMPARE returns from the function or lambda it stands in
// only, so the callers of a helper carry on after a failure; within() therefore checks for itself
// that its body ran.
class DesktopWindowsTest : public QObject {
    Q_OBJECT

private:
    // Declared ahead of `messages`, which is built from it, so that it is destroyed after it.
    UserInput input;
    // The main window gets a raw pointer to this object through its settings, so it must outlive
    // `w`; cleanup() resets them in that order.
    std::unique_ptr<DesktopDialogs> dialogs;
    std::unique_ptr<MessageCloser> messages;
    std::unique_ptr<TForm1> w;
    std::unique_ptr<QTemporaryDir> scratch;
    // Checks that can be made only after the period dialog has closed. clickInPeriod sets it from
    // inside the dialog; within() calls it when the click that opened the dialog has returned,
    // then empties it.
    std::function<void()> afterPeriod;

    // A left click at a point of a widget, where a person points: through
    // the X server, or offscreen through the widget's window, which finds
    // the widget under the point as it does for the pointer.
    void click(QWidget* target, QPoint at)
    {
        if (OnRealServer()) {
            input.click(target, at);
            return;
        }
        QWidget* top = target->window();
        // The event goes to the native window, so the point is first turned into the top-level
        // widget's coordinates. windowHandle() is null until that window has been created, so the
        // target's window must have been shown.
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, target->mapTo(top, at));
        UserInput::settle();
    }
    void click(QWidget* target) { click(target, target->rect().center()); }
    void clickMenu(QAction* item)
    {
        // A menu bar item is an action without a widget of its own; its rectangle is in the bar's
        // coordinates, so the bar is what gets clicked.
        QMenuBar* bar = w->menuBar();
        click(bar, bar->actionGeometry(item).center());
    }
    void clickItem(QAbstractItemView* view, int row, int col)
    {
        // Row and column are the model's, without headings. The cell is scrolled into view before
        // its rectangle is read, because visualRect() gives viewport coordinates and a cell out of
        // view would put the click outside the viewport.
        const QModelIndex at = view->model()->index(row, col);
        view->scrollTo(at);
        click(view->viewport(), view->visualRect(at).center());
    }
    // The circle or the caption of a radio button.
    static QPoint partOf(QRadioButton* b, const QString& part)
    {
        // QRadioButton's own initStyleOption() is protected, so the option is filled by hand. The
        // style works out the two rectangles from it, which keeps the points right under whichever
        // style is running.
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const QStyle::SubElement e =
            part == "circle" ? QStyle::SE_RadioButtonIndicator : QStyle::SE_RadioButtonContents;
        const QRect r = b->style()->subElementRect(e, &opt, b);
        if (part == "circle")
            return r.center();
        // Into the caption's letters, not the space after them.
        return {r.left() + b->fontMetrics().horizontalAdvance(b->text()) / 2, r.center().y()};
    }
    StringGrid* grid(const QString& name) const
    {
        // A name other than "men" and "women" gives the distances grid.
        return name == "men" ? w->StringGrid1 : name == "women" ? w->StringGrid2 : w->StringGrid3;
    }
    bool focusIn(const QWidget* control) const
    {
        // The focus may be on a child, such as an editor open in a grid cell, and that counts as
        // focus in the control. With no focus widget at all the answer is false.
        const QWidget* f = QApplication::focusWidget();
        return f && (f == control || control->isAncestorOf(f));
    }
    QString distanceTime(bool men) const
    {
        // The text the distances grid should show in its first row, worked out through the model
        // from the level the sheet holds at the moment of the call. It is not read from a grid, so
        // comparing a cell with it is a real check.
        const auto& s = w->sheetState();
        return QString::fromStdString(
            model::FormatTimeRes(model::TimeForLevel(10, men ? s.MenLevel : s.WomenLevel)));
    }
    QWidget* chartWindow() const
    {
        // Null until the forecast window has a chart, so callers wait for it with QTRY_VERIFY
        // before using it.
        return w->PrognFrm && w->PrognFrm->chart() ? w->PrognFrm->chart()->widget() : nullptr;
    }
    strivola::app::HelpWindow* helpWindow() const
    {
        // A help window that is hidden but still a child of the main window is skipped, so null
        // means that none is on the screen.
        for (auto* h : w->findChildren<strivola::app::HelpWindow*>()) {
            if (h->isVisible())
                return h;
        }
        return nullptr;
    }
    // Runs `body` in the named window, opened from the main window by clicks.
    void within(const QString& window, const std::function<void(QWidget*)>& body)
    {
        // Guards against a test that passes because nothing was run: if the window does not open,
        // or another one opens in its place, the body is not called and the last check here fails.
        bool ran = false;
        const auto run = [&](QWidget* win) {
            ran = true;
            body(win);
        };
        if (window == "main") {
            run(w.get());
        } else if (window == "forecast") {
            // The lambda refers to locals of this call, so the dialog has to open and close before
            // within() returns. It must also be set before the click, since the click is what
            // starts the modal loop.
            dialogs->inside = [&](QDialog* d) {
                if (d == w->PrognFrm)
                    run(d);
            };
            clickMenu(w->MnPrognose);
        } else if (window == "period") {
            // The period dialog is opened from the forecast window, so the two modal loops are
            // nested. execModal emptied `inside` before running the forecast's body, which leaves
            // it free to be filled again here for the inner dialog.
            within("forecast", [&](QWidget*) {
                dialogs->inside = [&](QDialog* d) {
                    if (d == w->YearFrm)
                        run(d);
                };
                click(w->PrognFrm->BitBtnYear);
                // What the dialog's answer does, once it is closed.
                if (afterPeriod)
                    afterPeriod();
                // Cleared so that the checks of one period dialog are not run after the next one.
                afterPeriod = nullptr;
            });
        } else if (window == "chart") {
            within("forecast", [&](QWidget*) {
                click(w->PrognFrm->BtnChart);
                // If the chart does not come up, this returns from the lambda before run() is
                // reached, and the check at the end of within() reports the failure as well.
                QTRY_VERIFY(chartWindow() && chartWindow()->isVisible());
                QVERIFY(QTest::qWaitForWindowActive(chartWindow()));
                run(chartWindow());
            });
        } else if (window == "table") {
            // The table window is not run through `inside` and is still open when within()
            // returns. A caller that goes on to other windows closes it itself, as
            // secondaryWindowsOpenOverTheirOpener does.
            clickMenu(w->MnTable);
            QTRY_VERIFY(w->TableFrm && w->TableFrm->isVisible());
            QVERIFY(QTest::qWaitForWindowActive(w->TableFrm));
            run(w->TableFrm);
        } else if (window == "help") {
            clickMenu(w->MnHelp);
            QTRY_VERIFY(helpWindow());
            QVERIFY(QTest::qWaitForWindowActive(helpWindow()));
            run(helpWindow());
        }
        // An unknown window name matches no branch and ends here too.
        QVERIFY2(ran, qPrintable("the window did not open: " + window));
    }
    // Clicks into a field and types the text over what it holds.
    void typeIn(QLineEdit* field, const QString& text)
    {
        click(field);
        // Keystrokes go to whatever has the focus, so typing before the field has it would put the
        // text somewhere else.
        QTRY_VERIFY(field->hasFocus());
        input.key("ctrl+a");
        input.type(text);
        // Fails when the field dropped or changed a character, so that later checks do not work
        // from a value that was never entered.
        QCOMPARE(field->text(), text);
    }
    // Clicks a field and expects the keyboard focus in it.
    void expectFocusOnClick(QWidget* field)
    {
        // A click on a field that already has the focus would prove nothing, so the focus is first
        // sent elsewhere in the same window.
        if (focusIn(field)) {
            if (QWidget* other = Elsewhere(field))
                other->setFocus(Qt::OtherFocusReason);
            else
                QApplication::focusWidget()->clearFocus();  // the window's one field
            QTRY_VERIFY(!focusIn(field));
        }
        click(field);
        QVERIFY2(focusIn(field), qPrintable("focus on " + Names(QApplication::focusWidget())));
    }
    void expectListOpensOnClick(QComboBox* list)
    {
        click(list);
        QTRY_VERIFY2(list->view()->isVisible(), "the list did not open");
        // Closed by code, so that no entry is chosen and the list keeps its value; what remains to
        // be checked is that the click also brought the focus.
        list->hidePopup();
        QTRY_VERIFY(!list->view()->isVisible());
        QVERIFY2(focusIn(list), qPrintable(Names(QApplication::focusWidget())));
    }

private slots:
    // Runs before each data row, so counts such as messages->shown and dialogs->saves start
    // afresh. The order matters: the directory gives the paths for the PDF and the journal, and
    // the dialogs must exist before the window that is handed a pointer to them.
    void init()
    {
        scratch = std::make_unique<QTemporaryDir>();
        QVERIFY(scratch->isValid());
        dialogs = std::make_unique<DesktopDialogs>();
        strivola::testing::PrintPreviewsIntoPdf(*dialogs, scratch->filePath("printed.pdf"));
        messages = std::make_unique<MessageCloser>(input);
        strivola::app::MainWindowSettings settings{dialogs.get(), ","};
        // The journal the menu opens is the test's own, never the user's.
        settings.journalLocation = scratch->filePath("journal.sqlite").toStdString();
        w = std::make_unique<TForm1>(settings);
        QVERIFY(strivola::testing::ShowActive(w.get()));
        // The tests read the sheet state and use PrognFrm without a null check, so both are waited
        // for here.
        QTRY_VERIFY(w->sheetState().Started());
        QTRY_VERIFY(w->PrognFrm);
        // No instructions file where the test runs: the guide opens.
        QDir::setCurrent(scratch->path());
    }
    void cleanup()
    {
        // The reverse of the order in init(): the window goes first, while the dialogs it points
        // to and the directory holding its journal still exist.
        w.reset();
        messages.reset();
        dialogs.reset();
        scratch.reset();
    }

    // One row for each control. The text in the second column is both the row's label and the key
    // that the clickIn functions branch on, so the wording here and there must stay the same.
    void everyControlTakesItsClick_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        const auto row = [](const char* window, const char* control) {
            // Both strings are copied into the row before this returns. That is what allows
            // callers to pass qPrintable() of a temporary, whose pointer is good only until the
            // end of the call.
            QTest::addRow("%s: %s", window, control) << QString(window) << QString(control);
        };
        for (const char* g : {"men", "women", "distances"}) {
            row("main", qPrintable(QString(g) + " grid, a result cell"));
            row("main", qPrintable(QString(g) + " grid, a heading cell"));
        }
        // Needs empty space under the last row, which clickInMain verifies before it clicks.
        row("main", "distances grid, below the rows");
        for (const char* b : {"Жен.", "Муж."}) {
            for (const char* part : {"circle", "label"})
                row("main", qPrintable(QString(b) + " " + part));
        }
        for (const char* c : {"Добавить", "Изменить", "menu Прогнозы", "menu Инструкция",
                              "menu О программе", "menu Таблица", "menu Журнал"})
            row("main", c);
        for (const char* c :
             {"tab Женские", "grid cell", "Другие годы", "График", "Сохранить…", "Печать…"})
            row("forecast", c);
        for (const char* c :
             {"first year", "last year", "step", "spinner up", "spinner down", "OK"})
            row("period", c);
        for (const char* c : {"event list", "Сохранить…", "the plot"})
            row("chart", c);
        for (const char* c : {"whose list", "event list", "metres", "from", "to", "step",
                              "Построить", "Сохранить…", "Печать…", "grid cell"})
            row("table", c);
        row("help", "the guide");
    }
    void everyControlTakesItsClick()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        // The window given to the body is not used: the clickIn functions reach their window
        // through `w`, which by then holds it.
        within(window, [&](QWidget*) {
            if (window == "main")
                clickInMain(control);
            else if (window == "forecast")
                clickInForecast(control);
            else if (window == "period")
                clickInPeriod(control);
            else if (window == "chart")
                clickInChart(control);
            else if (window == "table")
                clickInTable(control);
            else if (window == "help")
                expectFocusOnClick(helpWindow()->browser());
        });
        // A control may do its work and still bring up a message box; that counts as a failure
        // here.
        QCOMPARE(messages->shown, 0);
    }

    // The pair answers a click on either part as a person expects, with a
    // text pending in a cell: a good one is committed first, a refused one
    // brings its one message and the click does nothing else.
    void aRadioButtonClickCommitsFirst_data()
    {
        // Three cases for each part of the button, six rows in all. The refused text is the good
        // one with a letter added.
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("pending");  // typed into the men's 200 m, left pending
        QTest::addColumn<bool>("accepted");
        for (const char* part : {"circle", "label"}) {
            QTest::addRow("%s, nothing pending", part) << part << QString() << true;
            QTest::addRow("%s, a good text pending", part) << part << "21,5" << true;
            QTest::addRow("%s, a refused text pending", part) << part << "21,5x" << false;
        }
    }
    void aRadioButtonClickCommitsFirst()
    {
        QFETCH(QString, part);
        QFETCH(QString, pending);
        QFETCH(bool, accepted);
        StringGrid* men = w->StringGrid1;
        if (!pending.isEmpty()) {
            // Column 1, row 2 becomes the current cell, and the typing that follows goes into it.
            // The text must be left uncommitted: the click on the radio button is what should
            // commit it.
            click(men->viewport(), men->cellRect(1, 2).center());
            QCOMPARE(men->row(), 2);
            input.type(pending);
            QCOMPARE(men->cell(1, 2), pending);
        }
        // Taken while the men's button is still checked, so that a refused click can be shown to
        // have left the distances grid alone.
        const QString menTime = w->StringGrid3->cell(1, 1);
        click(w->RadBtnW, partOf(w->RadBtnW, part));
        messages->settle();
        if (!accepted) {
            QCOMPARE(messages->shown, 1);
            QCOMPARE(messages->texts.front(), QString("Неправильный формат числа!"));
            QVERIFY(w->RadBtnM->isChecked());
            QCOMPARE(w->StringGrid3->cell(1, 1), menTime);
            QCOMPARE(men->cell(1, 2), pending);  // kept, to be corrected
            // The message box took the activation, and it may not come back to the main window by
            // itself. While no window of the program is active there is no focus widget, and the
            // next check would fail for that reason alone.
            if (!w->isActiveWindow())
                QVERIFY(strivola::testing::Activate(w.get()));
            QVERIFY(focusIn(men));
            return;
        }
        QCOMPARE(messages->shown, 0);
        QVERIFY(w->RadBtnW->isChecked());
        QVERIFY(!w->RadBtnM->isChecked());
        QVERIFY(w->RadBtnW->hasFocus());
        // "21,5" typed and "21,50" found: the second decimal appears only on commit, which tells a
        // committed value from a text still pending.
        if (!pending.isEmpty())
            QCOMPARE(men->cell(1, 2), QString("21,50"));
        QCOMPARE(w->StringGrid3->cell(1, 1), distanceTime(false));
        // If men and women had the same time, the comparison above would hold without the grid
        // having changed.
        QVERIFY(w->StringGrid3->cell(1, 1) != distanceTime(true));
    }

    // Tab and Shift+Tab into the pair land on its checked button, however
    // it came to be checked.
    void thePairTakesTheFocusOnItsCheckedButton_data()
    {
        QTest::addColumn<QString>("checked");  // how "Жен." or "Муж." came to be checked
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("women");
        // Five ways of coming to be checked for each of the two keys, ten rows in all.
        for (const char* key : {"Tab", "shift+Tab"}) {
            QTest::addRow("%s, Муж. as at start", key) << "start" << key << false;
            QTest::addRow("%s, Жен. by a click", key) << "click" << key << true;
            QTest::addRow("%s, Жен. by the arrow key", key) << "arrow" << key << true;
            QTest::addRow("%s, Жен. by the program", key) << "program" << key << true;
            QTest::addRow("%s, Муж. again by the program", key) << "program back" << key << false;
        }
    }
    void thePairTakesTheFocusOnItsCheckedButton()
    {
        QFETCH(QString, checked);
        QFETCH(QString, key);
        QFETCH(bool, women);
        // A failed wait here returns from the lambda only; the checks further down then fail in
        // their turn.
        const auto focusOn = [](QWidget* target) {
            target->setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(target->hasFocus());
        };
        if (checked == "click") {
            click(w->RadBtnW, partOf(w->RadBtnW, "label"));
        } else if (checked == "arrow") {
            // The arrow key moves the focus within the pair and checks the button it lands on, in
            // one step.
            focusOn(w->RadBtnM);
            input.key("Right");
        } else if (checked.startsWith("program")) {
            // The focus visits the pair first, as the settings may find it.
            focusOn(w->RadBtnM);
            // setChecked() does not move the focus, so the checked button is now not the one that
            // last had it. Tab has to follow the check and not the last focus.
            w->RadBtnW->setChecked(true);
            if (checked == "program back") {
                // The mirror case: the focus was last on "Жен." when "Муж." is checked by code.
                focusOn(w->RadBtnW);
                w->RadBtnM->setChecked(true);
            }
        }
        // Makes sure the preparation gave the state the row is about before the keys are tried.
        QCOMPARE(w->RadBtnW->isChecked(), women);
        // The pair stands between these two in the tab order: Tab comes to it from BitBtnEdit,
        // Shift+Tab from StringGrid1.
        focusOn(key == "Tab" ? static_cast<QWidget*>(w->BitBtnEdit) : w->StringGrid1);
        input.key(key);
        QRadioButton* expected = women ? w->RadBtnW : w->RadBtnM;
        QVERIFY2(expected->hasFocus(), qPrintable(Names(QApplication::focusWidget())));
        // Coming in by the keyboard must not change which button is checked.
        QCOMPARE(w->RadBtnW->isChecked(), women);
        // And out again the same way: one stop for the pair.
        input.key(key);
        // With Tab the path is BitBtnEdit, the pair, StringGrid1; with Shift+Tab it is the
        // reverse. A pair with two stops would leave the focus on its other button here.
        QCOMPARE(QApplication::focusWidget(),
                 key == "Tab" ? static_cast<QWidget*>(w->StringGrid1) : w->BitBtnEdit);
    }

    // Esc while the chart's list is open closes the list, as in any list;
    // the window stays and follows the period. Esc again closes it.
    void escapeInTheChartsListClosesTheListOnly()
    {
        within("chart", [&](QWidget* chart) {
            auto* list = chart->findChild<QComboBox*>();
            QVERIFY(list);
            click(list);
            QTRY_VERIFY(list->view()->isVisible());
            input.key("Escape");
            QTRY_VERIFY(!list->view()->isVisible());
            // The next line checks that something does not happen, so time is given first for a
            // late close to show itself; a real server gets longer.
            UserInput::settle(OnRealServer() ? 300 : 20);
            QVERIFY(chart->isVisible());
            QVERIFY(focusIn(list));

            // It follows a new period.
            const QString before = chart->accessibleDescription();
            // Set before the button is pressed, since the press itself opens the period dialog.
            // The fields come in the order first year, last year, step.
            dialogs->inside = [&](QDialog* d) {
                const auto fields = strivola::testing::PeriodFields(d);
                typeIn(fields[0], "2000");
                typeIn(fields[1], "2002");
                click(w->YearFrm->BitBtn1);
                QTRY_VERIFY(!d->isVisible());
            };
            // The chart stands over the forecast window's buttons.
            w->PrognFrm->BitBtnYear->click();
            // The chart's accessible description names its period, so it shows that the chart
            // followed without looking at the drawing.
            QTRY_VERIFY(chart->accessibleDescription().contains("2000–2002"));
            QVERIFY(chart->accessibleDescription() != before);

            // With the list closed, Esc closes the window.
            chart->activateWindow();
            // The period dialog took the activation. Escape has to reach the chart, so the chart
            // must be active and its list focused before the key is sent.
            QTRY_COMPARE(QApplication::activeWindow(), chart);
            list->setFocus();
            QTRY_VERIFY(list->hasFocus());
            input.key("Escape");
            QTRY_VERIFY(!chart->isVisible());
            // The second Escape must close the chart alone, not the forecast window under it.
            QVERIFY(w->PrognFrm->isVisible());
        });
    }

    // The chart and table windows open where the forecast window does: just
    // below and right of the window that opened them, whatever the window
    // manager would choose; a new period leaves the chart above the forecast.
    void secondaryWindowsOpenOverTheirOpener()
    {
        // With an offset of (3, 25), a main window at (100, 100) puts the forecast window at (103,
        // 125). The positions are compared with retries, as a window manager may place a window
        // some time after it is shown.
        const QPoint offset = strivola::widgets::kOffsetFromOpener;
        within("forecast",
               [&](QWidget* forecast) { QTRY_COMPARE(forecast->pos() - w->pos(), offset); });
        within("table", [&](QWidget* table) {
            QTRY_COMPARE(table->pos() - w->pos(), offset);
            // Closed here because within() leaves it open, and the forecast and the chart are
            // opened next.
            table->close();
        });
        within("chart", [&](QWidget* chart) {
            QTRY_COMPARE(chart->pos() - w->PrognFrm->pos(), offset);
            // The positions have been checked by now; the stacking order is looked at only on a
            // real server with openbox. The return leaves the lambda, not the test.
            if (!OnRealServer() || qgetenv("STRIVOLA_XCB_WM") != "openbox")
                return;
            // Reads the window manager's own list from the root window. From "... # 0x1c00007,
            // 0x1c0000b" it takes the part after the "#", splits it at the comma and reads each id
            // as hexadecimal, a prefix 0x being allowed in base 16. If xprop gives no output, the
            // list holds a single 0 and above() is false.
            const auto stacking = [] {
                QProcess p;
                p.start("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
                p.waitForFinished(5000);
                QList<WId> order;  // bottom first
                for (const QString& id :
                     QString::fromLatin1(p.readAllStandardOutput()).section('#', 1).split(','))
                    order << id.trimmed().toULong(nullptr, 16);
                return order;
            };
            const auto above = [&](QWidget* a, QWidget* b) {
                const QList<WId> order = stacking();
                // indexOf() gives -1 for a window that is not listed. A missing `a` can then not
                // be greater, but a missing `b` would make `a` look higher, so `b` must be in the
                // list.
                return order.indexOf(a->winId()) > order.indexOf(b->winId()) &&
                       order.contains(b->winId());
            };
            QTRY_VERIFY(above(chart, w->PrognFrm));
            bool changed = false;
            dialogs->inside = [&](QDialog* d) {
                // Five years past the present last year, so the period is sure to differ: with
                // 2030 in use, 2035 is typed.
                typeIn(strivola::testing::PeriodFields(d)[1],
                       QString::number(w->PrognFrm->period().LastYear + 5));
                click(w->YearFrm->BitBtn1);
                QTRY_VERIFY(!d->isVisible());
                // Had the dialog refused the years, the chart would not have been redrawn and the
                // stacking check would prove nothing; that is why `changed` is verified below.
                changed = d->result() == QDialog::Accepted;
            };
            // Pressed without a click on the forecast window, which would
            // raise it by itself: what follows is the program's doing.
            w->PrognFrm->BitBtnYear->click();
            QVERIFY(changed);
            // A window raised late would be missed by an immediate look, so the windows get time
            // to settle before a single, final check.
            UserInput::settle(500);
            QVERIFY2(above(chart, w->PrognFrm), "the forecast window came over the chart");
        });
    }

private:
    // Finds the control by its label from the data table, clicks it and checks the effect. A label
    // that matches no branch reaches QFAIL, so a mistyped row cannot pass unnoticed.
    void clickInMain(const QString& control)
    {
        if (control.contains(" grid, ")) {
            StringGrid* g = grid(control.section(' ', 0, 0));
            // Row 3 where the grid is long enough, otherwise row 1; the result-cell case likewise
            // aims at row 4 or row 1. A distances grid with a heading and one distance has a
            // rowCount of 2, so both give 1.
            const int row = g->rowCount() > 3 ? 3 : 1;
            const int col = 1;
            // For clicks that must not move the current cell, a known cell is made current first,
            // so that a move would be seen.
            if (!control.endsWith("a result cell")) {
                click(g->viewport(), g->cellRect(col, row).center());
                QCOMPARE(g->row(), row);
            }
            // From elsewhere, so that the click must bring the focus.
            w->BitBtnAdd->setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(w->BitBtnAdd->hasFocus());
            if (control.endsWith("a result cell")) {
                const int target = g->rowCount() > 4 ? 4 : 1;
                click(g->viewport(), g->cellRect(1, target).center());
                QCOMPARE(g->row(), target);
                QCOMPARE(g->col(), 1);
            } else if (control.endsWith("a heading cell")) {
                // Row 0 of the grid is its heading and is drawn by the header widget, not by the
                // viewport, so the click goes there.
                click(g->horizontalHeader(), g->cellRect(1, 0).center());
                QCOMPARE(g->row(), row);
                QCOMPARE(g->col(), col);
            } else {
                const QRect last = g->cellRect(1, g->rowCount() - 1);
                // The point 40 pixels below the last row has to lie inside the viewport, or the
                // click would land on something else.
                QVERIFY(last.bottom() + 40 < g->viewport()->height());
                click(g->viewport(), {last.center().x(), last.bottom() + 40});
                QCOMPARE(g->row(), row);
                QCOMPARE(g->col(), col);
            }
            QVERIFY2(focusIn(g), qPrintable(Names(QApplication::focusWidget())));
            return;
        }
        if (control.startsWith("Жен.") || control.startsWith("Муж.")) {
            const bool women = control.startsWith("Жен.");
            QRadioButton* b = women ? w->RadBtnW : w->RadBtnM;
            // "Муж." is checked when the program starts, so "Жен." is checked by code first;
            // otherwise the click would have nothing to change.
            if (!women) {
                w->RadBtnW->setChecked(true);
                QCOMPARE(w->StringGrid3->cell(1, 1), distanceTime(false));
            }
            click(b, partOf(b, control.section(' ', 1)));
            QVERIFY(b->isChecked());
            QVERIFY(b->hasFocus());
            QCOMPARE(w->StringGrid3->cell(1, 1), distanceTime(!women));
            return;
        }
        if (control == "Добавить") {
            // The answer is queued before the click, because the input box takes it while the
            // click is being handled.
            dialogs->answers = {"1500"};
            click(w->BitBtnAdd);
            QCOMPARE(dialogs->inputs.size(), size_t(1));
            // The heading, the distance 1000 that was there and the new 1500 make three rows, with
            // the new one last.
            QCOMPARE(w->StringGrid3->rowCount(), 3);
            QCOMPARE(w->StringGrid3->cell(0, 2), QString("1500"));
            return;
        }
        if (control == "Изменить") {
            dialogs->answers = {"3000"};
            click(w->BitBtnEdit);
            // The box must offer the present distance for editing, and the answer must replace it
            // in the same row.
            QCOMPARE(dialogs->defaults, std::vector<QString>{"1000"});
            QCOMPARE(w->StringGrid3->cell(0, 1), QString("3000"));
            return;
        }
        if (control == "menu Прогнозы") {
            bool open = false;
            // Stays false when another dialog opens or the right one is not active. The dialog
            // needs no closing here: execModal rejects it after the body.
            dialogs->inside = [&](QDialog* d) { open = d == w->PrognFrm && d->isActiveWindow(); };
            clickMenu(w->MnPrognose);
            QVERIFY(open);
            return;
        }
        if (control == "menu О программе") {
            bool open = false;
            dialogs->inside = [&](QDialog* d) {
                auto* about = qobject_cast<strivola::app::TAboutPrgFrm*>(d);
                open = about && about->isActiveWindow();
                if (about) {
                    click(about->Button1);  // and its one button closes it
                    QTRY_VERIFY(!about->isVisible());
                    // Accepted shows that the button closed the window; the fallback in execModal
                    // would have left Rejected.
                    QCOMPARE(about->result(), int(QDialog::Accepted));
                }
            };
            clickMenu(w->MnAboutPrg);
            QVERIFY(open);
            // The pointer must be null again once the window has closed.
            QVERIFY(!w->AboutPrgFrm);
            return;
        }
        if (control == "menu Таблица") {
            clickMenu(w->MnTable);
            QTRY_VERIFY(w->TableFrm && w->TableFrm->isVisible());
            QVERIFY(QTest::qWaitForWindowActive(w->TableFrm));
            return;
        }
        if (control == "menu Журнал") {
            clickMenu(w->MnJournal);
            QTRY_VERIFY(w->JournalFrm && w->JournalFrm->isVisible());
            QVERIFY(QTest::qWaitForWindowActive(w->JournalFrm));
            return;
        }
        if (control == "menu Инструкция") {
            clickMenu(w->MnHelp);
            QTRY_VERIFY(helpWindow());
            QVERIFY(QTest::qWaitForWindowActive(helpWindow()));
            QVERIFY(!helpWindow()->browser()->document()->isEmpty());
            return;
        }
        QFAIL(qPrintable("no such control: " + control));
    }
    void clickInForecast(const QString& control)
    {
        strivola::forecast::TPrognFrm* f = w->PrognFrm;
        if (control == "tab Женские") {
            QTabBar* tabs = f->PageControl1->tabBar();
            // Tabs are counted from 0, so this is the second one; its page holds StringGrid2,
            // checked below.
            click(tabs, tabs->tabRect(1).center());
            QCOMPARE(f->PageControl1->currentIndex(), 1);
            QVERIFY(f->StringGrid2->isVisible());
        } else if (control == "grid cell") {
            clickItem(f->StringGrid1, 3, 2);
            QCOMPARE(f->StringGrid1->currentIndex(), f->StringGrid1->model()->index(3, 2));
            QVERIFY(focusIn(f->StringGrid1));
        } else if (control == "Другие годы") {
            bool open = false;
            dialogs->inside = [&](QDialog* d) { open = d == w->YearFrm && d->isActiveWindow(); };
            click(f->BitBtnYear);
            QVERIFY(open);
        } else if (control == "График") {
            click(f->BtnChart);
            QTRY_VERIFY(chartWindow() && chartWindow()->isVisible());
            QVERIFY(QTest::qWaitForWindowActive(chartWindow()));
        } else if (control == "Сохранить…") {
            click(f->BtnSave);
            // The dialogs object is new for each row, so one entry means that the click asked for
            // a file exactly once.
            QCOMPARE(dialogs->saves.size(), size_t(1));
        } else if (control == "Печать…") {
            click(f->BtnPrint);
            QCOMPARE(dialogs->previews, 1);
        } else {
            QFAIL(qPrintable("no such control: " + control));
        }
    }
    void clickInPeriod(const QString& control)
    {
        strivola::forecast::TYearFrm* y = w->YearFrm;
        const auto [first, last, step] = strivola::testing::PeriodFields(y);
        if (control == "first year") {
            expectFocusOnClick(first);
        } else if (control == "last year") {
            expectFocusOnClick(last);
        } else if (control == "step") {
            expectFocusOnClick(step);
        } else if (control.startsWith("spinner")) {
            // Starting from 5, one press must give 6 or 4, so each direction has a result of its
            // own.
            typeIn(step, "5");
            const bool up = control.endsWith("up");
            auto* spinner = y->findChild<strivola::widgets::UpDown*>();
            QVERIFY(spinner);
            // The upper and lower halves are the two buttons, and the click goes a quarter of the
            // height in from the edge. For a height of 20 starting at 0, that is y = 5 for up and
            // y = 14 for down.
            const QRect r = spinner->rect();
            click(spinner,
                  {r.center().x(), up ? r.top() + r.height() / 4 : r.bottom() - r.height() / 4});
            QCOMPARE(step->text(), QString(up ? "6" : "4"));
        } else if (control == "OK") {
            typeIn(first, "2000");
            typeIn(last, "2002");
            typeIn(step, "1");
            // The grid is looked at after the dialog has closed, so the check is handed to
            // within(). The years 2000 to 2002 with step 1 give three columns, and the heading
            // column makes four.
            afterPeriod = [this] {
                QCOMPARE(w->PrognFrm->StringGrid1->colCount(), 4);
                QCOMPARE(w->PrognFrm->StringGrid1->cell(1, 0), QString("2000"));
            };
            click(y->BitBtn1);
            QTRY_VERIFY(!y->isVisible());
            QCOMPARE(y->result(), int(QDialog::Accepted));
        } else {
            QFAIL(qPrintable("no such control: " + control));
        }
    }
    void clickInChart(const QString& control)
    {
        QWidget* chart = chartWindow();
        auto* list = chart->findChild<QComboBox*>();
        if (control == "event list") {
            expectListOpensOnClick(list);
        } else if (control == "Сохранить…") {
            QPushButton* save = nullptr;
            // The button is found by its caption, so a change of the caption in the chart window
            // must be made here too.
            for (QPushButton* b : chart->findChildren<QPushButton*>()) {
                if (b->text() == "Сохранить…")
                    save = b;
            }
            QVERIFY(save);
            click(save);
            QCOMPARE(dialogs->saves.size(), size_t(1));
        } else if (control == "the plot") {
            QWidget* view = nullptr;
            for (QWidget* c : chart->findChildren<QWidget*>()) {
                if (c->accessibleName() == "График")
                    view = c;
            }
            QVERIFY(view);
            QLabel* hover = nullptr;
            // The label that names the year is told from the others by having no buddy; a label
            // that captions a field has one.
            for (QLabel* l : chart->findChildren<QLabel*>()) {
                if (!l->buddy())
                    hover = l;
            }
            QVERIFY(hover);
            // Empty before the click, so that the text found afterwards is known to come from the
            // pointer.
            QVERIFY(hover->text().isEmpty());
            click(view);
            // The pointer stays over the plot: it names the year under it.
            QTRY_VERIFY(!hover->text().isEmpty());
            QVERIFY2(hover->text().contains(" — "), qPrintable(hover->text()));
        } else {
            QFAIL(qPrintable("no such control: " + control));
        }
    }
    // The table window's controls are checked one at a time, with the same labels as in the data
    // table.
    void clickInTable(const QString& control)
    {
        strivola::app::TableWindow* t = w->TableFrm;
        if (control == "whose list") {
            expectListOpensOnClick(t->WhoseBox);
        } else if (control == "event list") {
            expectListOpensOnClick(t->EventBox);
        } else if (control == "metres") {
            t->WhoseBox->setCurrentIndex(2);  // a distance: the field shows
            QTRY_VERIFY(t->MetresEdit->isVisible());
            expectFocusOnClick(t->MetresEdit);
        } else if (control == "from") {
            expectFocusOnClick(t->FromEdit);
        } else if (control == "to") {
            expectFocusOnClick(t->ToEdit);
        } else if (control == "step") {
            expectFocusOnClick(t->StepEdit);
        } else if (control == "Построить") {
            // The fields are set by code because only the button is under test. From 10,00 to
            // 10,50 by 0,10 makes six rows, both ends included.
            t->FromEdit->setText("10,00");
            t->ToEdit->setText("10,50");
            t->StepEdit->setText("0,10");
            click(t->BuildButton);
            QCOMPARE(t->Grid->model()->rowCount(), 6);
        } else if (control == "Сохранить…") {
            click(t->SaveButton);
            QCOMPARE(dialogs->saves.size(), size_t(1));
        } else if (control == "Печать…") {
            click(t->PrintButton);
            QCOMPARE(dialogs->previews, 1);
        } else if (control == "grid cell") {
            // The click must do two things: make the cell current and bring the focus to the grid.
            clickItem(t->Grid, 2, 3);
            QCOMPARE(t->Grid->currentIndex(), t->Grid->model()->index(2, 3));
            QVERIFY(focusIn(t->Grid));
        } else {
            QFAIL(qPrintable("no such control: " + control));
        }
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the file that moc generates for it is
// included after the class.
STRIVOLA_TEST_MAIN(DesktopWindowsTest)
#include "desktop_windows_test.moc"

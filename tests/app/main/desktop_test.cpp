// The main window as a person meets it on a desktop: input through the X
// server when there is one, real message boxes closed with Enter, and the
// focus and activation the server and the window manager give.
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <memory>

#include "app/main/main_window.h"
#include "support/atspi.h"
#include "support/dialogs.h"
#include "support/input.h"
#include "support/qtest_main.h"
#include "support/window.h"
#include "widgets/dialogs.h"
#include "widgets/string_grid.h"

using strivola::app::TForm1;
using strivola::testing::MessageCloser;
using strivola::testing::RealMessageDialogs;
using strivola::testing::UserInput;
using strivola::widgets::StringGrid;

namespace {

// Every cell text of the three grids.
QStringList Cells(const TForm1& w)
{
    // Reads row by row, heading row 0 included, with column 0 before column 1 and the men's grid
    // first. So a men's cell sits at 2 * row + column: the result in row 2 is element 5.
    QStringList all;
    for (const StringGrid* g : {w.StringGrid1, w.StringGrid2, w.StringGrid3}) {
        for (int r = 0; r < g->rowCount(); ++r)
            all << g->cell(0, r) << g->cell(1, r);
    }
    return all;
}

}  // namespace

// Drives one fresh main window per test: init builds and shows it, the test sends clicks and keys
// through input, and the checks compare the grids, the sheet state and the messages counted. The
// grids and the sheet state each keep a current row, so several tests check both.
class DesktopTest : public QObject {
    Q_OBJECT

private:
    UserInput input;
    // The form gets only the raw pointer to these dialogs, so they must outlive it. Declared
    // before w, they are also destroyed after it.
    std::unique_ptr<RealMessageDialogs> dialogs;
    std::unique_ptr<MessageCloser> messages;
    std::unique_ptr<TForm1> w;

    // Maps a focused widget to the grid it belongs to. The focus may sit on a child of the grid,
    // such as an open editor, hence isAncestorOf. That call is false for the grid itself, hence
    // the separate comparison. Null, or a widget outside the grids, gives nullptr.
    StringGrid* gridOf(QWidget* f) const
    {
        for (StringGrid* g : {w->StringGrid1, w->StringGrid2, w->StringGrid3}) {
            if (f && (f == g || g->isAncestorOf(f)))
                return g;
        }
        return nullptr;
    }
    // Any number other than 1 or 2 gives the third grid, 0 included, so a caller using 0 for
    // "none" must test for it first.
    StringGrid* grid(int n) const
    {
        return n == 1 ? w->StringGrid1 : n == 2 ? w->StringGrid2 : w->StringGrid3;
    }
    void clickCell(StringGrid* g, int col, int row)
    {
        input.click(g->viewport(), g->cellRect(col, row).center());
    }
    // Makes the window active again, as a click on its title would, when no
    // window manager did it after a message box closed.
    void reactivate()
    {
        // A failed QVERIFY here returns from this helper only; the calling test runs on with the
        // failure recorded.
        if (!w->isActiveWindow())
            QVERIFY(strivola::testing::Activate(w.get()));
    }
    // Types a text into a men's result cell and leaves it pending.
    void typeIntoMen(int row, const QString& text)
    {
        // The click makes the cell current and the typing then replaces its value, since the last
        // check wants exactly the typed text. cell() already reports that text while it is
        // pending, so a bad one such as "abc" shows here and is refused only when something tries
        // to commit it.
        clickCell(w->StringGrid1, 1, row);
        QCOMPARE(w->StringGrid1->row(), row);
        input.type(text);
        QCOMPARE(w->StringGrid1->cell(1, row), text);
    }

private slots:
    void init()
    {
        // The order matters: the form takes a pointer to the dialogs, and the closer exists before
        // the window is shown, so it is there for any message box the window raises.
        dialogs = std::make_unique<RealMessageDialogs>();
        messages = std::make_unique<MessageCloser>(input);
        w = std::make_unique<TForm1>(strivola::app::MainWindowSettings{dialogs.get(), ","});
        QVERIFY(strivola::testing::ShowActive(w.get()));
        // Start-up may finish only after the window is shown, so this keeps running the event loop
        // until the sheet state reports it. Input sent earlier could meet a sheet not yet started.
        QTRY_VERIFY(w->sheetState().Started());
    }
    void cleanup()
    {
        // The form goes first because it holds a pointer to the dialogs. Qt Test calls this after
        // a failed test too, so the next one starts without leftovers.
        w.reset();
        messages.reset();
        dialogs.reset();
    }

    void refusedLeaveShowsOneMessage_data()
    {
        // A step is a verb and its arguments: "click 2 1 5" is grid 2, column 1, row 5; "select"
        // takes the same three numbers; "key" takes a key name.
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("target");    // the grid left for, 0: none
        QTest::addColumn<int>("expected");  // messages
        QTest::newRow("click on a women's result") << "click 2 1 5" << 2 << 1;
        QTest::newRow("click on a distance") << "click 3 1 1" << 3 << 1;
        QTest::newRow("click on a women's event name") << "click 2 0 5" << 2 << 1;
        // Column 0 of its own grid is refused before anything is committed.
        QTest::newRow("click on a men's event name") << "click 1 0 6" << 0 << 0;
        QTest::newRow("Tab") << "key Tab" << 2 << 1;
        QTest::newRow("shift+Tab") << "key shift+Tab" << 0 << 1;
        // The move stays inside the men's grid, so there is no target to check, yet leaving row 3
        // still needs a commit and the refusal gives one message.
        QTest::newRow("down arrow") << "key Down" << 0 << 1;
        QTest::newRow("screen reader selects a women's cell") << "select 2 1 4" << 2 << 1;
    }
    void refusedLeaveShowsOneMessage()
    {
        QFETCH(QString, how);
        QFETCH(int, target);
        QFETCH(int, expected);
        typeIntoMen(3, "abc");
        // Taken after the typing, so it holds "abc" in the men's row 3. Equality later shows both
        // that the other cells are unchanged and that the pending text survived.
        const QStringList before = Cells(*w);
        // The target grid's current cell before the attempt; a refused leave must not move it.
        // With target 0 there is nothing to compare, and grid(0) would give the third grid.
        const QModelIndex targetCurrent = target ? grid(target)->currentIndex() : QModelIndex();

        const QStringList step = how.split(' ');
        if (step[0] == "click") {
            StringGrid* g = grid(step[1].toInt());
            clickCell(g, step[2].toInt(), step[3].toInt());
        } else if (step[0] == "key") {
            input.key(step[1]);
        } else if (step[0] == "select") {
            // A screen reader's action on a cell: the one the table's cells offer.
            QAccessibleInterface* table =
                QAccessible::queryAccessibleInterface(grid(step[1].toInt()));
            QVERIFY(table && table->tableInterface());
            // The accessible table leaves out the heading row that grid rows count, so grid row 4
            // is accessible row 3. Columns are the same in both.
            QAccessibleInterface* cell =
                table->tableInterface()->cellAt(step[3].toInt() - 1, step[2].toInt());
            QVERIFY(cell && cell->actionInterface());
            cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            UserInput::settle();
        }
        messages->settle();

        QCOMPARE(messages->shown, expected);
        if (expected)
            QCOMPARE(messages->texts.front(), QString("Неправильный формат числа!"));
        // The window's own focusWidget() is remembered even while the window is inactive.
        // QApplication::focusWidget() needs an active window, so it is checked only after
        // reactivate().
        QCOMPARE(gridOf(w->focusWidget()), w->StringGrid1);
        reactivate();
        QCOMPARE(gridOf(QApplication::focusWidget()), w->StringGrid1);
        QCOMPARE(w->StringGrid1->col(), 1);
        QCOMPARE(w->StringGrid1->row(), 3);
        QCOMPARE(w->sheetState().CurGrid, strivola::sheet::Grid::Men);
        QCOMPARE(w->sheetState().CurRow, 3);
        QCOMPARE(Cells(*w), before);  // nothing committed, the typed text kept
        if (target) {
            QCOMPARE(grid(target)->currentIndex(), targetCurrent);
            // One selected cell is allowed because the target may still show its own current cell
            // as selected; two would mean the refused move left a second selection behind.
            QVERIFY(grid(target)->selectionModel()->selectedIndexes().size() <= 1);
        }
        messages->settle();
        QCOMPARE(messages->shown, expected);  // and none after it

        // The cycle goes on from there: corrected, the text commits.
        input.key("ctrl+a");
        // The editor may be open or closed after the refusal, and F2 opens it if needed. The
        // select-all that follows makes the typing replace "abc" instead of adding to it.
        if (!w->StringGrid1->isEditing())
            input.key("F2");
        input.key("ctrl+a");
        input.type("45,5");
        input.key("Down");
        messages->settle();
        QCOMPARE(messages->shown, expected);
        // The commit rewrites the text with two decimals, "45,5" to "45,50", and only then does
        // Down move from row 3 to row 4.
        QCOMPARE(w->StringGrid1->cell(1, 3), QString("45,50"));
        QCOMPARE(w->StringGrid1->row(), 4);
    }

    void enterPressesAFocusedButton()
    {
        dialogs->answers = {"1500"};
        w->BitBtnAdd->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w->BitBtnAdd->hasFocus());
        input.key("Return");
        // One input box was asked for, and its answer "1500" became the name in row 2 of the
        // distances. Counting the requests shows that Return pressed the button just once.
        QCOMPARE(dialogs->inputs.size(), size_t(1));
        QCOMPARE(w->StringGrid3->cell(0, 2), QString("1500"));
        QCOMPARE(messages->shown, 0);
    }

    void clickBelowTheLastRowKeepsTheCurrentCell()
    {
        StringGrid* g = w->StringGrid3;
        clickCell(g, 1, 1);
        QCOMPARE(g->row(), 1);
        // The last row's rectangle gives a point 40 pixels under its bottom edge, in the part of
        // the viewport that holds no cell.
        const QRect last = g->cellRect(1, g->rowCount() - 1);
        input.click(g->viewport(), QPoint(last.center().x(), last.bottom() + 40));
        QCOMPARE(g->col(), 1);
        QCOMPARE(g->row(), 1);
        QVERIFY(g->selectionModel()->isSelected(g->currentIndex()));
        // What a screen reader is told of the cell.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(g);
        QAccessibleInterface* cell = table->tableInterface()->cellAt(0, 1);
        QVERIFY(cell->state().selected);
        // Exactly one cell must be reported: the click on empty space may neither clear the
        // selection nor add to it.
        QCOMPARE(table->tableInterface()->selectedCellCount(), 1);
    }

    void dragMovesTheCurrentCell()
    {
        StringGrid* g = w->StringGrid2;
        clickCell(g, 1, 2);
        QCOMPARE(g->row(), 2);
        QTest::qWait(QApplication::doubleClickInterval() + 100);  // a drag, not a double click
        const int x = g->cellRect(1, 2).center().x();
        // The press lands on the cell that is already current, then the pointer passes through
        // rows 3 and 4 to 5. The current cell must follow it, with the sheet state.
        input.drag(g->viewport(), {{x, g->cellRect(1, 2).center().y()},
                                   {x, g->cellRect(1, 3).center().y()},
                                   {x, g->cellRect(1, 4).center().y()},
                                   {x, g->cellRect(1, 5).center().y()}});
        QCOMPARE(g->row(), 5);
        QCOMPARE(w->sheetState().CurRow, 5);
        QVERIFY(g->selectionModel()->isSelected(g->currentIndex()));
        // The drag moves a single selected cell; it must not stretch a selection over rows 2 to 5.
        QCOMPARE(g->selectionModel()->selectedIndexes().size(), 1);
    }

    void aRefusalStopsTheDrag()
    {
        StringGrid* g = w->StringGrid1;
        typeIntoMen(2, "abc");
        const QStringList before = Cells(*w);
        // From a cell the check refuses, across the cells below it.
        const int x = g->cellRect(1, 1).center().x();
        // Pressing in row 1 means leaving row 2, where "abc" is pending, so the commit is refused
        // at the press. The moves over rows 3 to 5 must then do nothing.
        input.drag(g->viewport(), {{x, g->cellRect(1, 1).center().y()},
                                   {x, g->cellRect(1, 3).center().y()},
                                   {x, g->cellRect(1, 4).center().y()},
                                   {x, g->cellRect(1, 5).center().y()}});
        messages->settle();
        // One message for the whole drag, not one for each row crossed.
        QCOMPARE(messages->shown, 1);
        QCOMPARE(g->row(), 2);
        QCOMPARE(w->sheetState().CurRow, 2);
        QCOMPARE(Cells(*w), before);
    }

    void escapeGivesTheTextBack()
    {
        StringGrid* g = w->StringGrid1;
        // Read before the typing, because cell() returns the pending text once an edit has begun.
        const QString shown = g->cell(1, 4);
        const QStringList before = Cells(*w);
        // The text is a valid number on purpose. Had Escape left it pending, Down would commit it
        // without a message, and only the comparison of the cells would tell.
        typeIntoMen(4, "12,3");
        input.key("Escape");
        QVERIFY(!g->isEditing());
        QCOMPARE(g->cell(1, 4), shown);
        input.key("Down");
        messages->settle();
        QCOMPARE(messages->shown, 0);
        QCOMPARE(Cells(*w), before);  // nothing was committed
        QCOMPARE(g->row(), 5);
    }

    void copyCommitsFirst()
    {
        StringGrid* g = w->StringGrid1;
        // A known text is put on the clipboard so that a refused copy can be seen: it must still
        // be there after the message.
        QApplication::clipboard()->setText("untouched");
        typeIntoMen(1, "abc");
        input.key("ctrl+c");
        messages->settle();
        QCOMPARE(messages->shown, 1);
        reactivate();
        QCOMPARE(QApplication::clipboard()->text(), QString("untouched"));
        QCOMPARE(g->cell(1, 1), QString("abc"));

        if (!g->isEditing())
            input.key("F2");
        input.key("ctrl+a");
        input.type("10,5");
        input.key("ctrl+c");
        messages->settle();
        QCOMPARE(messages->shown, 1);
        // Copying commits first, so the cell and the clipboard both carry "10,50" and not the
        // typed "10,5".
        QCOMPARE(g->cell(1, 1), QString("10,50"));
        const QString copied = QApplication::clipboard()->text();
        QVERIFY(copied.contains("10,50"));
        QVERIFY(copied.contains(g->cell(1, 2)));
        QVERIFY(copied != "untouched");
    }

    void aLongPasteIsNeverCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("committed");  // empty: refused
        // Cut at 32,767 characters, the first would read as 0 and the second as 1.
        QTest::newRow("zeros then junk") << QString(32767, '0') + "abc" << QString();
        // Both texts have 32,770 characters. Here the cut would fall after the "1" of "10,5",
        // leaving a valid but wrong number; in the row above it would drop the "abc" that makes
        // the text invalid.
        QTest::newRow("zeros then a number") << QString(32766, '0') + "10,5" << QString("10,50");
    }
    void aLongPasteIsNeverCut()
    {
        QFETCH(QString, text);
        QFETCH(QString, committed);
        StringGrid* g = w->StringGrid1;
        const QStringList before = Cells(*w);
        clickCell(g, 1, 2);
        input.key("F2");
        // The editor must be open before the paste, as ctrl+a and ctrl+v are meant for its text
        // and not for the grid.
        QVERIFY(g->editor());
        QApplication::clipboard()->setText(text);
        input.key("ctrl+a");
        input.key("ctrl+v");
        // Checks the length while the text is still pending, so a cut in the editor shows here,
        // before any commit can hide it.
        QCOMPARE(g->cell(1, 2).size(), text.size());
        input.key("Down");
        messages->settle();
        if (!committed.isEmpty()) {
            QCOMPARE(messages->shown, 0);
            QCOMPARE(g->cell(1, 2), committed);
            QCOMPARE(g->row(), 3);
            return;
        }
        QCOMPARE(messages->shown, 1);
        QCOMPARE(messages->texts.front(), QString("Неправильный формат числа!"));
        reactivate();
        QCOMPARE(g->row(), 2);
        QCOMPARE(g->cell(1, 2), text);
        QStringList after = Cells(*w);
        // Element 5 is the men's result in row 2, which now holds the refused paste. Putting the
        // old value back lets the comparison cover the remaining cells.
        after[2 * 2 + 1] = before[2 * 2 + 1];
        QCOMPARE(after, before);
    }

    void screenReaderNames()
    {
        if (!strivola::testing::ScreenReaderAvailable())
            QSKIP("only a real X server carries AT-SPI");
        // The script's printed lines come back as the list. The pair of radio buttons is looked
        // for under two roles, "panel" and "filler", and whichever is found has its children
        // printed.
        const QStringList seen = strivola::testing::ScreenReader(R"(
window = find(me, "frame", "Strivola")
for t in ["Мужские классические виды", "Женские классические виды", "Произвольные дистанции бега"]:
    table = find(window, "table", t)
    print("table " + t if table is not None else "missing " + t)
pair = None
for node in [find(window, "panel", "Уровень для дистанций"), find(window, "filler", "Уровень для дистанций")]:
    if node is not None:
        pair = node
if pair is not None:
    for child in pair:
        print("in the pair: " + child.getRoleName() + " " + child.name)
)");
        QVERIFY2(seen.contains("table Мужские классические виды"), qPrintable(seen.join(" | ")));
        QVERIFY2(seen.contains("table Женские классические виды"), qPrintable(seen.join(" | ")));
        QVERIFY2(seen.contains("table Произвольные дистанции бега"), qPrintable(seen.join(" | ")));
        QVERIFY2(seen.contains("in the pair: radio button Муж."), qPrintable(seen.join(" | ")));
        QVERIFY2(seen.contains("in the pair: radio button Жен."), qPrintable(seen.join(" | ")));
    }

    // The toggle a screen reader offers on a cell is a move like a click.
    void screenReaderActionOnARefusedLeave()
    {
        if (!strivola::testing::ScreenReaderAvailable())
            QSKIP("only a real X server carries AT-SPI");
        typeIntoMen(3, "abc");
        const QStringList before = Cells(*w);
        // Accessible row 4 is grid row 5, since the heading is not counted. Unlike the "select"
        // case above, this action arrives from outside through AT-SPI.
        const QStringList seen = strivola::testing::ScreenReader(R"(
table = find(find(me, "frame", "Strivola"), "table", "Женские классические виды")
cell = table.queryTable().getAccessibleAt(4, 1)
action = cell.queryAction()
print("action " + action.getName(0))
try:
    action.doAction(0)
except Exception:
    pass  # the reply can come after the message box closed, too late for the call
)");
        // Proves that the script reached the cell and found an action, so a script that broke off
        // early is not taken for a refused move.
        QVERIFY2(!seen.isEmpty() && seen.front().startsWith("action "),
                 qPrintable(seen.join(" | ")));
        messages->settle();
        QCOMPARE(messages->shown, 1);
        QCOMPARE(w->sheetState().CurGrid, strivola::sheet::Grid::Men);
        QCOMPARE(w->sheetState().CurRow, 3);
        QCOMPARE(Cells(*w), before);
        QCOMPARE(w->StringGrid2->row(), 1);
    }

    void screenReaderSeesTheCurrentCellSelected()
    {
        if (!strivola::testing::ScreenReaderAvailable())
            QSKIP("only a real X server carries AT-SPI");
        StringGrid* g = w->StringGrid3;
        clickCell(g, 1, 1);
        const QRect last = g->cellRect(1, g->rowCount() - 1);
        input.click(g->viewport(), QPoint(last.center().x(), last.bottom() + 40));
        const QStringList seen = strivola::testing::ScreenReader(R"(
table = find(find(me, "frame", "Strivola"), "table", "Произвольные дистанции бега")
cell = table.queryTable().getAccessibleAt(0, 1)
print("selected" if cell.getState().contains(pyatspi.STATE_SELECTED) else "not selected")
)");
        // contains() on a string list compares whole lines, so "not selected" does not pass for
        // "selected".
        QVERIFY2(seen.contains("selected"), qPrintable(seen.join(" | ")));
    }

    // The distance input box, the real one, keeps a paste whole too.
    void theInputBoxKeepsALongPaste()
    {
        // 40,004 characters, beyond the 32,767 that a QLineEdit accepts by default. A cut would
        // leave only zeros and lose the 1500.
        const QString text = QString(40000, '0') + "1500";
        QApplication::clipboard()->setText(text);
        // Queued before inputBox() is called, because that call blocks until the box closes. The
        // lambda runs inside the box's own event loop, waits for the line edit to have the focus,
        // pastes and presses Return.
        QTimer::singleShot(0, this, [this] {
            QTRY_VERIFY(qobject_cast<QInputDialog*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(strivola::testing::Activate(box));
            QTRY_VERIFY(box->findChild<QLineEdit*>()->hasFocus());
            input.key("ctrl+a");
            input.key("ctrl+v");
            input.key("Return");
        });
        const QString got = strivola::widgets::QtDialogs().inputBox(
            w.get(), "Добавить строку", "Введите дистанцию (м)", "1000");
        QCOMPARE(got.size(), text.size());
        QCOMPARE(got, text);
    }

    // Each time cell tells its pace, to the pointer and to a screen reader.
    void timeCellsTellTheirPace()
    {
        StringGrid* men = w->StringGrid1;
        clickCell(men, 1, 5);  // 1500 m
        input.type("4.00,00");
        input.key("Down");
        QCOMPARE(men->cell(1, 5), QString("4.00,00"));
        // Model rows leave out the heading, so grid row 5 is model row 4.
        const auto tip = [](StringGrid* g, int row) {
            return g->model()->index(row - 1, 1).data(Qt::ToolTipRole).toString();
        };
        // 4.00,00 is 240 seconds over 1.5 km, which makes 160 seconds per kilometre, or 2.40,00.
        QVERIFY2(tip(men, 5).startsWith("Темп 2.40,00 /км · "), qPrintable(tip(men, 5)));
        QVERIFY(tip(men, 5).endsWith(" км/ч"));
        // Two separators mean three parts: the pace first, the speed in km/h last and one more
        // between them.
        QCOMPARE(tip(men, 5).count(" · "), 2);
        // Over 1000 m the pace per kilometre is the time itself.
        QCOMPARE(tip(w->StringGrid3, 1).section(' ', 1, 1), w->StringGrid3->cell(1, 1));
        QVERIFY(tip(w->StringGrid2, 11).startsWith("Темп "));  // hurdles run too
        for (const auto& [g, row] :
             {std::pair{men, 13}, std::pair{men, 20}, std::pair{w->StringGrid2, 12}})
            QVERIFY2(tip(g, row).isEmpty(), qPrintable(tip(g, row)));       // marks
        QVERIFY(men->model()->index(4, 0).data(Qt::ToolTipRole).isNull());  // names

        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(men);
        // Accessible row 4 is grid row 5 again; the cell's description must be the same text as
        // its tooltip.
        QCOMPARE(table->tableInterface()->cellAt(4, 1)->text(QAccessible::Description),
                 tip(men, 5));

        // The tooltip the pointer raises.
        const QPoint at = men->cellRect(1, 5).center();
        // The event is sent straight to the viewport, so the test needs neither a resting pointer
        // nor the tooltip delay.
        QHelpEvent help(QEvent::ToolTip, at, men->viewport()->mapToGlobal(at));
        QApplication::sendEvent(men->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), tip(men, 5));
        // The tooltip belongs to the whole application, so it is hidden here and not left showing
        // for the next test.
        QToolTip::hideText();
    }

    void ctrlQCloses()
    {
        // Seen visible first, so that its disappearance can be put down to the key. No text is
        // pending, so closing must raise no message.
        QVERIFY(w->isVisible());
        input.key("ctrl+q");
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(messages->shown, 0);
    }
};

STRIVOLA_TEST_MAIN(DesktopTest)
#include "desktop_test.moc"

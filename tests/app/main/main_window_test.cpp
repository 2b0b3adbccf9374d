/*
 * Drives the main window through synthetic key presses and mouse clicks, then checks what the
 * grids show, where the focus is, which scripted dialogs ran and what the sheet state holds. Each
 * test starts from a newly built and activated window, so the start-up values, such as 10,00 in
 * the first result cell, are the common baseline. Input goes through small helpers, and tests that
 * commit a result usually finish with a check that all three grids agree with the sheet state.
 * Typed text stays only in the cell until a key or a focus change commits it, and much of the
 * suite examines that border between pending, refused and accepted text.
 */
#include "app/main/main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "app/main/cell_painter.h"
#include "app/main/grid_adapter.h"
#include "model/men.h"
#include "model/notation.h"
#include "model/running.h"
#include "model/women.h"
#include "sheet/limits.h"
#include "support/accessibility.h"
#include "support/dialogs.h"
#include "support/qtest_main.h"
#include "support/sheet_check.h"
#include "support/window.h"
#include "widgets/string_grid.h"
#include "widgets/titled_frame.h"

using strivola::app::TForm1;
using strivola::testing::ModalWatchdog;
using strivola::testing::ScriptedDialogs;
using strivola::widgets::StringGrid;
namespace model = strivola::model;

// Qt Test runs the private slots as test functions; init and cleanup are called around each of
// them and around each data row, and a slot ending in _data supplies the rows for its namesake.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Declared before the window because the window is given a raw pointer to it: members are
    // destroyed in reverse order, so the dialogs outlive the window.
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TForm1> w;
    std::unique_ptr<ModalWatchdog> watchdog;

    // The open cell editor is a descendant of its grid and holds the focus itself, so a grid
    // counts as focused in both cases. The result is nullptr when the focus is elsewhere, for
    // example on a button.
    StringGrid* focusedGrid() const
    {
        for (StringGrid* g : {w->StringGrid1, w->StringGrid2, w->StringGrid3}) {
            QWidget* f = QApplication::focusWidget();
            if (f == g || g->isAncestorOf(f))
                return g;
        }
        return nullptr;
    }
    // The focus widget is looked up at each call, so the same call reaches the grid while the cell
    // is closed and the line editor once it is open. Some widget must have the focus.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
    }
    // Keys go where the focus is, as a person's do: the editor once it opens.
    void type(const QString& text)
    {
        // One character per call, with a new focus lookup each time: the first character opens the
        // editor and moves the focus, so a whole string sent to the widget found at the start
        // would miss the editor.
        for (const QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    // Takes the column first, then the row, as cell and cellRect do. The event goes to the
    // viewport because an item view receives its mouse input there and cellRect is in its
    // coordinates.
    void click(StringGrid* g, int col, int row)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(col, row).center());
    }
    void clickButton(QAbstractButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    QColor pixel(StringGrid* g, int col, int row)
    {
        // The whole grid is grabbed, header and frame included, so a cell's position has to be
        // shifted by the origin of the header or the viewport inside the grid. The point is in
        // widget coordinates and the image is read in pixels, so the two agree at a device pixel
        // ratio of 1.
        const QImage img = g->grab().toImage();
        QRect r = g->cellRect(col, row);
        // Cell rectangles are in viewport coordinates; the header sits above it.
        const QPoint origin = row == 0 ? g->horizontalHeader()->mapTo(g, QPoint(0, 0))
                                       : g->viewport()->mapTo(g, QPoint(0, 0));
        // A point inside the cell, clear of its text.
        const QPoint p = origin + QPoint(r.right() - 3, r.top() + 3);
        return img.pixelColor(p);
    }
    // Every result cell shows its record, every row the current levels.
    void expectSheetConsistent(int sourceGrid, int sourceRow)
    {
        namespace t = strivola::testing;
        // The adapters wrap the live grids, so the check reads the texts on the screen and not a
        // second calculation. The separator must be the one init gives the window.
        const strivola::app::GridAdapter men(*w->StringGrid1), women(*w->StringGrid2),
            dist(*w->StringGrid3);
        const t::SheetScreen screen{men, women, dist, w->RadBtnM->isChecked(), ","};
        // Callers pass 1 after an edit in StringGrid1 and 2 after one in StringGrid2, with the row
        // that was edited, which is often no longer the current row.
        const auto source = static_cast<strivola::sheet::Grid>(sourceGrid);
        const std::vector<std::string> problems =
            t::SheetProblems(w->sheetState(), screen, t::LastEdit{source, sourceRow});
        // A failed QVERIFY2 returns from this helper only; the calling test is marked as failed
        // but carries on with its next statement.
        QVERIFY2(problems.empty(), t::JoinProblems(problems).c_str());
    }

private slots:
    void init()
    {
        // Created before the window so that it is already in place while the window is built and
        // shown.
        watchdog = std::make_unique<ModalWatchdog>();
        dialogs = std::make_unique<ScriptedDialogs>();
        // The dialogs must exist by now, since the window takes their address. The comma is the
        // decimal separator that all typed and expected texts below rely on.
        w = std::make_unique<TForm1>(strivola::app::MainWindowSettings{dialogs.get(), ","});
        QVERIFY(strivola::testing::ShowActive(w.get()));
    }
    void cleanup()
    {
        // Read while the watchdog still exists. A count other than zero means that the test met a
        // modal window it had not scripted.
        QCOMPARE(watchdog->caught, 0);
        // The window goes while its dialogs are still alive; those are kept until the next init
        // replaces them.
        w.reset();
        watchdog.reset();
    }

    // Fixes the baseline for the other tests. Column 0 holds names and column 1 results, and row 0
    // is the header, so cell(1, 14) is the result in row 14.
    void startUpState()
    {
        QCOMPARE(w->StringGrid1->cell(1, 1), QString("10,00"));
        QCOMPARE(w->StringGrid1->cell(1, 14), QString("2,366"));
        QCOMPARE(w->StringGrid2->cell(1, 1), QString("10,82"));
        QCOMPARE(w->StringGrid3->cell(0, 1), QString("1000"));
        QCOMPARE(w->StringGrid3->cell(1, 1), QString("2.13,05"));
        QCOMPARE(w->StringGrid1->cell(0, 9), QString("Марафон"));
        QCOMPARE(w->StringGrid2->cell(0, 10), QString("100 м с/б"));
        QCOMPARE(w->StringGrid3->cell(0, 0), QString("Дистанция (м)"));
        QCOMPARE(focusedGrid(), w->StringGrid1);
        QCOMPARE(w->StringGrid1->col(), 1);
        QCOMPARE(w->StringGrid1->row(), 1);
        QCOMPARE(w->sheetState().CurRow, 1);
        QVERIFY(dialogs->errors.empty());
        expectSheetConsistent(1, 1);
    }

    // Given once the window stands on the screen, in all four sizes.
    void theWindowCarriesItsIcon()
    {
        // Polls instead of checking once, because the icon may arrive only after the window has
        // been shown.
        QTRY_VERIFY(!w->windowIcon().isNull());
        QCOMPARE(w->windowIcon().availableSizes(),
                 (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
        // The explicit ratio of 1.0 asks for exactly 16 by 16 pixels. Both images are then
        // converted to one format, so the comparison is about pixels and not about how each is
        // stored.
        const QImage small = w->windowIcon().pixmap(QSize(16, 16), 1.0).toImage();
        QCOMPARE(small.convertToFormat(QImage::Format_ARGB32),
                 QImage(":/pictures/strivola-16.png").convertToFormat(QImage::Format_ARGB32));
    }

    void layoutInPixels()
    {
        QCOMPARE(w->windowTitle(), QString("Strivola"));
        QCOMPARE(w->Panel1->size(), QSize(752, 520));
        // A screen with room for the window has it at its fixed size, unscrolled.
        QCOMPARE(w->centralWidget(), w->Panel1);
        // Equal minimum and maximum sizes are what keep the window from being resized.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        // The menu bar's height depends on style and font, so it is added to the panel's 520 and
        // not written as a number.
        QCOMPARE(w->size(), QSize(752, 520 + w->menuBar()->height()));
        QCOMPARE(w->StringGrid1->geometry(), QRect(8, 25, 233, 488));
        QCOMPARE(w->StringGrid2->geometry(), QRect(256, 25, 233, 396));
        QCOMPARE(w->StringGrid3->geometry(), QRect(512, 25, 233, 396));
        QCOMPARE(w->StaticText1->geometry(), QRect(8, 2, 233, 23));
        QCOMPARE(w->StaticText3->text(), QString("Произвольные дистанции бега"));
        QCOMPARE(w->StaticText3->palette().color(QPalette::Window), QColor(0, 128, 128));
        QCOMPARE(w->StaticText1->palette().color(QPalette::Window), QColor(166, 202, 240));
        QCOMPARE(w->GroupBox1->geometry(), QRect(512, 424, 233, 57));
        QCOMPARE(w->GroupBox1->title(), QString(" Дистанции "));
        QCOMPARE(w->BitBtnAdd->geometry(), QRect(8, 24, 105, 25));
        QCOMPARE(w->BitBtnEdit->geometry(), QRect(120, 24, 105, 25));
        QVERIFY(!w->BitBtnAdd->icon().isNull());
        QVERIFY(!w->BitBtnEdit->icon().isNull());
        // A widget's geometry is relative to its direct parent, so the radio buttons are mapped to
        // the panel to compare them in the same coordinates as the grids.
        QCOMPARE(QRect(w->RadBtnM->mapTo(w->Panel1, QPoint()), w->RadBtnM->size()),
                 QRect(560, 492, 57, 17));
        QCOMPARE(QRect(w->RadBtnW->mapTo(w->Panel1, QPoint()), w->RadBtnW->size()),
                 QRect(640, 492, 53, 17));
        QVERIFY(w->RadBtnM->isChecked());
        QCOMPARE(w->font().pixelSize(), 13);
        QCOMPARE(w->StringGrid1->columnWidth(0), 145);  // 144 and the grid line
        QCOMPARE(w->StringGrid3->columnWidth(1), 88);
        // One header row plus 20 results, and in the next grid one header row plus 16. The four
        // extra rows match the 92 extra pixels of height checked above, 23 for each.
        QCOMPARE(w->StringGrid1->rowCount(), 21);
        QCOMPARE(w->StringGrid2->rowCount(), 17);
        // Five commands straight on the menu bar, no drop-downs.
        const auto actions = w->menuBar()->actions();
        QCOMPARE(actions.size(), 5);
        QCOMPARE(actions[0]->text(), QString("Прогнозы"));
        QCOMPARE(actions[1]->text(), QString("Инструкция"));
        QCOMPARE(actions[2]->text(), QString("О программе"));
        QCOMPARE(actions[3]->text(), QString("Таблица"));
        QCOMPARE(actions[4]->text(), QString("Журнал"));
        for (QAction* a : actions)
            QVERIFY(!a->menu());
        // The men's and women's grids show every row whole, with no scroll bar.
        QVERIFY(!w->StringGrid1->verticalScrollBar()->isVisible());
        QVERIFY(!w->StringGrid2->verticalScrollBar()->isVisible());
    }

    void focusOrder()
    {
        QCOMPARE(QApplication::focusWidget(), w->StringGrid1);
        // The list ends with the first grid again, which proves that the order is a closed ring.
        // RadBtnW is absent because Tab stops only at the checked button of an exclusive group,
        // and that is RadBtnM at start-up.
        const QList<QWidget*> order = {w->StringGrid2, w->StringGrid3, w->BitBtnAdd,
                                       w->BitBtnEdit,  w->RadBtnM,     w->StringGrid1};
        for (QWidget* next : order) {
            key(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void cellColours()
    {
        QCOMPARE(pixel(w->StringGrid1, 0, 0), strivola::app::kHeaderFill);
        QCOMPARE(pixel(w->StringGrid3, 1, 0), strivola::app::kHeaderFill);
        // Cell (1, 1) is the current cell of the focused grid after start-up, hence the focus
        // colour; the cell under it shows the plain white of a result.
        QCOMPARE(pixel(w->StringGrid1, 1, 1), strivola::app::kFocusFill);
        QCOMPARE(pixel(w->StringGrid1, 0, 2), strivola::app::kNameFill);
        QCOMPARE(pixel(w->StringGrid3, 0, 1), strivola::app::kNameFill);
        QCOMPARE(pixel(w->StringGrid1, 1, 2), QColor(Qt::white));
        // The current cell of a grid without the focus looks like its neighbours.
        key(Qt::Key_Tab);
        QCOMPARE(focusedGrid(), w->StringGrid2);
        QCOMPARE(pixel(w->StringGrid1, 1, 1), QColor(Qt::white));
        QCOMPARE(pixel(w->StringGrid2, 1, 1), strivola::app::kFocusFill);
    }

    void typingCommitsOnArrow()
    {
        type("10,5");
        QVERIFY(w->StringGrid1->isEditing());
        QCOMPARE(w->StringGrid1->cell(1, 1), QString("10,5"));  // every keystroke in the cell
        // The grid already shows 10,5 while the sheet still holds 10,00: keystrokes change the
        // cell's text and only a commit changes the state.
        QCOMPARE(w->sheetState().MenRes[1].Text, std::string("10,00"));
        key(Qt::Key_Down);
        // A commit writes the text back in its standard form, so 10,5 returns as 10,50.
        QCOMPARE(w->StringGrid1->cell(1, 1), QString("10,50"));
        QCOMPARE(w->StringGrid1->row(), 2);
        QCOMPARE(w->sheetState().CurRow, 2);
        // The level has to follow from the committed value in row 1, although the current row is 2
        // by now.
        QCOMPARE(w->sheetState().MenLevel, model::MenLevelOf(1, 10.5));
        expectSheetConsistent(1, 1);
    }

    // A commit refills every grid; each tells its view once, one range for
    // the results' column, not once per cell.
    void aCommitTellsEachGridOnce()
    {
        // Typed before the spies are attached, so signals caused by the keystrokes are not counted
        // and only the commit is measured.
        type("10,5");
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (StringGrid* g : {w->StringGrid1, w->StringGrid2, w->StringGrid3})
            spies.push_back(
                std::make_unique<QSignalSpy>(g->model(), &QAbstractItemModel::dataChanged));
        key(Qt::Key_Down);
        QCOMPARE(w->StringGrid1->cell(1, 1), QString("10,50"));
        for (const auto& spy : spies) {
            QCOMPARE(spy->count(), 1);
            // The first two arguments of dataChanged are the top left and bottom right index of
            // the changed range.
            const auto from = (*spy)[0][0].value<QModelIndex>();
            const auto to = (*spy)[0][1].value<QModelIndex>();
            QCOMPARE(from.column(), 1);
            QCOMPARE(to.column(), 1);
            QVERIFY(from.row() <= to.row());
        }
        // The women's results all move with the men's level.
        const QModelIndex women = (*spies[1])[0][0].value<QModelIndex>();
        QCOMPARE(women.row(), 0);
        // Model rows start below the header, so grid row 1 is model row 0. With 17 grid rows the
        // last model row is 17 - 2 = 15, and the range 0 to 15 covers every result.
        QCOMPARE((*spies[1])[0][1].value<QModelIndex>().row(), w->StringGrid2->rowCount() - 2);
    }

    void refusedTextStaysUntilCorrected()
    {
        click(w->StringGrid2, 1, 3);
        QCOMPARE(focusedGrid(), w->StringGrid2);
        type("49,7x");
        // The trailing x makes the text unreadable as a number, so Down reports the error and
        // leaves both the row and the typed text as they were.
        key(Qt::Key_Down);
        QCOMPARE(dialogs->errors.size(), size_t(1));
        QCOMPARE(dialogs->errors[0].first, QString("Ошибка ввода данных"));
        QCOMPARE(dialogs->errors[0].second, QString("Неправильный формат числа!"));
        QCOMPARE(w->StringGrid2->row(), 3);
        QCOMPARE(w->StringGrid2->cell(1, 3), QString("49,7x"));

        // A click in another grid: one more message, the focus stays, nothing selected there.
        const int row3 = w->StringGrid3->row();
        click(w->StringGrid3, 1, 1);
        QCOMPARE(dialogs->errors.size(), size_t(2));
        QCOMPARE(focusedGrid(), w->StringGrid2);
        QCOMPARE(w->StringGrid3->row(), row3);
        QCOMPARE(w->StringGrid3->col(), 0);

        // A press on a button whose focus was refused does nothing either.
        w->StringGrid2->setCurrentCell(1, 3);
        clickButton(w->BitBtnAdd);
        QCOMPARE(dialogs->errors.size(), size_t(3));
        // No input dialog was opened, so the refused focus change also kept the button from
        // acting.
        QVERIFY(dialogs->inputs.empty());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QLineEdit* editor = w->StringGrid2->editor();
        QVERIFY(editor);
        // F2 opens the editor on the refused text, so it is selected to let the new text replace
        // it instead of being added to it.
        editor->selectAll();
        type("49,70");
        key(Qt::Key_Down);
        QCOMPARE(dialogs->errors.size(), size_t(3));
        QCOMPARE(w->StringGrid2->row(), 4);
        QCOMPARE(w->StringGrid2->cell(1, 3), QString("49,70"));
        expectSheetConsistent(2, 3);
    }

    // Esc gives the cell back its last accepted text, whatever was refused
    // in it since and however often the editor was opened on the refusal.
    void escAfterARefusalGivesBackTheAcceptedText_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("Esc") << QList<int>{Qt::Key_Escape};
        // The second Esc finds nothing left to restore and must leave the accepted text alone.
        QTest::newRow("Esc twice") << QList<int>{Qt::Key_Escape, Qt::Key_Escape};
        QTest::newRow("F2 then Esc") << QList<int>{Qt::Key_F2, Qt::Key_Escape};
        QTest::newRow("Esc, F2, Esc") << QList<int>{Qt::Key_Escape, Qt::Key_F2, Qt::Key_Escape};
    }
    void escAfterARefusalGivesBackTheAcceptedText()
    {
        QFETCH(QList<int>, keys);
        StringGrid* g = w->StringGrid1;
        // An accepted text first, so that what comes back is not the start-up text.
        click(g, 1, 2);
        type("20,5");
        key(Qt::Key_Down);
        QCOMPARE(g->cell(1, 2), QString("20,50"));
        // Returns to row 2, where 20,50 is now the last accepted text; the start-up text would be
        // the wrong thing to restore.
        key(Qt::Key_Up);
        QCOMPARE(g->row(), 2);
        type("abc");
        key(Qt::Key_Down);
        QCOMPARE(dialogs->errors.size(), size_t(1));
        QCOMPARE(g->cell(1, 2), QString("abc"));
        // Whatever the sequence, the last key is Esc and the outcome has to be the same: accepted
        // text back, editor closed, focus on the grid.
        for (int k : keys)
            key(static_cast<Qt::Key>(k));
        QCOMPARE(g->cell(1, 2), QString("20,50"));
        QVERIFY(!g->isEditing());
        QCOMPARE(focusedGrid(), g);
        // Nothing is pending: leaving the cell is quiet and changes nothing.
        key(Qt::Key_Down);
        QCOMPARE(dialogs->errors.size(), size_t(1));
        QCOMPARE(g->row(), 3);
        expectSheetConsistent(1, 2);
    }

    // A refused distance time goes back to the row's time as well.
    void escGivesADistanceRowItsTime()
    {
        StringGrid* g = w->StringGrid3;
        click(g, 1, 1);
        const QString time = g->cell(1, 1);
        type("x");
        key(Qt::Key_Return);
        QCOMPARE(dialogs->errors.size(), size_t(1));
        // Reopens the editor on the refused x, and y alters it further. Esc must go back past both
        // to the time that stood there before.
        key(Qt::Key_F2);
        type("y");
        key(Qt::Key_Escape);
        QCOMPARE(g->cell(1, 1), time);
        // Without this, the comparison above would also pass if both texts were empty.
        QVERIFY(!time.isEmpty());
    }

    void aRefusedPressStopsTheDrag()
    {
        // Each refusal is a message; a press and the drag after it are one.
        StringGrid* g = w->StringGrid1;
        click(g, 1, 2);
        type("abc");
        const QPoint from = g->cellRect(1, 5).center();
        // Only a press, with the release sent after the moves, so that the moves in between count
        // as a drag.
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, from);
        QCOMPARE(dialogs->errors.size(), size_t(1));
        for (int row = 6; row <= 9; ++row) {
            const QPoint to = g->cellRect(1, row).center();
            // A move is caused by no button, but the left one is listed as held; that state is
            // what marks it as part of a drag.
            QMouseEvent move(QEvent::MouseMove, to, g->viewport()->mapToGlobal(to), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(g->viewport(), &move);
        }
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, g->cellRect(1, 9).center());
        // Still one message after the press, four moves over rows 6 to 9 and the release. The
        // current row also stays at 2.
        QCOMPARE(dialogs->errors.size(), size_t(1));
        QCOMPARE(g->row(), 2);
        QCOMPARE(g->cell(1, 2), QString("abc"));
    }

    void aRefusedClickIsOneMessage()
    {
        // A press gets no focus while a bad text waits in another grid, and
        // its release must not reach the cell either, even when the view
        // still waits to select on a release (after a double click below
        // the last row).
        StringGrid* g = w->StringGrid1;
        // 20 pixels under row 20, the last one, so the double click hits no cell.
        const QPoint below(g->cellRect(1, 20).center().x(), g->cellRect(1, 20).bottom() + 20);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, below);
        click(w->StringGrid2, 1, 3);
        type("abc");
        click(w->StringGrid1, 1, 5);
        QCOMPARE(dialogs->errors.size(), size_t(1));
        QCOMPARE(focusedGrid(), w->StringGrid2);
        QVERIFY(!w->StringGrid1->isEditing());
        QCOMPARE(w->StringGrid2->cell(1, 3), QString("abc"));
    }

    // Names cannot be entered. A click on one does not leave the current cell, so the pending 10,3
    // is neither committed nor reported and the sheet keeps 10,00.
    void columnZeroIsRefused()
    {
        type("10,3");
        click(w->StringGrid1, 0, 5);
        QCOMPARE(w->StringGrid1->row(), 1);
        QCOMPARE(w->StringGrid1->col(), 1);
        QCOMPARE(w->sheetState().MenRes[1].Text, std::string("10,00"));
        QVERIFY(dialogs->errors.empty());
    }

    void firstEntryIntoTheWomensGrid()
    {
        type("10,1");
        key(Qt::Key_Tab);
        QCOMPARE(focusedGrid(), w->StringGrid2);
        QCOMPARE(w->StringGrid2->col(), 1);
        QCOMPARE(w->StringGrid2->row(), 1);
        QCOMPARE(w->sheetState().CurGrid, strivola::sheet::Grid::Women);
        QCOMPARE(w->StringGrid1->cell(1, 1), QString("10,10"));
        // Tab committed 10,1 in the first grid before the focus moved, so the edit to check
        // against is still row 1 there; the women's cell was entered but not changed.
        expectSheetConsistent(1, 1);
    }

    // Return does different things by state. On a closed cell it moves down and opens the editor;
    // on an open one it commits, moves down and closes it.
    void enterKeyMovesAndToggles()
    {
        click(w->StringGrid1, 1, 7);
        key(Qt::Key_Return);  // opens the editor, one row down
        QCOMPARE(w->StringGrid1->row(), 8);
        QVERIFY(w->StringGrid1->isEditing());
        // Leaves the open but untouched editor in row 8 without an error, back to row 7.
        key(Qt::Key_Up);
        QCOMPARE(w->StringGrid1->row(), 7);
        type("13.30,00");
        key(Qt::Key_Return);
        QCOMPARE(w->StringGrid1->row(), 8);
        QVERIFY(!w->StringGrid1->isEditing());
        QCOMPARE(w->StringGrid1->cell(1, 7), QString("13.30,00"));
        expectSheetConsistent(1, 7);

        // Row 20 is the last, so Return has no row to move to: it commits 90 as 90,00 and stays
        // there.
        click(w->StringGrid1, 1, 20);
        type("90");
        key(Qt::Key_Return);
        QCOMPARE(w->StringGrid1->row(), 20);
        QCOMPARE(w->StringGrid1->cell(1, 20), QString("90,00"));
        expectSheetConsistent(1, 20);
    }

    // A key that moves to another row leaves the cell and takes the result; one
    // with no row to go to, or one that moves within the text, keeps it open.
    void keysLeaveTheCellOnlyForAnotherRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("rowAfter");  // 0: the cell stays open on its row
        // The text in its standard form after the commit; left empty in the rows where the cell
        // stays open and nothing is taken.
        QTest::addColumn<QString>("taken");
        QTest::newRow("Up on the first row") << 1 << "10,5" << int(Qt::Key_Up) << 0 << "";
        QTest::newRow("PageUp on the first row") << 1 << "10,5" << int(Qt::Key_PageUp) << 0 << "";
        QTest::newRow("Down from the first row")
            << 1 << "10,5" << int(Qt::Key_Down) << 2 << "10,50";
        QTest::newRow("PageDown from the first row")
            << 1 << "10,5" << int(Qt::Key_PageDown) << 20 << "10,50";
        QTest::newRow("Down on the last row") << 20 << "80" << int(Qt::Key_Down) << 0 << "";
        QTest::newRow("PageDown on the last row") << 20 << "80" << int(Qt::Key_PageDown) << 0 << "";
        QTest::newRow("Up from the last row") << 20 << "80" << int(Qt::Key_Up) << 19 << "80,00";
        QTest::newRow("PageUp from the last row")
            << 20 << "80" << int(Qt::Key_PageUp) << 1 << "80,00";
        QTest::newRow("Up from the middle") << 2 << "20,5" << int(Qt::Key_Up) << 1 << "20,50";
        // These keys act on the text cursor inside the editor, so from row 2 they neither commit
        // nor change the row.
        for (const auto& [name, k] :
             {std::pair{"Left", Qt::Key_Left}, std::pair{"Right", Qt::Key_Right},
              std::pair{"Home", Qt::Key_Home}, std::pair{"End", Qt::Key_End}})
            QTest::newRow(name) << 2 << "20,5" << int(k) << 0 << "";
    }
    void keysLeaveTheCellOnlyForAnotherRow()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, rowAfter);
        QFETCH(QString, taken);
        StringGrid* g = w->StringGrid1;
        click(g, 1, row);
        // Read before typing, so that Esc in the first branch can be checked against the text the
        // cell had at the outset.
        const QString before = g->cell(1, row);
        type(typed);
        // The fetched variable key hides the helper of the same name, hence the explicit this.
        this->key(static_cast<Qt::Key>(key));
        QVERIFY(dialogs->errors.empty());
        if (rowAfter == 0) {
            QVERIFY(g->isEditing());
            QCOMPARE(g->row(), row);
            QCOMPARE(g->cell(1, row), typed);
            this->key(Qt::Key_Escape);
            QCOMPARE(g->cell(1, row), before);
        } else {
            QVERIFY(!g->isEditing());
            QCOMPARE(g->row(), rowAfter);
            QCOMPARE(g->cell(1, row), taken);
            expectSheetConsistent(1, row);
        }
    }

    void outOfRangeIsRefusedWhole()
    {
        // The men's results from before the edit, to prove below that the refused commit reached
        // none of the other rows.
        const auto men = w->sheetState().MenRes;
        // 15,70 is a well-formed number, so the format check passes. It is refused because the
        // women's marathon derived from it falls outside the range of the calculation, and then
        // nothing is taken over at all.
        type("15,70");
        key(Qt::Key_Down);
        QCOMPARE(dialogs->errors.size(), size_t(1));
        QCOMPARE(dialogs->errors[0].first, QString("Ошибка ввода данных"));
        QCOMPARE(dialogs->errors[0].second,
                 QString("Результат вне области расчёта: Марафон (жен.)"));
        QCOMPARE(w->StringGrid1->row(), 1);
        QCOMPARE(w->StringGrid1->cell(1, 1), QString("15,70"));
        for (int i = 2; i <= 20; ++i)
            QCOMPARE(w->StringGrid1->cell(1, i).toStdString(), men[i].Text);
        // Leaving by Tab is refused too: the focus comes back.
        key(Qt::Key_Tab);
        QCOMPARE(focusedGrid(), w->StringGrid1);
        QCOMPARE(dialogs->errors.size(), size_t(2));
    }

    void distanceButtons()
    {
        // The answer has to be queued before the click, because the input dialog is asked while
        // the click is being handled.
        dialogs->answers = {"1500"};
        clickButton(w->BitBtnAdd);
        QCOMPARE(dialogs->inputs.back().first, QString("Добавить строку"));
        QCOMPARE(dialogs->inputs.back().second, QString("Введите дистанцию (м)"));
        QCOMPARE(w->StringGrid3->rowCount(), 3);
        QCOMPARE(w->StringGrid3->cell(0, 2), QString("1500"));
        // The added distance must give the same time as row 5 of the men's grid, as RadBtnM is
        // checked.
        QCOMPARE(w->StringGrid3->cell(1, 2), w->StringGrid1->cell(1, 5));
        QCOMPARE(focusedGrid(), w->StringGrid3);

        // Just under the lower limit of 200, so it is read as a number and refused for its range.
        // The 15.5 after it is refused for its format, as the separator here is a comma.
        dialogs->answers = {"199,9"};
        clickButton(w->BitBtnAdd);
        QCOMPARE(dialogs->errors.back(),
                 std::make_pair(QString("Добавить строку"),
                                QString("Число должно быть от 200 до 100000")));
        dialogs->answers = {"15.5"};
        clickButton(w->BitBtnAdd);
        QCOMPARE(dialogs->errors.back().second, QString("Неправильный формат числа"));
        QCOMPARE(w->StringGrid3->rowCount(), 3);

        // Edit works on the current row, so row 1 is chosen first; its distance, 1000, is then
        // offered as the default.
        click(w->StringGrid3, 1, 1);
        dialogs->answers = {"3000"};
        clickButton(w->BitBtnEdit);
        QCOMPARE(dialogs->defaults.back(), QString("1000"));
        // The new distance stays in row 1, although 3000 now stands above 1500: the rows are not
        // sorted.
        QCOMPARE(w->StringGrid3->cell(0, 1), QString("3000"));
        QCOMPARE(w->StringGrid3->cell(1, 1), w->StringGrid1->cell(1, 6));

        // Sixteen distances fit; the seventeenth brings the scroll bar.
        for (int i = 0; i < 14; ++i) {
            // Adds 4000 to 5300 in steps of 100. With the two distances already there that makes
            // 16, and 17 rows with the header.
            dialogs->answers = {QString::number(4000 + 100 * i)};
            clickButton(w->BitBtnAdd);
        }
        QCOMPARE(w->StringGrid3->rowCount(), 17);
        QVERIFY(!w->StringGrid3->verticalScrollBar()->isVisible());
        dialogs->answers = {"42195"};
        clickButton(w->BitBtnAdd);
        // Seventeen distances no longer fit in 16 places, and the list has grown to 32.
        QCOMPARE(w->sheetState().RunResList->Capacity, 32);
        QTRY_VERIFY(w->StringGrid3->verticalScrollBar()->isVisible());
        // 42195 m must match the marathon in row 9 of the men's grid.
        QCOMPARE(w->StringGrid3->cell(1, 17), w->StringGrid1->cell(1, 9));
        expectSheetConsistent(1, 1);
    }

    // What a screen reader is told of an Add does not grow with the rows
    // the grid holds.
    void anAddIsToldAlikeWithFewAndManyRows()
    {
        if (!strivola::testing::AccessibilityActive())
            QSKIP("accessibility is active only on a real X server with a screen reader's bus");
        const auto add = [this](const QString& metres) {
            dialogs->answers = {metres};
            // Clicks the button directly and not through a mouse event, which keeps 20000
            // additions independent of focus and pointer handling.
            w->BitBtnAdd->click();
        };
        const auto toldOfAnAdd = [&] {
            // Exists for one addition only, so its count holds nothing from the thousands made in
            // between.
            strivola::testing::AccessibleEvents events;
            add("1500");
            return events.tableChanges(w->StringGrid3);
        };
        const long few = toldOfAnAdd();
        // The distances run from 200 to 20199, all within the accepted 200 to 100000. 1500 occurs
        // among them and is added again afterwards, so repeated distances are accepted too.
        for (int i = 0; i < 20000; ++i)
            add(QString::number(200 + i));
        const long many = toldOfAnAdd();
        // Two counts of zero would be equal as well, so at least one event is required.
        QVERIFY(few > 0);
        QCOMPARE(many, few);
        QVERIFY(dialogs->errors.empty());
    }

    void radioButtonsSwitchTheDistanceLevel()
    {
        const QString menTime = w->StringGrid3->cell(1, 1);
        const QString women1 = w->StringGrid2->cell(1, 1);
        clickButton(w->RadBtnW);
        QVERIFY(w->RadBtnW->isChecked());
        // The expected text is calculated from the women's level in the sheet, while the women's
        // own results must not move.
        QCOMPARE(w->StringGrid3->cell(1, 1).toStdString(),
                 model::FormatTimeRes(model::TimeForLevel(10, w->sheetState().WomenLevel)));
        QCOMPARE(w->StringGrid2->cell(1, 1), women1);
        clickButton(w->RadBtnM);
        // Switching back gives exactly the earlier text, so changing the level shown does not
        // alter the stored levels.
        QCOMPARE(w->StringGrid3->cell(1, 1), menTime);
    }

    void copyTheWholeGrid()
    {
        key(Qt::Key_C, Qt::ControlModifier);
        // The copy holds one line per row with a tab between the columns. The header comes first,
        // so the index of a line is the row number in the grid.
        const QStringList lines = QApplication::clipboard()->text().split('\n');
        QCOMPARE(lines[0], QString("Вид\tРезультат"));
        QCOMPARE(lines[1], QString("100 м\t10,00"));
        QCOMPARE(lines[20], QString("Копье\t96,44"));
        // With the editor open, Ctrl+C copies the editor's selection.
        type("12,34");
        QLineEdit* editor = w->StringGrid1->editor();
        QVERIFY(editor);
        // Selects the first two characters of 12,34, so 12 and not the grid must end up on the
        // clipboard.
        editor->setSelection(0, 2);
        key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("12"));
    }

    void aMegabytePasteIsRefused()
    {
        // 1048576 sevens and an x: no number at any length, so the refusal does not depend on how
        // much of it the editor keeps.
        QApplication::clipboard()->setText(QString(1 << 20, QChar('7')) + "x");
        key(Qt::Key_F2);
        QLineEdit* editor = w->StringGrid1->editor();
        QVERIFY(editor);
        editor->selectAll();
        key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(w->StringGrid1->cell(1, 1).size() > 1000);  // the editor keeps what it can hold
        key(Qt::Key_Down);
        QCOMPARE(dialogs->errors.size(), size_t(1));
        QCOMPARE(dialogs->errors[0].second, QString("Неправильный формат числа!"));
        QCOMPARE(w->StringGrid1->row(), 1);
        QCOMPARE(w->sheetState().MenRes[1].Text, std::string("10,00"));
    }

    void aMebibyteOfTextIsTheLongestACellCommits()
    {
        // Leading zeros keep the text a result at any length; only the
        // limit refuses it, so the editor must carry the paste whole.
        for (const int extra : {0, 1}) {
            const int length = int(strivola::sheet::kMaxCellText) + extra;
            // 10,00 takes five characters, so length - 5 zeros in front make the text exactly as
            // long as intended: the limit itself in the first pass, one more in the second.
            QApplication::clipboard()->setText(QString(length - 5, QChar('0')) + "10,00");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            QLineEdit* editor = w->StringGrid1->editor();
            QVERIFY(editor);
            editor->selectAll();
            key(Qt::Key_V, Qt::ControlModifier);
            // Asks for the current row because the first pass moves on to row 2, where the second
            // pass pastes. The size shows that the editor cut nothing off.
            QCOMPARE(w->StringGrid1->cell(1, w->StringGrid1->row()).size(), length);
            key(Qt::Key_Down);
        }
        QCOMPARE(dialogs->errors.size(), size_t(1));
        QCOMPARE(dialogs->errors[0].second, QString("Неправильный формат числа!"));
        // The first went in as 10,00 in the 100 m and the user moved on; the
        // second holds the user on the 200 m it was pasted into.
        QCOMPARE(w->StringGrid1->cell(1, 1), QString("10,00"));
        QCOMPARE(w->StringGrid1->row(), 2);
        QCOMPARE(w->StringGrid1->cell(1, 2).size(), int(strivola::sheet::kMaxCellText) + 1);
        // The sheet still holds the earlier result of row 2; the overlong text exists only in the
        // cell.
        QCOMPARE(w->sheetState().MenRes[2].Text, std::string("19,92"));
    }

    void reactivationChangesNothing()
    {
        type("10,2");
        // A second window takes the activation away and gives it back. Losing the focus this way
        // must not commit the pending 10,2, unlike moving to another widget of the same window.
        QWidget other;
        other.show();
        QVERIFY(strivola::testing::Activate(&other));
        other.close();
        QVERIFY(strivola::testing::Activate(w.get()));
        QCOMPARE(w->sheetState().MenRes[1].Text, std::string("10,00"));
        QCOMPARE(w->StringGrid1->cell(1, 1), QString("10,2"));
        QVERIFY(dialogs->errors.empty());
    }

    // The first picture already holds the start-up sheet, and nothing the
    // first picture does not show is made before it.
    void theFirstPictureHoldsTheSheetAlone()
    {
        // Records the window's state at the first paint event. A filter sees the event before the
        // viewport handles it, and returning false lets the painting go on as usual.
        struct FirstPaint : QObject {
            TForm1* window = nullptr;
            bool seen = false;
            QString result;
            bool forecastMade = false;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint && !seen) {
                    seen = true;
                    result = window->StringGrid1->cell(1, 1);
                    forecastMade = window->PrognFrm || window->YearFrm;
                }
                return false;
            }
        };
        // A second window is needed because the one from init has already been painted.
        TForm1 other(strivola::app::MainWindowSettings{dialogs.get(), ","});
        FirstPaint first;
        first.window = &other;
        // Installed before the window is shown, or the first paint would be missed, and on the
        // viewport, since that is where a scrolling view gets its paint events.
        other.StringGrid1->viewport()->installEventFilter(&first);
        QVERIFY(strivola::testing::ShowActive(&other));
        QVERIFY(first.seen);
        QCOMPARE(first.result, QString("10,00"));
        QVERIFY(!first.forecastMade);
        // Both forms exist once the window is active, so they were made between the first paint
        // and this point.
        QVERIFY(other.PrognFrm && other.YearFrm);
    }

    // Closing with an unreadable text in the cell neither commits nor reports it. The state can
    // still be read afterwards, but its list of distances is gone.
    void closingIsQuiet()
    {
        type("abc");
        w->close();
        QVERIFY(dialogs->errors.empty());
        QVERIFY(!w->sheetState().RunResList);
    }
};

// The class uses Q_OBJECT inside a source file, so the generated moc code has to be included here,
// after the class definition.
STRIVOLA_WINDOW_TEST_MAIN(MainWindowTest)

#include "main_window_test.moc"

/*
 * Drives a two-column text grid by keys, mouse, program calls and, where there is one, the
 * accessibility interface, and checks its cells, callbacks and model signals. Each test gets a new
 * window with two watched grids between two line edits, so that the focus has places to come from
 * and go to. Grid calls name the column first and count the header as row 0; the model leaves the
 * header out, so grid row r is model row r - 1. Keys go to whatever widget has the focus, so a
 * test must settle the focus before it types.
 */
#include "widgets/string_grid.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "support/accessibility.h"
#include "support/qtest_main.h"
#include "support/window.h"
#include "widgets/focus_watcher.h"

using strivola::testing::AccessibleEvents;
using strivola::widgets::FocusWatcher;
using strivola::widgets::gdFixed;
using strivola::widgets::gdFocused;
using strivola::widgets::gdSelected;
using strivola::widgets::StringGrid;

// Two grids between two line edits, watched as a window watches its grids.
class GridWindow : public QWidget {
public:
    GridWindow()
    {
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(first),
                           static_cast<QWidget*>(second), static_cast<QWidget*>(after)})
            layout->addWidget(w);
        for (StringGrid* g : {first, second}) {
            // The header and five rows, 1 to 5. The loop below names column 0 of each and leaves
            // column 1 empty, which the tests on typing and copying count on.
            g->setRowCount(6);
            g->setColWidth(0, 80);
            g->setColWidth(1, 80);
            g->setMinimumHeight(160);
            for (int r = 1; r < 6; ++r)
                g->setCell(0, r, QString("name %1").arg(r));
            watcher->watch(g);
        }
        resize(240, 460);
    }

    // The members are created in this order, before the constructor's body runs, and Qt's default
    // tab order follows creation. Tab from the first grid therefore reaches the second, which a
    // test below relies on; reordering these lines would change that.
    QLineEdit* before = new QLineEdit(this);
    StringGrid* first = new StringGrid(this);
    StringGrid* second = new StringGrid(this);
    QLineEdit* after = new QLineEdit(this);
    FocusWatcher* watcher = new FocusWatcher(this);
};

class StringGridTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GridWindow> w;
    // One log for both grids, so that the order of calls between them can be checked and not just
    // their number.
    QStringList events;

    // Replaces both focus callbacks of the grid with ones that write to the log. A test that sets
    // its own onExit afterwards has to log for itself.
    void watchEvents(StringGrid* g, const QString& name)
    {
        g->onEnter = [this, name] { events << "enter " + name; };
        g->onExit = [this, name] { events << "exit " + name; };
    }
    // The focused widget is looked up again for each character, because the first one opens the
    // editor and moves the focus there: of "12", the grid gets the 1 and the editor the 2.
    static void type(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
    }
    // The view takes its mouse input through the viewport, and the centre of the cell keeps the
    // press clear of the borders. The cell has to be visible.
    static void click(StringGrid* g, int col, int row)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(col, row).center());
    }
    // These are model indexes, one row less than the grid's own count.
    static QModelIndexList selected(StringGrid* g)
    {
        return g->selectionModel()->selectedIndexes();
    }

private slots:
    void init()
    {
        events.clear();
        w = std::make_unique<GridWindow>();
        // Without an active window no widget has the keyboard focus, and the key helpers would
        // have nothing to send to.
        QVERIFY(strivola::testing::ShowActive(w.get()));
        w->first->setFocus();
        QTRY_VERIFY(w->first->hasFocus());
    }
    void cleanup() { w.reset(); }

    // The grid's own bounds, whatever its callers check first: a cell outside the rows or
    // the two columns leaves the current cell where it is, the first and last inside move it.
    void setCurrentCellStaysWithinTheGrid()
    {
        StringGrid* g = w->first;
        const int last = g->rowCount() - 1;
        // The start lies away from both ends, so a grid that clamped a wrong row instead of
        // refusing it would be caught: row 0 clamped to 1 would no longer read 3.
        g->setCurrentCell(1, 3);
        for (const auto& [col, row] : std::vector<std::pair<int, int>>{
                 {1, 0}, {1, last + 1}, {2, 3}, {-1, 3}, {1, -1}, {2, last + 1}}) {
            g->setCurrentCell(col, row);
            QCOMPARE(g->col(), 1);
            QCOMPARE(g->row(), 3);
        }
        g->setCurrentCell(1, last);
        QCOMPARE(g->row(), last);
        g->setCurrentCell(1, 1);
        QCOMPARE(g->row(), 1);
        // The name column can hold the current cell too, not just the column that is typed into.
        g->setCurrentCell(0, 2);
        QCOMPARE(g->col(), 0);
        QCOMPARE(g->row(), 2);
    }

    // The model's header answers for its columns only, though the view asks for no other.
    void headerDataStaysWithinTheColumns()
    {
        StringGrid* g = w->first;
        // The texts of grid row 0 are what the model gives as its horizontal header.
        g->setCell(0, 0, "name");
        g->setCell(1, 0, "result");
        const QAbstractItemModel* m = g->model();
        QCOMPARE(m->columnCount(), 2);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString("name"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QString("result"));
        // With two columns, 2 is the first one outside. The vertical header and the edit role get
        // no answer either, even for a column that exists.
        QVERIFY(!m->headerData(2, Qt::Horizontal).isValid());
        QVERIFY(!m->headerData(-1, Qt::Horizontal).isValid());
        QVERIFY(!m->headerData(0, Qt::Vertical).isValid());
        QVERIFY(!m->headerData(1, Qt::Horizontal, Qt::EditRole).isValid());
    }

    void everyKeystrokeReachesTheCell()
    {
        StringGrid* g = w->first;
        g->setCurrentCell(1, 2);
        QString typed;
        // After each character the cell must already hold the text so far, "1", "12" and then
        // "12,", while the editor is still open; it does not wait for the editor to close.
        for (const QChar c : QString("12,5")) {
            type(QString(c));
            typed += c;
            QVERIFY(g->isEditing());
            QCOMPARE(g->cell(1, 2), typed);
        }
        // Escape gives the cell back what it held when the editing began.
        key(Qt::Key_Escape);
        QVERIFY(!g->isEditing());
        QCOMPARE(g->cell(1, 2), QString());
    }

    void enterTogglesTheEditor()
    {
        StringGrid* g = w->first;
        std::vector<char> keys;
        // The callback is told of the keys whether the grid or its editor has the focus, which is
        // why the 7 typed into the editor is expected in the list as well.
        g->onKeyPress = [&keys](char k) { keys.push_back(k); };
        g->setCurrentCell(1, 1);
        // Return and the keypad's Enter are two different keys in Qt. The first opens the editor
        // here and the second closes it, keeping what was typed.
        key(Qt::Key_Return);
        QVERIFY(g->isEditing());
        QVERIFY(g->editor() != nullptr);
        QCOMPARE(QApplication::focusWidget(), g->editor());
        type("7");
        key(Qt::Key_Enter);
        QVERIFY(!g->isEditing());
        QCOMPARE(g->editor(), nullptr);
        QCOMPARE(g->cell(1, 1), QString("7"));
        QVERIFY(g->hasFocus());
        // Both Enters reach the owner as a carriage return, the typed key
        // as itself.
        QCOMPARE(keys, (std::vector<char>{'\r', '7', '\r'}));
    }

    void refusedMoveMovesAndSelectsNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("arrow key") << "key";
        QTest::newRow("click") << "click";
        QTest::newRow("program") << "program";
        QTest::newRow("select call") << "select";
    }
    void refusedMoveMovesAndSelectsNothing()
    {
        QFETCH(QString, how);
        StringGrid* g = w->first;
        // This move is made before the callback is set, so it is neither refused nor counted.
        g->setCurrentCell(1, 2);
        std::vector<std::pair<int, int>> asked;
        // The callback answers through its last argument; false keeps the grid where it is.
        g->onSelectCell = [&asked](int col, int row, bool& can) {
            asked.emplace_back(col, row);
            can = false;
        };
        if (how == "key")
            key(Qt::Key_Down);
        else if (how == "click")
            click(g, 1, 4);
        else if (how == "program")
            g->setCurrentCell(1, 4);
        else
            g->selectionModel()->select(g->model()->index(3, 1), QItemSelectionModel::Select);
        // Down goes one row from row 2 to row 3. The other ways name row 4, the last of them as
        // model row 3.
        const std::pair<int, int> target = how == "key" ? std::pair{1, 3} : std::pair{1, 4};
        // One attempt has to ask exactly once, although a move changes both the current cell and
        // the selection.
        QCOMPARE(asked, (std::vector<std::pair<int, int>>{target}));
        QCOMPARE(g->col(), 1);
        QCOMPARE(g->row(), 2);
        // Model row 1 is grid row 2, where the cell stood before the attempt.
        QCOMPARE(selected(g), QModelIndexList{g->model()->index(1, 1)});
    }

    void allowedMoveSelectsOnlyTheNewCell()
    {
        StringGrid* g = w->first;
        g->setCurrentCell(1, 2);
        int asked = 0;
        // The answer is left untouched here and the move still goes through, so a move is allowed
        // unless the callback says otherwise.
        g->onSelectCell = [&asked](int, int, bool&) { ++asked; };
        click(g, 1, 4);
        QCOMPARE(asked, 1);
        QCOMPARE(g->row(), 4);
        QCOMPARE(selected(g), QModelIndexList{g->model()->index(3, 1)});
        // A press on the current cell is no move and asks nothing.
        click(g, 1, 4);
        QCOMPARE(asked, 1);
    }

    void exitComesBeforeEnter()
    {
        watchEvents(w->first, "first");
        watchEvents(w->second, "second");
        w->second->setFocus();
        QTRY_VERIFY(w->second->hasFocus());
        w->after->setFocus();
        QTRY_VERIFY(w->after->hasFocus());
        // The line edit is not watched, so the last move logs an exit and no enter after it.
        QCOMPARE(events, (QStringList{"exit first", "enter second", "exit second"}));
    }

    // A screen reader that has read every cell of a long grid: the rows
    // added after that do not walk those cells (the toolkit's accessible
    // table renumbers every cell it keeps at each insertion, so each row
    // would cost as much as all the cells read so far); it lets them go, and
    // the cells read again tell the truth. A refill of every row is one
    // change per column, not one per row.
    void aScreenReaderHearsLargeChangesAsOne()
    {
        if (!strivola::testing::AccessibilityActive())
            QSKIP("accessibility is active only on a real X server with a screen reader's bus");
        using Change = QAccessibleTableModelChangeEvent;
        StringGrid* g = w->first;
        constexpr int kRows = 3000;
        // The row count includes the header, so 3000 rows of data need 3001.
        g->setRowCount(kRows + 1);
        g->beginUpdate();
        for (int r = 1; r <= kRows; ++r)
            g->setCell(0, r, QString("name %1").arg(r));
        g->endUpdate();
        QAccessibleTableInterface* table =
            QAccessible::queryAccessibleInterface(g)->tableInterface();
        QVERIFY(table);
        std::vector<QAccessible::Id> read;
        // Asking for a cell makes an accessible object that the table keeps. The loop leaves 6000
        // of them, two a row, and their ids are noted to see later whether they are gone.
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < 2; ++c) {
                QAccessibleInterface* cell = table->cellAt(r, c);
                QVERIFY(cell);
                QCOMPARE(cell->text(QAccessible::Name), g->cell(c, r + 1));
                read.push_back(QAccessible::uniqueId(cell));
            }
        }

        // Made after the reading, so that it counts just the changes that follow. It hides the
        // string list of the same name in the class.
        AccessibleEvents events;
        g->setRowCount(kRows + 2);
        g->setCell(0, kRows + 1, "added");
        // An id that no longer leads to an object shows that the cell was let go.
        for (QAccessible::Id id : read)
            QVERIFY(QAccessible::accessibleInterface(id) == nullptr);
        // Adding a row is told as one reset, which drops the cells that were read, and one
        // insertion, which gives the new row.
        QCOMPARE(events.tableChanges(g, Change::ModelReset), 1);
        QCOMPARE(events.tableChanges(g, Change::RowsInserted), 1);
        QCOMPARE(table->rowCount(), kRows + 1);
        QCOMPARE(table->cellAt(kRows, 0)->text(QAccessible::Name), QString("added"));
        QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QString("name 1"));
        QCOMPARE(table->cellAt(kRows - 1, 0)->text(QAccessible::Name),
                 QString("name %1").arg(kRows));

        // Removing rows lets the cells go as well; a count that stays is no change.
        table->cellAt(5, 1);
        events.clear();
        g->setRowCount(kRows + 2);
        QCOMPARE(events.tableChanges(g, Change::ModelReset), 0);
        // Eleven rows with the header leave ten of data, the last of them at index 9.
        g->setRowCount(11);
        QCOMPARE(events.tableChanges(g, Change::ModelReset), 1);
        QCOMPARE(events.tableChanges(g, Change::RowsRemoved), 1);
        QCOMPARE(table->rowCount(), 10);
        QCOMPARE(table->cellAt(9, 0)->text(QAccessible::Name), QString("name 10"));

        g->setRowCount(kRows + 1);
        events.clear();
        g->beginUpdate();
        // Every cell of both columns gets a new text, so each column has one unbroken range from
        // the first row to the last.
        for (int r = 1; r <= kRows; ++r) {
            g->setCell(0, r, QString::number(r));
            g->setCell(1, r, QString::number(-r));
        }
        g->endUpdate();
        QCOMPARE(events.tableChanges(g, Change::DataChanged), 2);
        // The total over all kinds equals the data changes, so the refill sent no reset or other
        // event besides them.
        QCOMPARE(events.tableChanges(g), 2);
        QCOMPARE(table->cellAt(kRows - 1, 1)->text(QAccessible::Name), QString::number(-kRows));
    }

    void theEditorCountsAsTheGrid()
    {
        watchEvents(w->first, "first");
        w->first->setCurrentCell(1, 1);
        type("5");
        QVERIFY(w->first->isEditing());
        QCOMPARE(QApplication::focusWidget(), w->first->editor());
        key(Qt::Key_Escape);
        // Opening the editor and closing it moves the focus between the grid and its own child,
        // which must count neither as leaving the grid nor as entering it.
        QVERIFY(w->first->hasFocus());
        QCOMPARE(events, QStringList{});
        // Tab from the editor leaves the grid for the next control.
        type("5");
        key(Qt::Key_Tab);
        QTRY_VERIFY(w->second->hasFocus());
        QCOMPARE(events, QStringList{"exit first"});
        // Leaving by Tab keeps the typed text, where Escape would have taken it back.
        QCOMPARE(w->first->cell(1, 1), QString("5"));
    }

    void exitThatKeepsTheFocusEntersNothing()
    {
        watchEvents(w->second, "second");
        // The exit callback takes the focus back while the move is still under way, so the second
        // grid must not be told that it was entered.
        w->first->onExit = [this] {
            events << "exit first";
            w->first->setFocus();
        };
        w->second->setFocus();
        QTRY_VERIFY(w->first->hasFocus());
        // That something does not happen cannot be waited for, so late events get a short time to
        // arrive before the checks.
        QTest::qWait(50);
        QVERIFY(w->first->hasFocus());
        QCOMPARE(events, QStringList{"exit first"});
        // Later moves are read afresh: the first grid is still the one left.
        w->first->onExit = [this] { events << "exit first"; };
        w->after->setFocus();
        QTRY_VERIFY(w->after->hasFocus());
        // One exit comes from the move that was taken back and one from the real one.
        QCOMPARE(events, (QStringList{"exit first", "exit first"}));
    }

    void toText_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("cells");  // by row, two a row
        QTest::addColumn<QString>("text");
        QTest::newRow("header only") << 1 << QStringList{"A", "B"} << "A\tB\n";
        // Three rows of two cells: each row has exactly one tab, even with both cells empty, so
        // the columns stay aligned when the text is pasted.
        QTest::newRow("empty cells keep their tabs")
            << 3 << QStringList{"", "", "x", "", "", "y"} << "\t\nx\t\n\ty\n";
        QTest::newRow("every row ends its line")
            << 2 << QStringList{"Вид", "Результат", "100 м", "10,00"}
            << "Вид\tРезультат\n100 м\t10,00\n";
    }
    void toText()
    {
        QFETCH(int, rows);
        QFETCH(QStringList, cells);
        QFETCH(QString, text);
        StringGrid g;
        g.setRowCount(rows);
        // The flat list holds two cells a row, so row 1 takes items 2 and 3. The grid is never
        // shown, as its text does not depend on that.
        for (int r = 0; r < rows; ++r) {
            g.setCell(0, r, cells[2 * r]);
            g.setCell(1, r, cells[2 * r + 1]);
        }
        QCOMPARE(g.toText(), text);
    }

    void ctrlCCopiesTheCommittedGrid()
    {
        StringGrid* g = w->first;
        bool allow = true;
        int commits = 0;
        // The commit is asked before the copy, and its answer decides whether anything reaches the
        // clipboard. The counter shows that each Ctrl+C asks once.
        g->onCommit = [&] {
            ++commits;
            return allow;
        };
        g->setCurrentCell(1, 1);
        QApplication::clipboard()->setText("before");
        key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), g->toText());
        QCOMPARE(commits, 1);
        // From the editor, with no text selected in it, as from the grid.
        type("9");
        QApplication::clipboard()->setText("before");
        // The editor is open and has the focus now, yet the whole grid is copied, with the 9 just
        // typed beside the name of row 1.
        key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(commits, 2);
        QVERIFY(QApplication::clipboard()->text().contains("name 1\t9\n"));
        // A refused commit copies nothing.
        allow = false;
        QApplication::clipboard()->setText("before");
        key(Qt::Key_C, Qt::ControlModifier);
        // The count goes up although nothing was copied: the commit was asked and refused, not
        // skipped.
        QCOMPARE(commits, 3);
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
    }

    void cellsArePaintedWithTheirState()
    {
        StringGrid* g = w->first;
        g->setCell(0, 0, "Вид");
        g->setCurrentCell(1, 3);
        std::map<std::pair<int, int>, int> states;
        g->onDrawCell = [&states](QPainter&, int col, int row, const QRect&, int state) {
            states[{col, row}] = state;
        };
        g->grab();
        // A copy is needed because the second grab writes into the same map. Clearing the map
        // before it keeps states of the first painting from passing for new ones.
        const std::map<std::pair<int, int>, int> focused = states;
        w->after->setFocus();
        QTRY_VERIFY(w->after->hasFocus());
        states.clear();
        g->grab();
        // The current cell stays selected when the focus goes elsewhere and loses just its focused
        // flag. As at() throws for a missing key, a cell left unpainted in either grab fails the
        // test too.
        for (int row = 0; row < g->rowCount(); ++row) {
            for (int col = 0; col < 2; ++col) {
                const int fixed = row == 0 ? gdFixed : 0;
                const bool current = col == 1 && row == 3;
                QCOMPARE(focused.at({col, row}), fixed | (current ? gdSelected | gdFocused : 0));
                QCOMPARE(states.at({col, row}), fixed | (current ? gdSelected : 0));
            }
        }
    }

    void anUpdateTellsEachColumnOnce()
    {
        StringGrid* g = w->first;
        QSignalSpy spy(g->model(), &QAbstractItemModel::dataChanged);
        g->beginUpdate();
        g->beginUpdate();  // nested, as a refill inside a commit may be
        for (int r = 2; r <= 4; ++r)
            g->setCell(1, r, QString::number(r));
        g->setCell(0, 3, "renamed");
        g->setCell(1, 5, "");  // unchanged: not told
        g->endUpdate();
        // The inner end tells nothing; the changes wait for the end that matches the first begin.
        QCOMPARE(spy.count(), 0);
        g->endUpdate();
        // The ranges are kept as a set, so the test does not depend on which column is told first.
        // The count is compared as well, because a set would hide a range told twice.
        std::set<std::tuple<int, int, int, int>> ranges;
        for (const QList<QVariant>& args : spy) {
            const auto from = args[0].value<QModelIndex>();
            const auto to = args[1].value<QModelIndex>();
            ranges.insert({from.column(), from.row(), to.column(), to.row()});
        }
        QCOMPARE(spy.count(), 2);
        // Grid rows 2 to 4 of column 1 are model rows 1 to 3, and grid row 3 of column 0 is model
        // row 2. Had the unchanged cell in row 5 counted, column 1 would reach model row 4.
        QCOMPARE(ranges, (std::set<std::tuple<int, int, int, int>>{{0, 2, 0, 2}, {1, 1, 1, 3}}));
        // Outside an update every change is told at once.
        spy.clear();
        g->setCell(1, 1, "a");
        g->setCell(1, 2, "b");
        QCOMPARE(spy.count(), 2);
    }

    void rowsRemovedDuringAnUpdateLeaveTheRange()
    {
        StringGrid* g = w->first;
        QSignalSpy spy(g->model(), &QAbstractItemModel::dataChanged);
        g->beginUpdate();
        g->setCell(1, 1, "kept");
        g->setCell(1, 5, "gone");
        // Three rows leave the header and grid rows 1 and 2. The changes so far span rows 1 to 5,
        // so the range has to be cut to model rows 0 to 1; uncut, it would end at a row that is
        // gone.
        g->setRowCount(3);
        g->endUpdate();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].value<QModelIndex>(), g->model()->index(0, 1));
        QCOMPARE(spy[0][1].value<QModelIndex>(), g->model()->index(1, 1));
    }
};

STRIVOLA_TEST_MAIN(StringGridTest)
#include "string_grid_test.moc"

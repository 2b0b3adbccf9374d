/*
 * Exercises the shared grid base through a small read-only grid of three rows and two columns: who
 * paints which cell, where cells lie, and which keys the grid takes or leaves. A new grid is shown
 * and focused before each test, because the focus decides both the painted state and where the
 * keys go. Grid calls name the column first and count the header row and the fixed column, while
 * model indexes name the row first and count neither: model cell (1, 0) is grid cell (1, 2).
 */
#include "widgets/owner_grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>

#include <map>
#include <memory>
#include <utility>

#include "support/qtest_main.h"
#include "support/window.h"

using strivola::widgets::gdFixed;
using strivola::widgets::gdFocused;
using strivola::widgets::gdSelected;
using strivola::widgets::OwnerGrid;

namespace {

// A read-only grid with both a header row and a fixed column, as the
// forecast tables have: model cell (r, c) is grid cell (c + 1, r + 1).
class FixedColumnGrid : public OwnerGrid {
public:
    FixedColumnGrid()
    {
        paintFixedByOwner(Fixed::RowAndColumn);
        model_.setHorizontalHeaderLabels({"A", "B"});
        model_.setVerticalHeaderLabels({"one", "two", "three"});
        // Each cell's text is its model row and column, so cell (2, 1) holds "21".
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                model_.setItem(r, c, new QStandardItem(QString("%1%2").arg(r).arg(c)));
        setModel(&model_);
        setItemDelegate(new strivola::widgets::OwnerDelegate(this));
        fixSections();
        setEditTriggers(NoEditTriggers);
        resize(300, 200);
    }

    QString toText() const override { return "the grid\n"; }

private:
    // A view does not take ownership of its model, so the grid holds the model as a member and the
    // two live equally long.
    QStandardItemModel model_{3, 2};
};

}  // namespace

class OwnerGridTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FixedColumnGrid> g;

private slots:
    void init()
    {
        g = std::make_unique<FixedColumnGrid>();
        QVERIFY(strivola::testing::ShowActive(g.get()));
        g->setFocus();
        QTRY_VERIFY(g->hasFocus());
    }
    void cleanup() { g.reset(); }

    void fixedCellsAndTheCornerAreTheOwners()
    {
        g->setCurrentIndex(g->model()->index(1, 0));
        std::map<std::pair<int, int>, int> states;
        // The callback keeps the last state painted for each cell, keyed by column and row, to be
        // compared after the grabs.
        g->onDrawCell = [&states](QPainter&, int col, int row, const QRect&, int state) {
            states[{col, row}] = state;
        };
        g->grab();
        // The corner paints through its own widget, not the headers.
        if (auto* corner = g->findChild<QAbstractButton*>())
            corner->grab();
        QCOMPARE(g->fixedCols(), 1);
        // Four rows by three columns, the fixed ones included. The map's at() throws for a cell
        // that was never painted, so the loop also proves that each of the twelve was drawn.
        for (int row = 0; row <= 3; ++row) {
            for (int col = 0; col <= 2; ++col) {
                int expected = 0;
                if (row == 0 || col == 0)
                    expected = gdFixed;
                else if (col == 1 && row == 2)
                    expected = gdSelected | gdFocused;
                QCOMPARE(states.at({col, row}), expected);
            }
        }
    }

    void cellRectsAreInGridCoordinates()
    {
        QCOMPARE(g->cellRect(1, 1), g->visualRect(g->model()->index(0, 0)));
        QCOMPARE(g->cellRect(2, 3), g->visualRect(g->model()->index(2, 1)));
        const QHeaderView* h = g->horizontalHeader();
        // Row 0 is the horizontal header, a widget of its own, so its rectangle starts at the top
        // of that widget. Grid column 2 is header section 1, because the fixed column is not a
        // section of it.
        QCOMPARE(g->cellRect(2, 0),
                 QRect(h->sectionViewportPosition(1), 0, h->sectionSize(1), h->height()));
    }

    void sectionsKeepTheirSize()
    {
        for (const QHeaderView* h : {g->horizontalHeader(), g->verticalHeader()}) {
            QCOMPARE(h->sectionResizeMode(0), QHeaderView::Fixed);
            QVERIFY(!h->sectionsClickable());
        }
    }

    void ctrlCCopiesTheText()
    {
        // A known text goes in first, so that a copy that did nothing would show.
        QApplication::clipboard()->setText("before");
        QTest::keyClick(g.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("the grid\n"));
    }

    void tabLeavesTheGridToTheWindow_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("tab") << int(Qt::Key_Tab);
        QTest::newRow("backtab") << int(Qt::Key_Backtab);
    }
    void tabLeavesTheGridToTheWindow()
    {
        QFETCH(int, key);
        g->setCurrentIndex(g->model()->index(0, 0));
        // The event is built by hand because its accepted flag has to be read afterwards. A grid
        // that used Tab to step between cells would accept it and move the current cell, and both
        // are checked.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(g.get(), &press);
        QVERIFY(!press.isAccepted());
        QCOMPARE(g->currentIndex(), g->model()->index(0, 0));
    }
};

STRIVOLA_TEST_MAIN(OwnerGridTest)
#include "owner_grid_test.moc"

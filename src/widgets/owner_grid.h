#pragma once

#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

namespace strivola::widgets {

// Flags of the cell painter's State.
enum DrawState { gdSelected = 1, gdFocused = 2, gdFixed = 4 };

// The painter's State of a cell of a view: selected when it is the current
// cell, focused as well while the view has the keyboard focus.
int CellState(const QAbstractItemView& view, const QModelIndex& index);

// What every grid of ours shares: cells addressed as the grid shows them,
// the header row 0 and, when the grid has one, the fixed column 0 included; sections of fixed size,
// so the view never measures a cell; Ctrl+C copying the whole grid as text; Tab leaving the grid,
// never walking its cells. A grid may have its cells, its header row and its fixed column painted
// by the owner through onDrawCell.
class OwnerGrid : public QTableView {
    Q_OBJECT

public:
    explicit OwnerGrid(QWidget* parent = nullptr);

    // The whole grid as text: one line per row, the header included, the
    // columns separated by a tab.
    virtual QString toText() const = 0;

    // The cell's rectangle in the viewport (row 0: in the header).
    QRect cellRect(int col, int row) const;
    // How many fixed columns lead the grid: 1 with a vertical header, else 0.
    int fixedCols() const { return fixedCols_; }

    std::function<void(QPainter& painter, int col, int row, const QRect& rect, int state)>
        onDrawCell;
    void drawCell(QPainter& painter, int col, int row, const QRect& rect, int state);
    // A fixed cell within its section's rectangle, grid line included.
    virtual void paintFixedCell(QPainter& painter, int col, int row, const QRect& section);

protected:
    enum class Fixed { Row, RowAndColumn };
    // The header row, and with it the fixed column and the corner, painted
    // through drawCell.
    void paintFixedByOwner(Fixed fixed);
    // Sizes the grid sets, never the person nor the contents.
    void fixSections();
    void setFixedCols(int cols) { fixedCols_ = cols; }
    // The grid's corner button, drawn by paintCorner from now on.
    void watchCorner();
    // The corner, by default as the fixed cell (0, 0).
    virtual void paintCorner(QPainter& painter, QWidget& corner);
    void updateCorner();
    // Ctrl+C.
    virtual void copyToClipboard();
    // Called before the grid's rows are inserted or removed: a screen
    // reader's view of the cells starts afresh, so that the change costs the
    // same however many cells the reader has looked at.
    void forgetAccessibleCells();
    // Ctrl+C and Tab; true when the key was the grid's.
    bool gridKey(QKeyEvent* event);

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* corner_ = nullptr;
    int fixedCols_ = 0;
};

// Paints a cell of the grid through the grid's drawCell.
class OwnerDelegate : public QStyledItemDelegate {
public:
    explicit OwnerDelegate(OwnerGrid* grid) : QStyledItemDelegate(grid), owner_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    OwnerGrid* owner_;
};

}  // namespace strivola::widgets

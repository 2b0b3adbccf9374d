#pragma once

#include <QTableView>

#include <functional>

class QLineEdit;

namespace strivola::widgets {

class GridModel;
class GridSelectionModel;
class GridDelegate;

// Flags of the cell painter's State.
enum DrawState { gdSelected = 1, gdFocused = 2, gdFixed = 4 };

// The painter's State of a cell of a view: selected when it is the current
// cell, focused as well while the view has the keyboard focus.
int CellState(const QAbstractItemView& view, const QModelIndex& index);

// A two-column string grid with a fixed header row, as the sheet expects
// of a grid: cells by column and row (row 0 the header), a selection check
// before every change of the current cell that can refuse it, Enter and
// Exit events in which the grid's own editor counts as the grid, a key
// event raised before the grid's own handling, Enter toggling the editor,
// every keystroke of the editor written into the cell at once, and cells
// painted by the owner.
class StringGrid : public QTableView {
    Q_OBJECT

public:
    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    int rowCount() const;  // the header row included
    void setRowCount(int rows);
    void setColWidth(int col, int width);
    void setRowHeight(int height);

    int col() const;
    int row() const;
    // Raises the selection check and moves only if it allows.
    void setCurrentCell(int col, int row);
    bool isEditing() const;
    // The cell's rectangle in the viewport (row 0: in the header).
    QRect cellRect(int col, int row) const;
    QLineEdit* editor() const;

    // The whole grid as text: one line per row, the header included, the
    // columns separated by a tab.
    QString toText() const;

    std::function<void(int col, int row, bool& canSelect)> onSelectCell;
    std::function<void()> onEnter;
    std::function<void()> onExit;
    std::function<void(char key)> onKeyPress;
    // Commits the pending edit as leaving the cell would; false when refused.
    std::function<bool()> onCommit;
    // A cell's tooltip, also its description to a screen reader; empty: none.
    std::function<QString(int col, int row)> onToolTip;
    std::function<void(QPainter& painter, int col, int row, const QRect& rect, int state)>
        onDrawCell;

    // Used by the grid's parts.
    bool allowMove(const QModelIndex& to);
    void raiseKeyPress(const QString& text);
    void toggleEditorByEnter();
    void moveFocus(bool next);  // Tab: to the next control of the window
    void commitAndCopy();       // Ctrl+C
    void revertEdit(const QString& text);
    void drawCell(QPainter& painter, int col, int row, const QRect& rect, int state);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    friend class FocusWatcher;

    GridModel* model_;
    GridSelectionModel* selection_;
    GridDelegate* delegate_;
    bool dragStopped_ = false;
};

// Raises Enter and Exit for the grids of one window. The grid's editor
// counts as the grid, and a focus that leaves the window (a menu, a modal
// dialog) or comes back to it raises nothing. Exit of the old grid comes
// before Enter of the new one; when Exit gives the focus back, the new
// grid is not entered.
class FocusWatcher : public QObject {
    Q_OBJECT

public:
    explicit FocusWatcher(QWidget* window);
    void watch(StringGrid* grid);

private:
    void focusChanged(QWidget* old, QWidget* now);
    StringGrid* gridOf(QWidget* w) const;

    QWidget* window_;
    QList<StringGrid*> grids_;
    StringGrid* active_ = nullptr;
    bool busy_ = false;
};

}  // namespace strivola::widgets

#pragma once

#include <functional>
#include <optional>

#include "widgets/owner_grid.h"

class QLineEdit;

namespace strivola::widgets {

class GridModel;

// A two-column string grid with a fixed header row, as the sheet expects
// of a grid: cells by column and row (row 0 the header), a selection check
// before every change of the current cell that can refuse it, Enter and
// Exit events in which the grid's own editor counts as the grid, a key
// event raised before the grid's own handling, Enter toggling the editor,
// every keystroke of the editor written into the cell at once, and cells
// painted by the owner.
class StringGrid : public OwnerGrid {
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
    // Between these the cells changed are told once, one range per column.
    void beginUpdate();
    void endUpdate();

    int col() const;
    int row() const;
    // Raises the selection check and moves only if it allows.
    void setCurrentCell(int col, int row);
    bool isEditing() const;
    QLineEdit* editor() const;

    QString toText() const override;

    std::function<void(int col, int row, bool& canSelect)> onSelectCell;
    std::function<void()> onEnter;
    std::function<void()> onExit;
    std::function<void(char key)> onKeyPress;
    // Commits the pending edit as leaving the cell would; false when refused.
    std::function<bool()> onCommit;
    // The text Esc gives the current cell back: the last one its owner
    // accepted, also after a refused text. Without an answer, the text the
    // cell held when its editing began.
    std::function<std::optional<QString>(int col, int row)> onAcceptedText;
    // A cell's tooltip, also its description to a screen reader; empty: none.
    std::function<QString(int col, int row)> onToolTip;

    // Used by the grid's parts.
    bool allowMove(const QModelIndex& to);
    void raiseKeyPress(const QString& text);
    void toggleEditorByEnter();
    void moveFocus(bool next);  // Tab: to the next control of the window
    // Ctrl+C, from the grid or its editor.
    void copyToClipboard() override;
    // Esc: `opened` is what the cell held when its editor opened. False when
    // there was nothing to give back.
    bool revertEdit(const QString& opened);
    void paintFixedCell(QPainter& painter, int col, int row, const QRect& section) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    GridModel* model_;
    bool dragStopped_ = false;
    bool pressDead_ = false;  // the last press here does nothing, nor does its release
};

}  // namespace strivola::widgets

#include "widgets/grid_selection.h"

#include "widgets/string_grid.h"

namespace strivola::widgets {

GridSelectionModel::GridSelectionModel(QAbstractItemModel* model, StringGrid* grid)
    : QItemSelectionModel(model, grid), grid_(grid)
{
}

void GridSelectionModel::setCurrentIndex(const QModelIndex& index, SelectionFlags command)
{
    if (index.isValid() && index != currentIndex() && !grid_->allowMove(index))
        return;
    QItemSelectionModel::setCurrentIndex(index, command);
}

// The one-index form is how a screen reader's action selects a cell: a
// cell other than the current one is a request to move there, through
// the check like any other move. The current cell is never deselected.
void GridSelectionModel::select(const QModelIndex& index, SelectionFlags command)
{
    if (index.isValid() && index != currentIndex() && (command & Select)) {
        grid_->setCurrentCell(index.column(), index.row() + 1);
        return;
    }
    select(QItemSelection(index, index), command);
}

void GridSelectionModel::select(const QItemSelection& selection, SelectionFlags command)
{
    // The selection is the current cell, always: a click on the empty part
    // of the grid or a drag over other cells must not clear or widen it.
    const QModelIndexList indexes = selection.indexes();
    if (currentIndex().isValid() && indexes.isEmpty())
        return;
    for (const QModelIndex& i : indexes) {
        if (i != currentIndex())
            return;
    }
    if (currentIndex().isValid() && !(command & Select))
        return;
    QItemSelectionModel::select(selection, command);
}

void GridSelectionModel::place(const QModelIndex& index)
{
    QItemSelectionModel::setCurrentIndex(index, ClearAndSelect);
}

}  // namespace strivola::widgets

#pragma once

#include <QItemSelectionModel>

namespace strivola::widgets {

class StringGrid;

// Every change of the current cell passes here, whether it comes from the
// mouse, the keys or the program: the grid may refuse it, and then nothing
// moves and nothing is selected.
class GridSelectionModel : public QItemSelectionModel {
public:
    GridSelectionModel(QAbstractItemModel* model, StringGrid* grid);

    void setCurrentIndex(const QModelIndex& index, SelectionFlags command) override;
    void select(const QModelIndex& index, SelectionFlags command) override;
    void select(const QItemSelection& selection, SelectionFlags command) override;

    // The grid's own moves that no check precedes (its initial cell).
    void place(const QModelIndex& index);

private:
    StringGrid* grid_;
};

}  // namespace strivola::widgets

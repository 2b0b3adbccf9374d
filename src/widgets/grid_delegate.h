#pragma once

#include "widgets/owner_grid.h"

namespace strivola::widgets {

class StringGrid;

// The string grid's cells: painted by the owner with the focus drawn over
// them, edited in a line editor whose every keystroke reaches the cell at
// once, Enter toggling the editor and Tab leaving the grid.
class GridDelegate : public OwnerDelegate {
public:
    explicit GridDelegate(StringGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    StringGrid* grid_;
};

}  // namespace strivola::widgets

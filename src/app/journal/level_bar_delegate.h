#pragma once

#include <QStyledItemDelegate>

namespace strivola::app {

// Draws a cell's share (its model's share role, 0..1) as a bar under its
// text: a level against the athlete's best.
class LevelBarDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    LevelBarDelegate(int shareRole, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int shareRole_;
};

}  // namespace strivola::app

/*
 * Paints a cell in two passes: the style draws it without its text, then the bar goes over that,
 * as wide as the cell's share, and the text over the bar.
 */
#include "app/journal/level_bar_delegate.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace strivola::app {

LevelBarDelegate::LevelBarDelegate(int shareRole, QObject* parent)
    : QStyledItemDelegate(parent), shareRole_(shareRole)
{
}

void LevelBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    // Emptied before the style draws, or the text would appear twice.
    item.text.clear();
    QWidget* widget = const_cast<QWidget*>(option.widget);
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    // A missing share reads as 0 and one above 1 stops at the full width: in a cell 106 wide the
    // area is 100, and 0.25 gives 25.
    const double share = std::clamp(index.data(shareRole_).toDouble(), 0.0, 1.0);
    const QRect area = option.rect.adjusted(3, 3, -3, -3);
    QRect bar = area;
    bar.setWidth(static_cast<int>(area.width() * share));
    painter->save();
    painter->fillRect(bar, option.palette.color(QPalette::Highlight).lighter(160));
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(area, Qt::AlignCenter, text);
    painter->restore();
}

}  // namespace strivola::app

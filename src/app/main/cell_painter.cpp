/*
 * Paints one grid cell from its text, position and state. Row 0 gets a centred heading; the other
 * rows get left-aligned text on a fill chosen by focus first and column second.
 */
#include "app/main/cell_painter.h"

#include <QFontMetrics>
#include <QPainter>

#include "widgets/string_grid.h"

namespace strivola::app {

void StringGrid1DrawCell(widgets::StringGrid& sender, QPainter& painter, int ACol, int ARow,
                         const QRect& Rect, int State)
{
    const QString text = sender.cell(ACol, ARow);
    const QFontMetrics metrics(sender.font());
    // Saved and restored around the drawing, so the font, pen and clip do not leak into the next
    // cell.
    painter.save();
    painter.setFont(sender.font());
    painter.setClipRect(Rect);
    if (ARow == 0) {
        // Centred on the column's middle, also when wider than the column.
        const int w = metrics.horizontalAdvance(text);
        // With left 0, width 83 and text 101 wide, x is 0 + 41 - 50 = -9: the clip cuts both ends
        // about equally.
        const int x = Rect.left() + Rect.width() / 2 - w / 2;
        painter.fillRect(Rect, kHeaderFill);
        painter.setPen(sender.palette().color(QPalette::WindowText));
        painter.drawText(x, Rect.top() + 2 + metrics.ascent(), text);
    } else {
        QColor fill = kResultFill;
        QColor ink = widgets::colours::kInk;
        if (State & widgets::gdFocused) {
            fill = kFocusFill;
            ink = widgets::colours::kLightInk;
        } else if (ACol == 0) {
            fill = kNameFill;
        }
        painter.fillRect(Rect, fill);
        painter.setPen(ink);
        painter.drawText(Rect.left() + 6, Rect.top() + 2 + metrics.ascent(), text);
    }
    painter.restore();
}

}  // namespace strivola::app

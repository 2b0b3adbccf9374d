#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace strivola::widgets {
class StringGrid;
}

namespace strivola::app {

inline const QColor kHeaderFill(102, 153, 255);
inline const QColor kFocusFill(64, 102, 128);
inline const QColor kNameFill(255, 255, 192);
inline const QColor kResultFill(255, 255, 255);

// The painter of every cell of the three grids.
void StringGrid1DrawCell(widgets::StringGrid& sender, QPainter& painter, int ACol, int ARow,
                         const QRect& Rect, int State);

}  // namespace strivola::app

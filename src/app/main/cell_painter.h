/*
 * Names the fills by the cells they mark (heading row, focused cell, first column, the rest) and
 * declares the painter that chooses among them, so a colour can change without touching the
 * drawing.
 */
#pragma once

#include <QColor>
#include <QRect>

#include "widgets/palette.h"

class QPainter;

namespace strivola::widgets {
class StringGrid;
}

namespace strivola::app {

inline const QColor& kHeaderFill = widgets::colours::kHeaderBlue;
inline const QColor& kFocusFill = widgets::colours::kFocusSlate;
inline const QColor& kNameFill = widgets::colours::kNameYellow;
inline const QColor& kResultFill = widgets::colours::kResultWhite;

// The painter of every cell of the three grids.
void StringGrid1DrawCell(widgets::StringGrid& sender, QPainter& painter, int ACol, int ARow,
                         const QRect& Rect, int State);

}  // namespace strivola::app

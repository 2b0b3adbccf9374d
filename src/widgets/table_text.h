#pragma once

#include <QString>

#include <functional>

namespace strivola::widgets {

// A table as text for the clipboard: one line per row, cells separated by
// a tab, as spreadsheets take it.
QString TableText(int rows, int cols, const std::function<QString(int col, int row)>& cell);

}  // namespace strivola::widgets

#pragma once

#include <string>
#include <string_view>

#include "sheet/records.h"

// A row of the sheet in its notation: the event's for a classic row, a time
// for a distance row.
namespace strivola::sheet {

// Whether the row's results are times (otherwise marks).
bool IsTimeRow(Grid grid, int row);

bool ParseRow(Grid grid, int row, std::string_view text, double& value,
              std::string_view decimalSeparator);
std::string FormatRow(Grid grid, int row, double value, std::string_view decimalSeparator);
void AssignRow(model::ResText& text, Grid grid, int row, double value,
               std::string_view decimalSeparator);

}  // namespace strivola::sheet

#include "sheet/messages.h"

#include "model/events.h"

namespace strivola::sheet {

std::string RowName(Grid grid, int row, std::string_view distanceText)
{
    switch (grid) {
        case Grid::Men:
            return std::string(model::MenEventNames[row]) + " (муж.)";
        case Grid::Women:
            return std::string(model::WomenEventNames[row]) + " (жен.)";
        case Grid::Dist:
        case Grid::None:
            break;
    }
    return std::string(distanceText) + " м";
}

std::string OutOfRangeMessage(Grid grid, int row, std::string_view distanceText)
{
    return "Результат вне области расчёта: " + RowName(grid, row, distanceText);
}

}  // namespace strivola::sheet

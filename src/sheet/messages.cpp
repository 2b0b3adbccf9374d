#include "sheet/messages.h"

#include "model/events.h"

namespace strivola::sheet {

std::string RowName(Grid grid, int row, std::string_view distanceText)
{
    switch (grid) {
        case Grid::Men:
            return model::Arg(model::Tr("Messages", "%1 (муж.)"), model::MenEventName(row));
        case Grid::Women:
            return model::Arg(model::Tr("Messages", "%1 (жен.)"), model::WomenEventName(row));
        case Grid::Dist:
        case Grid::None:
            break;
    }
    return model::Arg(model::Tr("Messages", "%1 м"), distanceText);
}

std::string OutOfRangeMessage(Grid grid, int row, std::string_view distanceText)
{
    return model::Arg(model::Tr("Messages", "Результат вне области расчёта: %1"),
                      RowName(grid, row, distanceText));
}

}  // namespace strivola::sheet

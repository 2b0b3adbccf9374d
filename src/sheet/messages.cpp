#include "sheet/messages.h"

#include <cerrno>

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

std::string FileErrorReason(int error)
{
    switch (error) {
        case EACCES:
        case EPERM:
            return "нет прав на запись";
        case EROFS:
            return "диск доступен только для чтения";
        case ENOSPC:
        case EDQUOT:
            return "нет места на диске";
        case ENOENT:
        case ENOTDIR:
            return "нет такой папки";
        case EISDIR:
            return "это папка";
        case ENAMETOOLONG:
            return "слишком длинное имя файла";
        case EFBIG:
            return "файл слишком большой";
        case EIO:
            return "ошибка ввода-вывода";
        default:
            return "системная ошибка " + std::to_string(error);
    }
}

}  // namespace strivola::sheet

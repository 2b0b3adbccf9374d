#include "sheet/messages.h"

#include <cerrno>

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

std::string FileErrorReason(int error)
{
    switch (error) {
        case EACCES:
        case EPERM:
            return std::string(model::Tr("Messages", "нет прав на запись"));
        case EROFS:
            return std::string(model::Tr("Messages", "диск доступен только для чтения"));
        case ENOSPC:
        case EDQUOT:
            return std::string(model::Tr("Messages", "нет места на диске"));
        case ENOENT:
        case ENOTDIR:
            return std::string(model::Tr("Messages", "нет такой папки"));
        case EISDIR:
            return std::string(model::Tr("Messages", "это папка"));
        case ENAMETOOLONG:
            return std::string(model::Tr("Messages", "слишком длинное имя файла"));
        case EFBIG:
            return std::string(model::Tr("Messages", "файл слишком большой"));
        case EIO:
            return std::string(model::Tr("Messages", "ошибка ввода-вывода"));
        // What a standard stream closed or handed over unfit for writing
        // gives (strivola --version >&-).
        case EBADF:
        case EINVAL:
            return std::string(model::Tr("Messages", "вывод закрыт или не принимает запись"));
        case EPIPE:
            return std::string(model::Tr("Messages", "читающая программа закрыла канал"));
        default:
            return model::Arg(model::Tr("Messages", "системная ошибка %1"), std::to_string(error));
    }
}

std::string WriteErrorMessage(std::string_view reason)
{
    return model::Arg(model::Tr("Cli", "ошибка записи: %1"), reason);
}

}  // namespace strivola::sheet

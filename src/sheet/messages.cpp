/*
 * Builds the finished sentences shown when a typed result is out of range or a write fails. Each
 * text is looked up for translation first and its %1 filled afterwards, so the Russian literals
 * serve as lookup keys. Row naming feeds the out-of-range message, while a file error's reason is
 * worded separately and handed to the write message by the caller. No state is kept between calls.
 */
#include "sheet/messages.h"

#include "model/events.h"
#include "platform/file_failure.h"

namespace strivola::sheet {

// For a classic grid the row is the event number, passed on unchecked; a distance ignores it and
// is named by its text alone, "1500" giving "1500 м".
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
    using platform::FileFailure;
    switch (platform::FileFailureOf(error)) {
        case FileFailure::NoPermission:
            return std::string(model::Tr("Messages", "нет прав на запись"));
        case FileFailure::ReadOnly:
            return std::string(model::Tr("Messages", "диск доступен только для чтения"));
        case FileFailure::DiskFull:
            return std::string(model::Tr("Messages", "нет места на диске"));
        case FileFailure::NoSuchFolder:
            return std::string(model::Tr("Messages", "нет такой папки"));
        case FileFailure::IsFolder:
            return std::string(model::Tr("Messages", "это папка"));
        case FileFailure::NameTooLong:
            return std::string(model::Tr("Messages", "слишком длинное имя файла"));
        case FileFailure::TooBig:
            return std::string(model::Tr("Messages", "файл слишком большой"));
        case FileFailure::InputOutput:
            return std::string(model::Tr("Messages", "ошибка ввода-вывода"));
        case FileFailure::StreamClosed:
            return std::string(model::Tr("Messages", "вывод закрыт или не принимает запись"));
        case FileFailure::PipeClosed:
            return std::string(model::Tr("Messages", "читающая программа закрыла канал"));
        // Leaves the switch for the numbered text below, so an unclassified error still shows its
        // system number.
        case FileFailure::Other:
            break;
    }
    return model::Arg(model::Tr("Messages", "системная ошибка %1"), std::to_string(error));
}

std::string WriteErrorMessage(std::string_view reason)
{
    // Looked up under "Cli", not "Messages": a translation filed under the other context would not
    // belong to this key.
    return model::Arg(model::Tr("Cli", "ошибка записи: %1"), reason);
}

}  // namespace strivola::sheet

#pragma once

#include <string>
#include <string_view>

#include "model/texts.h"
#include "sheet/records.h"

// The user's texts for a refused entry, worded once for the window, the
// sheet and strivola-calc.
namespace strivola::sheet {

// The caption of every refusal of a typed result.
inline constexpr char kInputCaption[] = STRIVOLA_TEXT("Messages", "Ошибка ввода данных");
inline constexpr std::string_view kBadFormatText =
    STRIVOLA_TEXT("Messages", "Неправильный формат числа!");

// A table's range refused for what its fields hold rather than how they are
// written (sheet/equivalence_table.h).
inline constexpr std::string_view kStepNotPositiveText =
    STRIVOLA_TEXT("Messages", "Шаг должен быть больше нуля");
// A step written with a minus: the table counts down by itself when "from"
// is the greater, and "-0,10" would otherwise read as a tenth.
inline constexpr std::string_view kStepNegativeText =
    STRIVOLA_TEXT("Messages", "Шаг пишется без минуса: таблица идёт вниз, когда «От» больше «До»");
// A positive step below one unit of a range (%1 is that unit in the row's
// notation).
inline constexpr std::string_view kStepTooFineText =
    STRIVOLA_TEXT("Messages", "Шаг мельче, чем записывает таблица: наименьший шаг %1");
inline constexpr std::string_view kTooLargeForTableText =
    STRIVOLA_TEXT("Messages", "Результат слишком велик для таблицы");

// One of the texts above in the user's language.
inline std::string_view Message(std::string_view text)
{
    return model::Tr("Messages", text);
}

// A row as the messages name it: "Марафон (жен.)", or the distance as
// typed in the first column of its row and " м".
std::string RowName(Grid grid, int row, std::string_view distanceText);

// The text for a recalculation refused at (grid, row). distanceText is the
// distance as typed in the first column of the failing row; classic rows
// ignore it.
std::string OutOfRangeMessage(Grid grid, int row, std::string_view distanceText);

// Why a file could not be written, for the system's error number (errno),
// in the words of the message around it: "нет прав на запись", "нет места
// на диске"... The kinds are platform::FileFailure's, whichever numbers the
// system gives them.
std::string FileErrorReason(int error);

// A write that did not go through, to standard output or a file, with why:
// "ошибка записи: нет места на диске". Both programs word it so.
std::string WriteErrorMessage(std::string_view reason);

}  // namespace strivola::sheet

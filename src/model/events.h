/*
 * Keeps the event names of each sex in tables indexed by event number, and the boundary between
 * times and marks as the last time row. The order of the rows carries meaning: times come first,
 * so one comparison tells a time from a mark. The name functions call Tr on every lookup, so the
 * tables hold untranslated keys.
 */
#pragma once

#include <array>
#include <string_view>

#include "model/texts.h"

// The classic events of both sexes, by event number (= grid row, 1-based).
namespace strivola::model {

// Sizes the name array: with fewer names than this the array still compiles and the last names
// stay empty, so change both together.
inline constexpr int kMenEvents = 20;
inline constexpr int kWomenEvents = 16;
// Rows up to these numbers are times; the rest are marks.
inline constexpr int kMenLastTimeRow = 12;
// Women have no steeplechase row, so the two numberings part at 12: a time for men, the long jump
// for women.
inline constexpr int kWomenLastTimeRow = 11;

// Index 0 is unused so that the index is the event number.
inline constexpr std::array<std::string_view, kMenEvents + 1> MenEventNames = {
    "",
    STRIVOLA_TEXT("Events", "100 м"),
    STRIVOLA_TEXT("Events", "200 м"),
    STRIVOLA_TEXT("Events", "400 м"),
    STRIVOLA_TEXT("Events", "800 м"),
    STRIVOLA_TEXT("Events", "1500 м"),
    STRIVOLA_TEXT("Events", "3000 м"),
    STRIVOLA_TEXT("Events", "5000 м"),
    STRIVOLA_TEXT("Events", "10000 м"),
    STRIVOLA_TEXT("Events", "Марафон"),
    STRIVOLA_TEXT("Events", "110 м с/б"),
    STRIVOLA_TEXT("Events", "400 м с/б"),
    STRIVOLA_TEXT("Events", "3000 м с/п"),
    STRIVOLA_TEXT("Events", "Длина"),
    STRIVOLA_TEXT("Events", "Высота"),
    STRIVOLA_TEXT("Events", "С шестом"),
    STRIVOLA_TEXT("Events", "Тройной"),
    STRIVOLA_TEXT("Events", "Ядро"),
    STRIVOLA_TEXT("Events", "Диск"),
    STRIVOLA_TEXT("Events", "Молот"),
    STRIVOLA_TEXT("Events", "Копье"),
};

inline constexpr std::array<std::string_view, kWomenEvents + 1> WomenEventNames = {
    "",
    STRIVOLA_TEXT("Events", "100 м"),
    STRIVOLA_TEXT("Events", "200 м"),
    STRIVOLA_TEXT("Events", "400 м"),
    STRIVOLA_TEXT("Events", "800 м"),
    STRIVOLA_TEXT("Events", "1500 м"),
    STRIVOLA_TEXT("Events", "3000 м"),
    STRIVOLA_TEXT("Events", "5000 м"),
    STRIVOLA_TEXT("Events", "10000 м"),
    STRIVOLA_TEXT("Events", "Марафон"),
    STRIVOLA_TEXT("Events", "100 м с/б"),
    STRIVOLA_TEXT("Events", "400 м с/б"),
    STRIVOLA_TEXT("Events", "Длина"),
    STRIVOLA_TEXT("Events", "Высота"),
    STRIVOLA_TEXT("Events", "Ядро"),
    STRIVOLA_TEXT("Events", "Диск"),
    STRIVOLA_TEXT("Events", "Копье"),
};

// An event's name in the user's language.
inline std::string_view MenEventName(int n)
{
    // The index is not checked: n must lie in 1..kMenEvents.
    return Tr("Events", MenEventNames[n]);
}

inline std::string_view WomenEventName(int n)
{
    return Tr("Events", WomenEventNames[n]);
}

inline constexpr bool IsMenTimeEvent(int n)
{
    // Holds for 0 and negative numbers too, so n must already be a valid row; 12 is a time, 13 a
    // mark.
    return n <= kMenLastTimeRow;
}

inline constexpr bool IsWomenTimeEvent(int n)
{
    return n <= kWomenLastTimeRow;
}

}  // namespace strivola::model

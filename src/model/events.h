#pragma once

#include <array>
#include <string_view>

// The classic events of both sexes, by event number (= grid row, 1-based).
namespace strivola::model {

inline constexpr int kMenEvents = 20;
inline constexpr int kWomenEvents = 16;
// Rows up to these numbers are times; the rest are marks.
inline constexpr int kMenLastTimeRow = 12;
inline constexpr int kWomenLastTimeRow = 11;

// Index 0 is unused so that the index is the event number.
inline constexpr std::array<std::string_view, kMenEvents + 1> MenEventNames = {
    "",       "100 м",    "200 м",   "400 м",     "800 м",     "1500 м",     "3000 м",
    "5000 м", "10000 м",  "Марафон", "110 м с/б", "400 м с/б", "3000 м с/п", "Длина",
    "Высота", "С шестом", "Тройной", "Ядро",      "Диск",      "Молот",      "Копье",
};

inline constexpr std::array<std::string_view, kWomenEvents + 1> WomenEventNames = {
    "",        "100 м",     "200 м",     "400 м", "800 м",  "1500 м", "3000 м", "5000 м", "10000 м",
    "Марафон", "100 м с/б", "400 м с/б", "Длина", "Высота", "Ядро",   "Диск",   "Копье",
};

inline constexpr bool IsMenTimeEvent(int n)
{
    return n <= kMenLastTimeRow;
}

inline constexpr bool IsWomenTimeEvent(int n)
{
    return n <= kWomenLastTimeRow;
}

}  // namespace strivola::model

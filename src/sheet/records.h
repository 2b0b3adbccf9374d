#pragma once

#include <cstdint>
#include <string>

namespace strivola::sheet {

// One shown result of a classic event.
struct TSportRes {
    std::string Text;  // exactly as shown in the cell
    double Value = 0;  // seconds or metres
};

// One distance row.
struct TRunResRec {
    std::string Text;  // the time as shown
    double Value = 0;  // seconds
    double Dist = 0;   // metres
};

enum class Grid : std::uint8_t { None = 0, Men = 1, Women = 2, Dist = 3 };

}  // namespace strivola::sheet

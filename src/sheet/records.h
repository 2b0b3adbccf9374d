#pragma once

#include <cstdint>
#include <string>

#include "model/event_notation.h"

namespace strivola::sheet {

using model::TSportRes;

// One distance row.
struct TRunResRec {
    std::string Text;  // the time as shown
    double Value = 0;  // seconds
    double Dist = 0;   // metres
};

enum class Grid : std::uint8_t { None = 0, Men = 1, Women = 2, Dist = 3 };

}  // namespace strivola::sheet

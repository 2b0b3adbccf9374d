#pragma once

#include <string_view>

namespace strivola::sheet {

// One or more ASCII digits and nothing else: the plain whole numbers the
// journal's dates and the metres of a distance are written in.
inline bool AllDigits(std::string_view s)
{
    if (s.empty())
        return false;
    for (const char c : s) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

}  // namespace strivola::sheet

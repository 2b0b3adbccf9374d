#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace strivola::sheet {

// The longest text a cell commits; a longer one is refused as a text that
// is not a result, before the notation reads it. The command line's longest
// batch line is the same mebibyte.
inline constexpr std::size_t kMaxCellText = std::size_t{1} << 20;

// The most distance rows the window holds: the Add command refuses a row
// past this many before it asks for a distance.
inline constexpr std::int32_t kMaxDistanceRows = 100000;

// The distances in metres a distance row may have.
inline constexpr double kShortestDistance = 200;
inline constexpr double kLongestDistance = 100000;
// False for NaN too.
inline constexpr bool IsDistanceInBounds(double metres)
{
    return metres >= kShortestDistance && metres <= kLongestDistance;
}

// A distance in metres as the distance commands take it: a number in the
// locale's notation within the bounds.
std::optional<double> ReadMetres(std::string_view text, std::string_view decimalSeparator);

}  // namespace strivola::sheet

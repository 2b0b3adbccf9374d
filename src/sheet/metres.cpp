/*
 * Converts metres to and from text with a dot whatever the locale, as from_chars and to_chars do
 * not consult it.
 */
#include "sheet/metres.h"

#include <charconv>

#include "sheet/digits.h"
#include "sheet/limits.h"

namespace strivola::sheet {

bool ParseMetres(std::string_view text, double& metres)
{
    const auto dot = text.find('.');
    // Checked before from_chars, which would accept a minus sign or "inf". Without a dot, substr
    // takes the whole text, so "1500" is one run.
    if (!AllDigits(text.substr(0, dot)))
        return false;
    if (dot != std::string_view::npos && !AllDigits(text.substr(dot + 1)))
        return false;
    double v = 0;
    const auto res =
        std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !IsDistanceInBounds(v))
        return false;
    metres = v;
    return true;
}

std::string MetresText(double metres)
{
    char buf[64];
    // Fixed, never with an exponent: 100000 is "100000", not "1e+05".
    const auto res = std::to_chars(buf, buf + sizeof buf, metres, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

}  // namespace strivola::sheet

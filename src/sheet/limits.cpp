/*
 * Parses a typed distance first and then tests its bounds, giving nothing when either fails.
 */
#include "sheet/limits.h"

#include "model/notation.h"

namespace strivola::sheet {

std::optional<double> ReadMetres(std::string_view text, std::string_view sep)
{
    double v = 0;
    if (!model::StrToFloat(text, v, sep) || !IsDistanceInBounds(v))
        return std::nullopt;
    return v;
}

}  // namespace strivola::sheet

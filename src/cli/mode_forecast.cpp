/*
 * Reads the period of a forecast: first year, last year and step. ReadWhole overwrites a preset
 * default only when its option was given and valid, so each default is set just before its call.
 * The last year's default depends on the first year already read, which fixes the order of the
 * two.
 */
#include <algorithm>

#include "cli/option_modes.h"
#include "model/texts.h"

namespace strivola::cli {
namespace {

// A year or a step given as `name`, or `fallback` when it was not given;
// false with the error text when it is not a whole number within lo..hi.
bool ReadWhole(const Seen& seen, const std::string& name, long lo, long hi, std::string_view what,
               long& value, std::string& error)
{
    if (!seen.HasValue(name))
        return true;
    const auto v = WholeIn(seen.Value(name), lo, hi);
    if (!v) {
        error = model::Args(what, {name, std::to_string(lo), std::to_string(hi), seen.Value(name)});
        return false;
    }
    value = *v;
    return true;
}

}  // namespace

std::string ReadForecastMode(const Seen& seen, int currentYear, Options& o)
{
    const std::string_view kYearMustBe =
        model::Tr("Cli", "год %1 должен быть целым от %2 до %3: %4");
    if (auto bad = Forbid(seen,
                          {"--men", "--women", "--distance", "--sex", "--distances", "--batch",
                           "--from", "--to", "--events", "--pace"},
                          model::Tr("Cli", "к прогнозу"));
        !bad.empty())
        return bad;
    if (auto extra = ExtraArgument(seen, 1); !extra.empty())
        return extra;
    o.mode = Mode::Forecast;
    std::string error;
    // The current year is clamped too, since without --first it goes straight into the 16-bit
    // o.period.
    long first = std::clamp(currentYear, 0, 65535);
    if (!ReadWhole(seen, "--first", 0, 65535, kYearMustBe, first, error))
        return error;
    if (first < 1800)
        return model::Arg(model::Tr("Cli", "прогноз начинается не раньше 1800 года: %1"),
                          std::to_string(first));
    // Ten years by default, both ends counted: 2030 gives 2039, while 65530 stops at 65535 instead
    // of 65539.
    long last = std::min<long>(first + 9, 65535);
    if (!ReadWhole(seen, "--last", 0, 65535, kYearMustBe, last, error))
        return error;
    long step = 1;
    if (!ReadWhole(seen, "--step", 0, 255,
                   model::Tr("Cli", "шаг %1 должен быть целым от %2 до %3: %4"), step, error))
        return error;
    // The bounds passed to ReadWhole are those of the target types, so these casts drop nothing.
    o.period = {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(last),
                static_cast<std::uint8_t>(step)};
    return {};
}

}  // namespace strivola::cli

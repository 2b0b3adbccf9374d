/*
 * Sorts raw arguments into a Seen of flags, valued options and positional texts, leaving it to
 * later callers to decide which of them suit a mode. ScanArguments makes the single pass and stops
 * at the first argument it cannot place; the other functions look up, forbid or check what was
 * collected. Errors travel as returned text, where empty means success, so a result must be tested
 * before going on.
 */
#include "cli/option_scan.h"

#include <algorithm>

#include "cli/utf8.h"
#include "model/texts.h"

namespace strivola::cli {
namespace {

const std::set<std::string> kValued = {
    "--men",   "--women", "--distance", "--sex",  "--distances", "--decimal-separator",
    "--first", "--last",  "--step",     "--from", "--to",        "--events",
    "--lang"};
const std::set<std::string> kFlags = {"--json",  "--csv",         "--tsv",  "--pace",
                                      "--batch", "--list-events", "--help", "--version"};

// A negative time or mark ("-10,5", "-,5", "-.5") is a result, not an
// option, with or without "--" before it; any other text that begins with
// a minus must follow "--" to be read as a result.
bool LooksLikeNumber(const std::string& arg)
{
    // Only the first two characters are looked at, so "-5abc" also passes here and becomes
    // positional, while "--5" does not.
    return arg.size() >= 2 && arg[0] == '-' &&
           ((arg[1] >= '0' && arg[1] <= '9') || arg[1] == ',' || arg[1] == '.');
}

}  // namespace

const std::string& Seen::Value(const std::string& name) const
{
    // Static, because a reference to it is returned and must outlive the call.
    static const std::string kNone;
    const auto it = values.find(name);
    return it == values.end() ? kNone : it->second;
}

std::optional<std::string> Seen::AnyOf(std::initializer_list<const char*> names) const
{
    for (const char* n : names) {
        // The order of names, not the order typed, decides which option is reported.
        if (Has(n))
            return std::string(n);
    }
    return std::nullopt;
}

OptionWord SplitOption(const std::string& arg)
{
    // Splits at the first "=" only: "--a=b=c" gives "b=c", and "--lang=" gives an empty value,
    // which still counts as given.
    if (const auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0)
        return {arg.substr(0, eq), arg.substr(eq + 1)};
    return {arg, std::nullopt};
}

std::string TakesNoValue(const std::string& name)
{
    return model::Arg(model::Tr("Cli", "параметр %1 не принимает значения"), ValidUtf8(name));
}

std::string ScanArguments(const std::vector<std::string>& args, Seen& seen)
{
    bool endOfOptions = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (endOfOptions || arg.empty() || arg[0] != '-' || arg == "-" || LooksLikeNumber(arg)) {
            seen.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            endOfOptions = true;
            continue;
        }
        const auto [name, inlineValue] = SplitOption(arg);
        if (kFlags.count(name)) {
            if (inlineValue)
                return TakesNoValue(name);
            seen.flags.insert(name);
        } else if (kValued.count(name)) {
            // A repeated flag is harmless in a set, but a second value would silently replace the
            // first.
            if (seen.values.count(name))
                return model::Arg(model::Tr("Cli", "параметр %1 указан дважды"), name);
            if (inlineValue) {
                seen.values[name] = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Takes the next argument whatever it looks like, so "--men --json" stores
                // "--json" as the value; ++i keeps it from being scanned again.
                seen.values[name] = args[++i];
            } else {
                return model::Arg(model::Tr("Cli", "параметру %1 нужно значение"), name);
            }
        } else {
            return model::Arg(model::Tr("Cli", "неизвестный параметр: %1"), ValidUtf8(arg));
        }
    }
    return {};
}

std::string Forbid(const Seen& seen, std::initializer_list<const char*> names,
                   std::string_view where)
{
    if (auto bad = seen.AnyOf(names))
        return model::Args(model::Tr("Cli", "параметр %1 не применяется %2"), {*bad, where});
    return {};
}

std::string ExtraArgument(const Seen& seen, std::size_t allowed)
{
    if (seen.positional.size() > allowed)
        return model::Arg(model::Tr("Cli", "лишний аргумент: %1"), seen.positional[allowed]);
    return {};
}

bool IsDigits(const std::string& s)
{
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<long> WholeIn(const std::string& s, long lo, long hi)
{
    // Nine digits reach at most 999999999, which fits even a 32-bit long, so std::stol cannot
    // throw. Leading zeros count towards the nine.
    if (!IsDigits(s) || s.size() > 9)
        return std::nullopt;
    const long v = std::stol(s);
    if (v < lo || v > hi)
        return std::nullopt;
    return v;
}

}  // namespace strivola::cli

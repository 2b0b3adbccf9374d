#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The command line read into names and values, before any mode looks at
// them: what every mode of strivola-calc shares.
namespace strivola::cli {

struct Seen {
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    std::vector<std::string> positional;

    bool Has(const std::string& name) const { return values.count(name) || flags.count(name); }
    bool HasValue(const std::string& name) const { return values.count(name) > 0; }
    bool HasFlag(const std::string& name) const { return flags.count(name) > 0; }
    // The value given for name, empty when it was not given.
    const std::string& Value(const std::string& name) const;
    // The first of names given, if any: options that do not apply here.
    std::optional<std::string> AnyOf(std::initializer_list<const char*> names) const;
};

// An option as typed: "--name=value" is "--name" given "value", as
// "--name value" would be; any other argument is its name alone.
struct OptionWord {
    std::string name;
    std::optional<std::string> value;
};
OptionWord SplitOption(const std::string& arg);

// "параметр --x не принимает значения", for a flag given "=value".
std::string TakesNoValue(const std::string& name);

// Sorts args (args[0] is the program's name) into options and positional
// arguments; an error text, or empty.
std::string ScanArguments(const std::vector<std::string>& args, Seen& seen);

// "параметр --x не применяется <where>" for the first of names given, or empty.
std::string Forbid(const Seen& seen, std::initializer_list<const char*> names,
                   std::string_view where);

// "лишний аргумент: …" when more than `allowed` positional arguments were
// given, or empty.
std::string ExtraArgument(const Seen& seen, std::size_t allowed);

bool IsDigits(const std::string& s);

// Decimal digits only, at most nine of them, within lo..hi.
std::optional<long> WholeIn(const std::string& s, long lo, long hi);

}  // namespace strivola::cli

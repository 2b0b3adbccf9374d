#include "cli/options.h"

#include <optional>

#include "cli/option_modes.h"
#include "cli/option_scan.h"
#include "cli/utf8.h"
#include "model/events.h"
#include "model/texts.h"
#include "sheet/limits.h"
#include "sheet/metres.h"

namespace strivola::cli {
namespace {

// Characters that could be read as a part of the number, or that a reader
// could not see (the spaces, the zero-width ones and the direction marks up
// to U+200F): the mark's syntax is digits, a sign and an exponent.
bool Blank(char32_t c)
{
    return c == 0x20 || c == 0xA0 || c == 0x1680 || c == 0x180E || (c >= 0x2000 && c <= 0x200F) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x2060 || c == 0x3000 ||
           c == 0xFEFF;
}

bool ValidSeparator(const std::string& s)
{
    const std::optional<char32_t> c = SingleCharacter(s);
    if (!c)
        return false;
    const bool control = *c < 0x20 || (*c >= 0x7F && *c <= 0x9F);
    const bool number = (*c >= '0' && *c <= '9') || *c == '+' || *c == '-' || *c == 0x2212 ||
                        *c == 'e' || *c == 'E';
    return !control && !number && !Blank(*c);
}

// The output format: one of --json, --csv and --tsv, or text; an error
// text, or empty.
std::string ReadFormat(const Seen& seen, Format& format)
{
    const int formats =
        static_cast<int>(seen.HasFlag("--json") + seen.HasFlag("--csv") + seen.HasFlag("--tsv"));
    if (formats > 1)
        return std::string(model::Tr("Cli", "укажите только один из --json, --csv и --tsv"));
    if (seen.HasFlag("--json"))
        format = Format::Json;
    else if (seen.HasFlag("--csv"))
        format = Format::Csv;
    else if (seen.HasFlag("--tsv"))
        format = Format::Tsv;
    return {};
}

std::string ReadSeparator(const Seen& seen, const std::string& localeSeparator,
                          std::string& separator)
{
    separator = localeSeparator;
    if (!seen.HasValue("--decimal-separator"))
        return {};
    separator = seen.Value("--decimal-separator");
    if (!ValidSeparator(separator))
        return model::Arg(model::Tr("Cli",
                                    "десятичный разделитель должен быть одним знаком UTF-8, не "
                                    "цифрой, не знаком числа, не буквой e и не пробелом: «%1»"),
                          ValidUtf8(separator));
    return {};
}

// The options every mode reads the same way; an error text, or empty.
std::string ReadShared(const Seen& seen, const std::string& localeSeparator, Options& o)
{
    if (auto why = ReadFormat(seen, o.format); !why.empty())
        return why;
    // The language itself is chosen before the arguments are read, so that
    // what they are told is in it.
    if (seen.HasValue("--lang") && seen.Value("--lang") != "ru" && seen.Value("--lang") != "en")
        return model::Arg(model::Tr("Cli", "--lang принимает ru или en: %1"),
                          ValidUtf8(seen.Value("--lang")));
    return ReadSeparator(seen, localeSeparator, o.decimalSeparator);
}

std::string ReadMode(const Seen& seen, int currentYear, Options& o)
{
    if (seen.HasFlag("--list-events"))
        return ReadListMode(seen, o);
    const std::string command = seen.positional.empty() ? "" : seen.positional.front();
    if (command == "forecast")
        return ReadForecastMode(seen, currentYear, o);
    if (command == "table")
        return ReadTableMode(seen, o);
    return ReadEquivalenceMode(seen, o);
}

// Help or version, asked for anywhere before "--": they answer whatever
// stands beside them, a bad argument included, and help wins.
std::optional<Mode> AskedToExplain(const std::vector<std::string>& args)
{
    bool version = false;
    for (std::size_t i = 1; i < args.size() && args[i] != "--"; ++i) {
        if (args[i] == "--help" || args[i] == "-h")
            return Mode::Help;
        version = version || args[i] == "--version";
    }
    return version ? std::optional<Mode>(Mode::Version) : std::nullopt;
}

}  // namespace

bool ParseMetres(const std::string& text, double& metres)
{
    return sheet::ParseMetres(text, metres);
}

ParsedArguments ParseArguments(const std::vector<std::string>& args, int currentYear,
                               const std::string& localeSeparator)
{
    ParsedArguments parsed;
    Options& o = parsed.options;
    if (const auto explain = AskedToExplain(args)) {
        o.mode = *explain;
        parsed.ok = true;
        return parsed;
    }
    Seen seen;
    std::string error = ScanArguments(args, seen);
    if (error.empty()) {
        o.batch = seen.HasFlag("--batch");
        o.pace = seen.HasFlag("--pace");
        error = ReadShared(seen, localeSeparator, o);
        if (error.empty())
            error = ReadMode(seen, currentYear, o);
    }
    parsed.ok = error.empty();
    // A refusal quotes what was typed, and what was typed need not be
    // UTF-8: the message itself always is.
    parsed.error = ValidUtf8(error);
    return parsed;
}

}  // namespace strivola::cli

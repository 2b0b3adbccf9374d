#include "cli/options.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>

#include "cli/utf8.h"
#include "model/events.h"

namespace strivola::cli {
namespace {

const std::set<std::string> kValued = {"--men",   "--women",     "--distance",
                                       "--sex",   "--distances", "--decimal-separator",
                                       "--first", "--last",      "--step"};
const std::set<std::string> kFlags = {"--json", "--batch", "--list-events", "--help", "--version"};

bool IsDigits(const std::string& s)
{
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<long> WholeIn(const std::string& s, long lo, long hi)
{
    if (!IsDigits(s) || s.size() > 9)
        return std::nullopt;
    const long v = std::stol(s);
    if (v < lo || v > hi)
        return std::nullopt;
    return v;
}

// A negative time or mark ("-10,5") is a result, not an option.
bool LooksLikeNumber(const std::string& arg)
{
    return arg.size() >= 2 && arg[0] == '-' &&
           ((arg[1] >= '0' && arg[1] <= '9') || arg[1] == ',' || arg[1] == '.');
}

// Characters that could be read as a part of the number, or that a reader
// could not see: the mark's syntax is digits, a sign and an exponent.
bool Blank(char32_t c)
{
    return c == 0x20 || c == 0xA0 || c == 0x1680 || c == 0x180E || (c >= 0x2000 && c <= 0x200D) ||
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

}  // namespace

bool ParseMetres(const std::string& text, double& metres)
{
    const auto dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    if (!IsDigits(whole))
        return false;
    if (dot != std::string::npos && !IsDigits(text.substr(dot + 1)))
        return false;
    double v = 0;
    const auto res =
        std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size())
        return false;
    if (!(v >= 200 && v <= 100000))
        return false;
    metres = v;
    return true;
}

ParsedArguments ParseArguments(const std::vector<std::string>& args, int currentYear,
                               const std::string& localeSeparator)
{
    ParsedArguments parsed;
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    std::vector<std::string> positional;
    auto fail = [&](std::string why) {
        parsed.ok = false;
        parsed.error = std::move(why);
        return parsed;
    };

    bool endOfOptions = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (endOfOptions || arg.empty() || arg[0] != '-' || arg == "-" || LooksLikeNumber(arg)) {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            endOfOptions = true;
            continue;
        }
        std::string name = arg == "-h" ? "--help" : arg;
        std::optional<std::string> inlineValue;
        if (const auto eq = name.find('='); eq != std::string::npos && name.rfind("--", 0) == 0) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (kFlags.count(name)) {
            if (inlineValue)
                return fail("параметр " + name + " не принимает значения");
            flags.insert(name);
        } else if (kValued.count(name)) {
            if (values.count(name))
                return fail("параметр " + name + " указан дважды");
            if (inlineValue) {
                values[name] = *inlineValue;
            } else if (i + 1 < args.size()) {
                values[name] = args[++i];
            } else {
                return fail("параметру " + name + " нужно значение");
            }
        } else {
            return fail("неизвестный параметр: " + arg);
        }
    }

    Options& o = parsed.options;
    o.json = flags.count("--json") > 0;
    o.batch = flags.count("--batch") > 0;

    if (flags.count("--help")) {
        o.mode = Mode::Help;
        parsed.ok = true;
        return parsed;
    }
    if (flags.count("--version")) {
        o.mode = Mode::Version;
        parsed.ok = true;
        return parsed;
    }

    o.decimalSeparator = localeSeparator;
    if (values.count("--decimal-separator")) {
        o.decimalSeparator = values["--decimal-separator"];
        if (!ValidSeparator(o.decimalSeparator))
            return fail(
                "десятичный разделитель должен быть одним знаком UTF-8, не цифрой, "
                "не знаком числа, не буквой e и не пробелом: «" +
                ValidUtf8(o.decimalSeparator) + "»");
    }

    auto forbid = [&](std::initializer_list<const char*> names, const std::string& where) {
        for (const char* n : names) {
            if (values.count(n) || flags.count(n))
                return std::optional<std::string>(std::string("параметр ") + n +
                                                  " не применяется " + where);
        }
        return std::optional<std::string>();
    };

    const bool forecast = !positional.empty() && positional.front() == "forecast";
    if (flags.count("--list-events")) {
        if (auto bad = forbid({"--men", "--women", "--distance", "--sex", "--distances", "--batch",
                               "--first", "--last", "--step"},
                              "вместе с --list-events"))
            return fail(*bad);
        if (!positional.empty())
            return fail("лишний аргумент: " + positional.front());
        o.mode = Mode::ListEvents;
        parsed.ok = true;
        return parsed;
    }

    if (forecast) {
        if (auto bad = forbid({"--men", "--women", "--distance", "--sex", "--distances", "--batch"},
                              "к прогнозу"))
            return fail(*bad);
        if (positional.size() > 1)
            return fail("лишний аргумент: " + positional[1]);
        o.mode = Mode::Forecast;
        long first = std::clamp(currentYear, 0, 65535);
        if (values.count("--first")) {
            const auto v = WholeIn(values["--first"], 0, 65535);
            if (!v)
                return fail("год --first должен быть целым от 0 до 65535: " + values["--first"]);
            first = *v;
        }
        if (first < 1800)
            return fail("прогноз начинается не раньше 1800 года: " + std::to_string(first));
        long last = std::min<long>(first + 9, 65535);
        if (values.count("--last")) {
            const auto v = WholeIn(values["--last"], 0, 65535);
            if (!v)
                return fail("год --last должен быть целым от 0 до 65535: " + values["--last"]);
            last = *v;
        }
        long step = 1;
        if (values.count("--step")) {
            const auto v = WholeIn(values["--step"], 0, 255);
            if (!v)
                return fail("шаг --step должен быть целым от 0 до 255: " + values["--step"]);
            step = *v;
        }
        o.firstYear = static_cast<std::uint16_t>(first);
        o.lastYear = static_cast<std::uint16_t>(last);
        o.yearStep = static_cast<std::uint8_t>(step);
        parsed.ok = true;
        return parsed;
    }

    if (auto bad = forbid({"--first", "--last", "--step"}, "к расчёту эквивалентов"))
        return fail(*bad);

    const int chosen = static_cast<int>(values.count("--men") + values.count("--women") +
                                        values.count("--distance"));
    if (chosen != 1)
        return fail(chosen == 0 ? "укажите вид: --men N, --women N или --distance МЕТРЫ"
                                : "укажите только один из --men, --women и --distance");

    Question& q = o.question;
    q.decimalSeparator = o.decimalSeparator;
    if (values.count("--sex")) {
        const std::string& sex = values["--sex"];
        if (sex != "men" && sex != "women")
            return fail("--sex принимает men или women: " + sex);
        q.menChecked = sex == "men";
    }

    std::string list = values.count("--distances") ? values["--distances"] : "1000";
    std::size_t start = 0;
    while (true) {
        const auto comma = list.find(',', start);
        const std::string item = list.substr(start, comma - start);
        double m = 0;
        if (!ParseMetres(item, m))
            return fail("дистанция должна быть числом метров от 200 до 100000: «" + item + "»");
        q.metres.push_back(m);
        q.metreTexts.push_back(item);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }

    if (values.count("--men")) {
        const auto v = WholeIn(values["--men"], 1, model::kMenEvents);
        if (!v)
            return fail("номер мужского вида должен быть от 1 до 20: " + values["--men"]);
        q.grid = sheet::Grid::Men;
        q.row = static_cast<int>(*v);
    } else if (values.count("--women")) {
        const auto v = WholeIn(values["--women"], 1, model::kWomenEvents);
        if (!v)
            return fail("номер женского вида должен быть от 1 до 16: " + values["--women"]);
        q.grid = sheet::Grid::Women;
        q.row = static_cast<int>(*v);
    } else {
        const std::string& text = values["--distance"];
        double m = 0;
        if (!ParseMetres(text, m))
            return fail("дистанция должна быть числом метров от 200 до 100000: «" + text + "»");
        q.grid = sheet::Grid::Dist;
        const auto found = std::find(q.metres.begin(), q.metres.end(), m);
        if (found == q.metres.end()) {
            q.metres.push_back(m);
            q.metreTexts.push_back(text);
            q.row = static_cast<int>(q.metres.size());
        } else {
            q.row = static_cast<int>(found - q.metres.begin()) + 1;
        }
    }

    if (o.batch) {
        if (!positional.empty())
            return fail("с --batch результаты читаются из стандартного ввода, а не из аргументов");
    } else {
        if (positional.empty())
            return fail("укажите результат");
        if (positional.size() > 1)
            return fail("лишний аргумент: " + positional[1]);
        o.result = positional.front();
    }
    o.mode = Mode::Equivalence;
    parsed.ok = true;
    return parsed;
}

}  // namespace strivola::cli

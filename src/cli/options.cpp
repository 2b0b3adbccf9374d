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

const std::set<std::string> kValued = {
    "--men",   "--women", "--distance", "--sex",  "--distances", "--decimal-separator",
    "--first", "--last",  "--step",     "--from", "--to",        "--events"};
const std::set<std::string> kFlags = {"--json",  "--csv",         "--tsv",  "--pace",
                                      "--batch", "--list-events", "--help", "--version"};

// What the parts of ParseArguments share: the options seen so far.
struct Seen {
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    std::vector<std::string> positional;

    bool Has(const std::string& name) const { return values.count(name) || flags.count(name); }
    // The first of names given, if any: options that do not apply here.
    std::optional<std::string> AnyOf(std::initializer_list<const char*> names) const
    {
        for (const char* n : names) {
            if (Has(n))
                return std::string(n);
        }
        return std::nullopt;
    }
};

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

// The row typed into and the sheet around it; an error text, or empty.
std::string ReadQuestion(Seen& seen, Question& q)
{
    const int chosen = static_cast<int>(seen.values.count("--men") + seen.values.count("--women") +
                                        seen.values.count("--distance"));
    if (chosen != 1)
        return chosen == 0 ? "укажите вид: --men N, --women N или --distance МЕТРЫ"
                           : "укажите только один из --men, --women и --distance";
    if (seen.values.count("--sex")) {
        const std::string& sex = seen.values["--sex"];
        if (sex != "men" && sex != "women")
            return "--sex принимает men или women: " + sex;
        q.menChecked = sex == "men";
    }

    const std::string list = seen.values.count("--distances") ? seen.values["--distances"] : "1000";
    std::size_t start = 0;
    while (true) {
        const auto comma = list.find(',', start);
        const std::string item = list.substr(start, comma - start);
        double m = 0;
        if (!ParseMetres(item, m))
            return "дистанция должна быть числом метров от 200 до 100000: «" + item + "»";
        q.metres.push_back(m);
        q.metreTexts.push_back(item);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }

    if (seen.values.count("--men")) {
        const auto v = WholeIn(seen.values["--men"], 1, model::kMenEvents);
        if (!v)
            return "номер мужского вида должен быть от 1 до 20: " + seen.values["--men"];
        q.grid = sheet::Grid::Men;
        q.row = static_cast<int>(*v);
    } else if (seen.values.count("--women")) {
        const auto v = WholeIn(seen.values["--women"], 1, model::kWomenEvents);
        if (!v)
            return "номер женского вида должен быть от 1 до 16: " + seen.values["--women"];
        q.grid = sheet::Grid::Women;
        q.row = static_cast<int>(*v);
    } else {
        const std::string& text = seen.values["--distance"];
        double m = 0;
        if (!ParseMetres(text, m))
            return "дистанция должна быть числом метров от 200 до 100000: «" + text + "»";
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
    return {};
}

// "m1,w16,d": the columns of a table in the order given; an error text, or empty.
std::string ReadColumns(const std::string& list, std::vector<Column>& columns)
{
    columns.clear();
    std::size_t start = 0;
    while (true) {
        const auto comma = list.find(',', start);
        const std::string item = list.substr(start, comma - start);
        Column c;
        std::optional<long> n;
        if (item == "d") {
            c = {sheet::Grid::Dist, 0};
        } else if (item.size() > 1 && item[0] == 'm' &&
                   (n = WholeIn(item.substr(1), 1, model::kMenEvents))) {
            c = {sheet::Grid::Men, static_cast<int>(*n)};
        } else if (item.size() > 1 && item[0] == 'w' &&
                   (n = WholeIn(item.substr(1), 1, model::kWomenEvents))) {
            c = {sheet::Grid::Women, static_cast<int>(*n)};
        } else {
            return "--events: столбец должен быть m1..m20, w1..w16 или d: «" + ValidUtf8(item) +
                   "»";
        }
        if (std::find(columns.begin(), columns.end(), c) != columns.end())
            return "--events: столбец указан дважды: " + item;
        columns.push_back(c);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return {};
}

}  // namespace

std::vector<Column> AllColumns()
{
    std::vector<Column> all;
    for (int i = 1; i <= model::kMenEvents; ++i)
        all.push_back({sheet::Grid::Men, i});
    for (int i = 1; i <= model::kWomenEvents; ++i)
        all.push_back({sheet::Grid::Women, i});
    all.push_back({sheet::Grid::Dist, 0});
    return all;
}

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
    Seen seen;
    auto fail = [&](std::string why) {
        parsed.ok = false;
        parsed.error = std::move(why);
        return parsed;
    };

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
        std::string name = arg == "-h" ? "--help" : arg;
        std::optional<std::string> inlineValue;
        if (const auto eq = name.find('='); eq != std::string::npos && name.rfind("--", 0) == 0) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (kFlags.count(name)) {
            if (inlineValue)
                return fail("параметр " + name + " не принимает значения");
            seen.flags.insert(name);
        } else if (kValued.count(name)) {
            if (seen.values.count(name))
                return fail("параметр " + name + " указан дважды");
            if (inlineValue) {
                seen.values[name] = *inlineValue;
            } else if (i + 1 < args.size()) {
                seen.values[name] = args[++i];
            } else {
                return fail("параметру " + name + " нужно значение");
            }
        } else {
            return fail("неизвестный параметр: " + ValidUtf8(arg));
        }
    }

    Options& o = parsed.options;
    o.batch = seen.flags.count("--batch") > 0;
    o.pace = seen.flags.count("--pace") > 0;

    if (seen.flags.count("--help")) {
        o.mode = Mode::Help;
        parsed.ok = true;
        return parsed;
    }
    if (seen.flags.count("--version")) {
        o.mode = Mode::Version;
        parsed.ok = true;
        return parsed;
    }

    const int formats = static_cast<int>(seen.flags.count("--json") + seen.flags.count("--csv") +
                                         seen.flags.count("--tsv"));
    if (formats > 1)
        return fail("укажите только один из --json, --csv и --tsv");
    if (seen.flags.count("--json"))
        o.format = Format::Json;
    else if (seen.flags.count("--csv"))
        o.format = Format::Csv;
    else if (seen.flags.count("--tsv"))
        o.format = Format::Tsv;

    o.decimalSeparator = localeSeparator;
    if (seen.values.count("--decimal-separator")) {
        o.decimalSeparator = seen.values["--decimal-separator"];
        if (!ValidSeparator(o.decimalSeparator))
            return fail(
                "десятичный разделитель должен быть одним знаком UTF-8, не цифрой, "
                "не знаком числа, не буквой e и не пробелом: «" +
                ValidUtf8(o.decimalSeparator) + "»");
    }

    auto forbid = [&](std::initializer_list<const char*> names, const std::string& where) {
        if (auto bad = seen.AnyOf(names))
            return std::optional<std::string>("параметр " + *bad + " не применяется " + where);
        return std::optional<std::string>();
    };
    const std::string command = seen.positional.empty() ? "" : seen.positional.front();

    if (seen.flags.count("--list-events")) {
        if (auto bad = forbid(
                {"--men", "--women", "--distance", "--sex", "--distances", "--batch", "--first",
                 "--last", "--step", "--from", "--to", "--events", "--csv", "--tsv", "--pace"},
                "вместе с --list-events"))
            return fail(*bad);
        if (!seen.positional.empty())
            return fail("лишний аргумент: " + seen.positional.front());
        o.mode = Mode::ListEvents;
        parsed.ok = true;
        return parsed;
    }

    if (command == "forecast") {
        if (auto bad = forbid({"--men", "--women", "--distance", "--sex", "--distances", "--batch",
                               "--from", "--to", "--events", "--pace"},
                              "к прогнозу"))
            return fail(*bad);
        if (seen.positional.size() > 1)
            return fail("лишний аргумент: " + seen.positional[1]);
        o.mode = Mode::Forecast;
        long first = std::clamp(currentYear, 0, 65535);
        if (seen.values.count("--first")) {
            const auto v = WholeIn(seen.values["--first"], 0, 65535);
            if (!v)
                return fail("год --first должен быть целым от 0 до 65535: " +
                            seen.values["--first"]);
            first = *v;
        }
        if (first < 1800)
            return fail("прогноз начинается не раньше 1800 года: " + std::to_string(first));
        long last = std::min<long>(first + 9, 65535);
        if (seen.values.count("--last")) {
            const auto v = WholeIn(seen.values["--last"], 0, 65535);
            if (!v)
                return fail("год --last должен быть целым от 0 до 65535: " + seen.values["--last"]);
            last = *v;
        }
        long step = 1;
        if (seen.values.count("--step")) {
            const auto v = WholeIn(seen.values["--step"], 0, 255);
            if (!v)
                return fail("шаг --step должен быть целым от 0 до 255: " + seen.values["--step"]);
            step = *v;
        }
        o.firstYear = static_cast<std::uint16_t>(first);
        o.lastYear = static_cast<std::uint16_t>(last);
        o.yearStep = static_cast<std::uint8_t>(step);
        parsed.ok = true;
        return parsed;
    }

    if (command == "table") {
        if (auto bad = forbid({"--batch", "--first", "--last"}, "к таблице"))
            return fail(*bad);
        if (seen.positional.size() > 1)
            return fail("лишний аргумент: " + seen.positional[1]);
        for (const char* needed : {"--from", "--to", "--step"}) {
            if (!seen.values.count(needed))
                return fail(std::string("таблице нужен параметр ") + needed);
        }
        o.range = {seen.values["--from"], seen.values["--to"], seen.values["--step"]};
        o.columns = AllColumns();
        if (seen.values.count("--events")) {
            if (auto why = ReadColumns(seen.values["--events"], o.columns); !why.empty())
                return fail(why);
        }
        o.question.decimalSeparator = o.decimalSeparator;
        if (auto why = ReadQuestion(seen, o.question); !why.empty())
            return fail(why);
        o.mode = Mode::Table;
        parsed.ok = true;
        return parsed;
    }

    if (auto bad = forbid({"--first", "--last", "--step", "--from", "--to", "--events"},
                          "к расчёту эквивалентов"))
        return fail(*bad);
    if (o.batch) {
        if (auto bad = forbid({"--csv", "--tsv", "--pace"}, "вместе с --batch"))
            return fail(*bad);
    }

    Question& q = o.question;
    q.decimalSeparator = o.decimalSeparator;
    if (auto why = ReadQuestion(seen, q); !why.empty())
        return fail(why);

    if (o.batch) {
        if (!seen.positional.empty())
            return fail("с --batch результаты читаются из стандартного ввода, а не из аргументов");
    } else {
        if (seen.positional.empty())
            return fail("укажите результат");
        if (seen.positional.size() > 1)
            return fail("лишний аргумент: " + seen.positional[1]);
        o.result = seen.positional.front();
    }
    o.mode = Mode::Equivalence;
    parsed.ok = true;
    return parsed;
}

}  // namespace strivola::cli

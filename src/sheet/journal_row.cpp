#include "sheet/journal_row.h"

#include <array>
#include <charconv>

#include "model/events.h"
#include "sheet/commit.h"
#include "sheet/digits.h"
#include "sheet/limits.h"
#include "sheet/messages.h"
#include "sheet/row_notation.h"

namespace strivola::sheet {

namespace {

// A whole number of exactly `digits` digits (or 1..digits when loose).
std::optional<int> Digits(std::string_view s, std::size_t digits, bool loose)
{
    if (!AllDigits(s) || s.size() > digits || (!loose && s.size() != digits))
        return std::nullopt;
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

bool LeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysIn(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<JournalDate> MakeDate(std::optional<int> y, std::optional<int> m,
                                    std::optional<int> d)
{
    if (!y || !m || !d || *y < kFirstJournalYear || *y > kLastJournalYear || *m < 1 || *m > 12 ||
        *d < 1 || *d > DaysIn(*y, *m))
        return std::nullopt;
    return JournalDate{*y, *m, *d};
}

int RowsOf(Grid grid)
{
    return grid == Grid::Men ? model::kMenEvents : model::kWomenEvents;
}

std::string_view NameOf(Grid grid, int number)
{
    return grid == Grid::Men ? model::MenEventNames[number] : model::WomenEventNames[number];
}

// The same name in the user's language.
std::string_view ShownNameOf(Grid grid, int number)
{
    return grid == Grid::Men ? model::MenEventName(number) : model::WomenEventName(number);
}

// The English names, which a file may use whatever the reader's language
// (the translation catalogue gives the same ones to an English user).
constexpr std::array<std::string_view, model::kMenEvents + 1> kMenEnglish = {
    "",
    "100m",
    "200m",
    "400m",
    "800m",
    "1500m",
    "3000m",
    "5000m",
    "10,000m",
    "Marathon",
    "110m hurdles",
    "400m hurdles",
    "3000m steeplechase",
    "Long jump",
    "High jump",
    "Pole vault",
    "Triple jump",
    "Shot put",
    "Discus throw",
    "Hammer throw",
    "Javelin throw",
};
constexpr std::array<std::string_view, model::kWomenEvents + 1> kWomenEnglish = {
    "",          "100m",      "200m",     "400m",         "800m",          "1500m",
    "3000m",     "5000m",     "10,000m",  "Marathon",     "100m hurdles",  "400m hurdles",
    "Long jump", "High jump", "Shot put", "Discus throw", "Javelin throw",
};

std::string_view EnglishNameOf(Grid grid, int number)
{
    return grid == Grid::Men ? kMenEnglish[static_cast<std::size_t>(number)]
                             : kWomenEnglish[static_cast<std::size_t>(number)];
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsUnit(std::string_view rest)
{
    return rest.starts_with("m") || rest.starts_with("M") || rest.starts_with("м") ||
           rest.starts_with("М");
}

std::string_view UnitOf(std::string_view rest)
{
    return rest.substr(0, rest[0] == 'm' || rest[0] == 'M' ? 1 : std::string_view("м").size());
}

// A name as people type it, made comparable: letters in lower case (Latin
// and Cyrillic), a number's "m" or "м" as "m" with no space before it, and
// no comma between thousands ("10,000 m" is "10000m").
std::string NameKey(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool afterDigit = !out.empty() && IsAsciiDigit(out.back());
        if (afterDigit && (c == ' ' || IsUnit(text.substr(i)))) {
            std::size_t j = i;
            while (j < text.size() && text[j] == ' ')
                ++j;
            if (IsUnit(text.substr(j))) {
                out.push_back('m');
                i = j + UnitOf(text.substr(j)).size() - 1;
                continue;
            }
        }
        if (c == ',' && afterDigit && i + 1 < text.size() && IsAsciiDigit(text[i + 1]))
            continue;
        if (c >= 'A' && c <= 'Z') {
            out.push_back(static_cast<char>(c - 'A' + 'a'));
            continue;
        }
        if (c == 0xD0 && i + 1 < text.size()) {
            const auto d = static_cast<unsigned char>(text[i + 1]);
            if (d >= 0x90 && d <= 0x9F) {  // А..П
                out += {'\xD0', static_cast<char>(d + 0x20)};
                ++i;
                continue;
            }
            if (d >= 0xA0 && d <= 0xAF) {  // Р..Я
                out += {'\xD1', static_cast<char>(d - 0x20)};
                ++i;
                continue;
            }
            if (d == 0x81) {  // Ё
                out += "\xD1\x91";
                ++i;
                continue;
            }
        }
        out.push_back(static_cast<char>(c));
    }
    return out;
}

// A distance in metres: "1500", "d21097.5", with a comma for the point as
// the user's locale writes it ("21097,5"); with `unit`, also with "m" or
// "м" after it ("2000 м", as the window shows a distance).
std::optional<double> ReadMetres(std::string_view text, bool unit)
{
    if (!text.empty() && (text[0] == 'd' || text[0] == 'D'))
        text.remove_prefix(1);
    if (unit) {
        const auto last = text.find_last_of("0123456789");
        if (last == std::string_view::npos || last + 1 == text.size())
            return std::nullopt;
        std::string_view rest = text.substr(last + 1);
        while (rest.starts_with(' '))
            rest.remove_prefix(1);
        if (rest.empty() || !IsUnit(rest) || UnitOf(rest).size() != rest.size())
            return std::nullopt;
        text = text.substr(0, last + 1);
    }
    std::string s(text);
    if (const auto comma = s.find(',');
        comma != std::string::npos && s.find('.') == std::string::npos)
        s[comma] = '.';
    double metres = 0;
    if (!ParseMetres(s, metres))
        return std::nullopt;
    return metres;
}

}  // namespace

std::string EventId(const JournalEvent& event)
{
    const char kind = event.grid == Grid::Men ? 'm' : event.grid == Grid::Women ? 'w' : 'd';
    std::string id(1, kind);
    id += event.grid == Grid::Dist ? MetresText(event.metres) : std::to_string(event.number);
    return id;
}

std::string EventName(const JournalEvent& event)
{
    if (event.grid == Grid::Dist)
        return RowName(Grid::Dist, 1, MetresText(event.metres));
    // Shown in the user's language; read in Russian (NameOf) as the files write it.
    return std::string(ShownNameOf(event.grid, event.number));
}

bool EventFits(const JournalEvent& event, model::Sex sex)
{
    switch (event.grid) {
        case Grid::Men:
            return sex == model::Sex::Men;
        case Grid::Women:
            return sex == model::Sex::Women;
        default:
            return true;
    }
}

std::optional<JournalEvent> ReadEvent(std::string_view text, model::Sex sex)
{
    const Grid own = sex == model::Sex::Men ? Grid::Men : Grid::Women;
    if (text.size() >= 2 && (text[0] == 'm' || text[0] == 'w')) {
        const Grid grid = text[0] == 'm' ? Grid::Men : Grid::Women;
        const auto n = Digits(text.substr(1), 2, true);
        if (n && *n >= 1 && *n <= RowsOf(grid) && text[1] != '0') {
            if (grid != own)
                return std::nullopt;
            return JournalEvent{grid, *n, 0};
        }
    }
    if (const auto metres = ReadMetres(text, false))
        return JournalEvent{Grid::Dist, 0, *metres};
    // Files are written with ids, but a hand-made one, a spreadsheet's or a
    // cell typed in the window may name the event in Russian or in English,
    // whatever the reader's language, as people type it.
    const std::string key = NameKey(text);
    for (int n = 1; n <= RowsOf(own); ++n) {
        if (key == NameKey(NameOf(own, n)) || key == NameKey(EnglishNameOf(own, n)) ||
            key == NameKey(ShownNameOf(own, n)))
            return JournalEvent{own, n, 0};
    }
    // Named after the classic events, "1500 m" is the classic one.
    if (const auto metres = ReadMetres(text, true))
        return JournalEvent{Grid::Dist, 0, *metres};
    return std::nullopt;
}

std::string_view SexId(model::Sex sex)
{
    return sex == model::Sex::Men ? "men" : "women";
}

std::optional<model::Sex> ReadSex(std::string_view text)
{
    if (text == "men" || text == "м" || text == "М")
        return model::Sex::Men;
    if (text == "women" || text == "ж" || text == "Ж")
        return model::Sex::Women;
    return std::nullopt;
}

std::optional<JournalDate> ReadDate(std::string_view text)
{
    if (text.size() == 10 && text[4] == '-' && text[7] == '-')
        return MakeDate(Digits(text.substr(0, 4), 4, false), Digits(text.substr(5, 2), 2, false),
                        Digits(text.substr(8, 2), 2, false));
    if (text.size() == 10 && text[2] == '.' && text[5] == '.')
        return MakeDate(Digits(text.substr(6, 4), 4, false), Digits(text.substr(3, 2), 2, false),
                        Digits(text.substr(0, 2), 2, false));
    return std::nullopt;
}

std::string DateText(const JournalDate& date)
{
    char buf[16];
    const auto put = [&](char* at, int v, int width) {
        for (int i = width - 1; i >= 0; --i, v /= 10)
            at[i] = static_cast<char>('0' + v % 10);
    };
    put(buf, date.year, 4);
    buf[4] = '-';
    put(buf + 5, date.month, 2);
    buf[7] = '-';
    put(buf + 8, date.day, 2);
    return std::string(buf, 10);
}

std::optional<int> ReadBirthYear(std::string_view text)
{
    const auto y = Digits(text, 4, false);
    if (!y || *y < kFirstJournalYear || *y > kLastJournalYear)
        return std::nullopt;
    return y;
}

namespace {

// The length of the well-formed UTF-8 character at text[i] (no stray
// continuation, no overlong form, no surrogate, nothing past U+10FFFF);
// 0 when ill-formed.
std::size_t CharacterAt(std::string_view text, std::size_t i)
{
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80)
        return 1;
    std::size_t n = 0;
    unsigned lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 2;
        lo = c == 0xE0 ? 0xA0 : 0x80;
        hi = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 3;
        lo = c == 0xF0 ? 0x90 : 0x80;
        hi = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k <= n; ++k) {
        if (i + k >= text.size())
            return 0;
        const auto b = static_cast<unsigned char>(text[i + k]);
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF))
            return 0;
    }
    return n + 1;
}

}  // namespace

bool IsJournalText(std::string_view text)
{
    if (text.size() > kMaxCellText)
        return false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = text[i] == '\0' ? 0 : CharacterAt(text, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string EchoText(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = CharacterAt(text, i);
        const auto c = static_cast<unsigned char>(text[i]);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7F) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
        } else {
            out.append(text.substr(i, n));
        }
        i += n;
    }
    return out;
}

std::string MarkText(const JournalEvent& event, double value, std::string_view sep)
{
    return FormatRow(event.grid, event.number, value, sep);
}

namespace {

// The plan of a text typed into the event's row, as the main window makes
// it once the text is typed there and the cell left: a distance is the one
// distance row, timed on the athlete's scale.
CommitPlan Plan(model::Sex sex, const JournalEvent& event, std::string_view typed,
                std::string_view sep)
{
    const double metres[] = {event.metres};
    const bool dist = event.grid == Grid::Dist;
    const DistanceSetup setup{dist ? std::span<const double>(metres) : std::span<const double>(),
                              sex == model::Sex::Men};
    return PlanEntry(event.grid, dist ? 1 : event.number, typed, setup, sep);
}

const TSportRes& SourceOf(const CommitPlan& plan, const JournalEvent& event)
{
    switch (event.grid) {
        case Grid::Dist:
            return plan.next.distances[0];
        case Grid::Men:
            return plan.next.men[event.number];
        default:
            return plan.next.women[event.number];
    }
}

}  // namespace

MarkOutcome EvaluateMark(model::Sex sex, const JournalEvent& event, std::string_view typed)
{
    // The main window reads an empty cell as nought; a journal's result is
    // never nothing (an imported row would have kept a 0,000 in the 100 m).
    if (typed.find_first_not_of(" \t") == std::string_view::npos)
        return {std::nullopt, Refusal::Format, std::string(Message(kBadFormatText))};
    const std::string_view sep = typed.find(',') != std::string_view::npos ? "," : ".";
    CommitPlan plan = Plan(sex, event, typed, sep);
    MarkOutcome out;
    if (plan.kind == CommitPlan::Kind::Accepted) {
        JournalMark m;
        // The journal keeps the result as it is shown, and the value and
        // levels of that text: a typed "4.20,0049" is kept as 4.20,00, so
        // that what is exported imports back the same.
        m.text = MarkText(event, SourceOf(plan, event).Value, kJournalSeparator);
        double shown = 0;
        if (!ParseRow(event.grid, event.number, m.text, shown, kJournalSeparator))
            shown = -1;
        if (shown != SourceOf(plan, event).Value)
            plan = Plan(sex, event, m.text, kJournalSeparator);
    }
    const bool dist = event.grid == Grid::Dist;
    switch (plan.kind) {
        case CommitPlan::Kind::Accepted: {
            JournalMark m;
            const TSportRes& source = SourceOf(plan, event);
            m.text = MarkText(event, source.Value, kJournalSeparator);
            m.value = source.Value;
            // A text that does not read back as its own value (a negative
            // time's) could not be exported and imported again unchanged:
            // the journal takes no such result.
            double back = 0;
            if (!ParseRow(event.grid, event.number, m.text, back, kJournalSeparator) ||
                back != m.value) {
                out.message = std::string(Message(kBadFormatText));
                return out;
            }
            m.levelMen = plan.next.menLevel;
            m.level = sex == model::Sex::Men ? plan.next.menLevel : plan.next.womenLevel;
            out.mark = std::move(m);
            return out;
        }
        case CommitPlan::Kind::OutOfRange:
            out.refusal = Refusal::Range;
            out.message = OutOfRangeMessage(plan.failedGrid, plan.failedRow,
                                            dist ? MetresText(event.metres) : std::string());
            return out;
        default:
            out.message = std::string(Message(kBadFormatText));
            return out;
    }
}

}  // namespace strivola::sheet

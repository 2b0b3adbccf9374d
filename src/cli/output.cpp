#include "cli/output.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "cli/json_writer.h"
#include "cli/utf8.h"
#include "model/events.h"
#include "model/notation.h"

namespace strivola::cli {

using model::kMenEvents;
using model::kWomenEvents;
using model::MenEventNames;
using model::WomenEventNames;
using sheet::Grid;

namespace {

std::size_t Width(const std::string& s)
{
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string PadRight(std::string s, std::size_t width)
{
    const std::size_t w = Width(s);
    if (w < width)
        s.append(width - w, ' ');
    return s;
}

std::string PadLeft(const std::string& s, std::size_t width)
{
    const std::size_t w = Width(s);
    return w < width ? std::string(width - w, ' ') + s : s;
}

std::string Level(double level, const std::string& sep)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", level);
    std::string s = buf;
    if (const auto dot = s.find_first_of(".,"); dot != std::string::npos)
        s.replace(dot, 1, sep);
    return s;
}

const char* KindName(Grid g)
{
    switch (g) {
        case Grid::Men:
            return "men";
        case Grid::Women:
            return "women";
        default:
            return "distance";
    }
}

// {"event":N,"name":"NAME","text":" for each event, written once.
template <std::size_t N>
std::array<std::string, N> ItemHeads(const std::array<std::string_view, N>& names)
{
    std::array<std::string, N> heads;
    for (std::size_t i = 1; i < N; ++i) {
        JsonWriter w;
        w.BeginObject()
            .Key("event")
            .Integer(static_cast<long long>(i))
            .Key("name")
            .String(names[i]);
        heads[i] = w.str() + ",\"text\":\"";
    }
    return heads;
}

const std::array<std::string, kMenEvents + 1>& MenHeads()
{
    static const auto heads = ItemHeads(MenEventNames);
    return heads;
}

const std::array<std::string, kWomenEvents + 1>& WomenHeads()
{
    static const auto heads = ItemHeads(WomenEventNames);
    return heads;
}

template <std::size_t N>
void EventArray(JsonWriter& w, const sheet::TSportRes* rows,
                const std::array<std::string, N>& heads)
{
    w.BeginArray();
    for (std::size_t i = 1; i < N; ++i) {
        w.Item(heads[i])
            .StringBody(rows[i].Text)
            .Raw("\",\"value\":")
            .NumberBody(rows[i].Value)
            .Raw("}");
    }
    w.EndArray();
}

std::string DistanceName(const Question& q, int row)
{
    return q.metreTexts[row - 1] + " м";
}

}  // namespace

std::string AnswerJson(const Question& q, const sheet::Equivalence& eq)
{
    JsonWriter w;
    w.BeginObject().Key("input").BeginObject().Key("kind").String(KindName(q.grid));
    const sheet::TSportRes* in = nullptr;
    switch (q.grid) {
        case Grid::Men:
            in = &eq.men[q.row];
            w.Key("event").Integer(q.row).Key("name").String(MenEventNames[q.row]);
            break;
        case Grid::Women:
            in = &eq.women[q.row];
            w.Key("event").Integer(q.row).Key("name").String(WomenEventNames[q.row]);
            break;
        default:
            in = &eq.distances[q.row - 1];
            w.Key("metres").Number(q.metres[q.row - 1]).Key("name").String(DistanceName(q, q.row));
            break;
    }
    w.Key("text").String(in->Text).Key("value").Number(in->Value).EndObject();

    w.Key("levels")
        .BeginObject()
        .Key("men")
        .Number(eq.menLevel)
        .Key("women")
        .Number(eq.womenLevel)
        .EndObject();
    w.Key("men");
    EventArray(w, eq.men.data(), MenHeads());
    w.Key("women");
    EventArray(w, eq.women.data(), WomenHeads());
    w.Key("distances").BeginArray();
    for (std::size_t r = 0; r < eq.distances.size(); ++r) {
        w.BeginObject()
            .Key("metres")
            .Number(q.metres[r])
            .Key("text")
            .String(eq.distances[r].Text)
            .Key("value")
            .Number(eq.distances[r].Value)
            .EndObject();
    }
    w.EndArray();
    w.Key("distance_sex").String(q.menChecked ? "men" : "women");
    w.EndObject();
    return w.str();
}

std::string FailureJson(const Outcome& failure, long long line, std::string_view input)
{
    JsonWriter w;
    w.BeginObject()
        .Key("error")
        .String(failure.failure == FailureKind::Format ? "format" : "range")
        .Key("message")
        .String(failure.message)
        .Key("line")
        .Integer(line)
        .Key("input")
        .String(ValidUtf8(input))
        .EndObject();
    return w.str();
}

std::string AnswerText(const Question& q, const sheet::Equivalence& eq)
{
    const std::string& sep = q.decimalSeparator;
    std::string out;
    auto mark = [&](Grid g, int row) { return q.grid == g && q.row == row ? "  ◀" : ""; };
    auto section = [&](const sheet::TSportRes* rows, int count, const std::string_view* names,
                       Grid g) {
        for (int i = 1; i <= count; ++i) {
            out += PadLeft(std::to_string(i), 3) + "  " + PadRight(std::string(names[i]), 12) +
                   PadLeft(rows[i].Text, 10) + mark(g, i) + "\n";
        }
    };
    out += "Мужчины, уровень " + Level(eq.menLevel, sep) + "\n";
    section(eq.men.data(), kMenEvents, MenEventNames.data(), Grid::Men);
    out += "\nЖенщины, уровень " + Level(eq.womenLevel, sep) + "\n";
    section(eq.women.data(), kWomenEvents, WomenEventNames.data(), Grid::Women);
    out += std::string("\nДистанции, по уровню ") + (q.menChecked ? "мужчин" : "женщин") + "\n";
    for (std::size_t r = 0; r < eq.distances.size(); ++r) {
        out += "     " + PadRight(DistanceName(q, static_cast<int>(r) + 1), 12) +
               PadLeft(eq.distances[r].Text, 10) + mark(Grid::Dist, static_cast<int>(r) + 1) + "\n";
    }
    return out;
}

std::string ForecastJson(const model::YearSequence& years, const std::string& sep)
{
    JsonWriter w;
    w.BeginArray();
    for (std::int32_t k = 0; k < years.count; ++k) {
        const model::ForecastColumn col = model::ForecastRecords(years.YearAt(k));
        const sheet::ForecastRows rows = sheet::FormatForecast(col, sep);
        w.BeginObject()
            .Key("year")
            .Integer(col.year)
            .Key("high_jump")
            .Number(col.highJump)
            .Key("men_level")
            .Number(col.menLevel)
            .Key("women_level")
            .Number(col.womenLevel);
        w.Key("men");
        EventArray(w, rows.men.data(), MenHeads());
        w.Key("women");
        EventArray(w, rows.women.data(), WomenHeads());
        w.EndObject();
    }
    w.EndArray();
    return w.str();
}

std::string ForecastText(const model::YearSequence& years, const std::string& sep)
{
    constexpr std::size_t kNameWidth = 14;
    constexpr std::size_t kColumnWidth = 10;
    std::vector<sheet::ForecastRows> cols;
    cols.reserve(static_cast<std::size_t>(years.count));
    for (std::int32_t k = 0; k < years.count; ++k)
        cols.push_back(sheet::FormatForecast(model::ForecastRecords(years.YearAt(k)), sep));

    std::string out = PadRight("", kNameWidth);
    for (std::int32_t k = 0; k < years.count; ++k)
        out += PadLeft(std::to_string(years.YearAt(k)), kColumnWidth);
    out += "\nМужчины\n";
    for (int r = 1; r <= kMenEvents; ++r) {
        out += PadRight("  " + std::string(MenEventNames[r]), kNameWidth);
        for (const auto& c : cols)
            out += PadLeft(c.men[r].Text, kColumnWidth);
        out += '\n';
    }
    out += "Женщины\n";
    for (int r = 1; r <= kWomenEvents; ++r) {
        out += PadRight("  " + std::string(WomenEventNames[r]), kNameWidth);
        for (const auto& c : cols)
            out += PadLeft(c.women[r].Text, kColumnWidth);
        out += '\n';
    }
    return out;
}

std::string EventListJson()
{
    JsonWriter w;
    auto list = [&](const char* key, int count, const std::string_view* names, int lastTime) {
        w.Key(key).BeginArray();
        for (int i = 1; i <= count; ++i) {
            w.BeginObject()
                .Key("event")
                .Integer(i)
                .Key("name")
                .String(names[i])
                .Key("kind")
                .String(i <= lastTime ? "time" : "mark")
                .EndObject();
        }
        w.EndArray();
    };
    w.BeginObject();
    list("men", kMenEvents, MenEventNames.data(), model::kMenLastTimeRow);
    list("women", kWomenEvents, WomenEventNames.data(), model::kWomenLastTimeRow);
    w.EndObject();
    return w.str();
}

std::string EventListText()
{
    std::string out;
    auto list = [&](const char* title, const char* option, int count, const std::string_view* names,
                    int lastTime) {
        out += std::string(title) + " (" + option + " N)\n";
        for (int i = 1; i <= count; ++i) {
            out += PadLeft(std::to_string(i), 3) + "  " + PadRight(std::string(names[i]), 12) +
                   (i <= lastTime ? "время" : "метры") + "\n";
        }
    };
    list("Мужчины", "--men", kMenEvents, MenEventNames.data(), model::kMenLastTimeRow);
    out += '\n';
    list("Женщины", "--women", kWomenEvents, WomenEventNames.data(), model::kWomenLastTimeRow);
    return out;
}

}  // namespace strivola::cli

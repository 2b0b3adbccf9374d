/*
 * Turns computed answers, refusals, forecasts and the event list into finished strings: JSON,
 * aligned text, or comma- and tab-separated records. Nothing here touches a stream; a caller gets
 * a string back or has an answer added to its own. Event rows count from 1 and index 0 is passed
 * over, while distances are stored from 0, so distance row r is read at r - 1. Pace begins with
 * the metres of a row, goes through PaceOf, and ends as JSON fields, a text suffix or three more
 * record fields. JSON answers carry it without being asked, the other answer forms only on
 * request.
 */
#include "cli/output.h"

#include <algorithm>
#include <array>
#include <vector>

#include "cli/cells.h"
#include "cli/json_writer.h"
#include "cli/utf8.h"
#include "model/events.h"
#include "model/notation.h"
#include "model/pace.h"
#include "sheet/messages.h"

namespace strivola::cli {

using model::kMenEvents;
using model::kWomenEvents;
using model::MenEventName;
using model::WomenEventName;
using sheet::Grid;

namespace {

// The titles stay as source text and pass through Title at the moment of printing, so a heading
// follows the language in force then.
constexpr const char* kMenTitle = STRIVOLA_TEXT("Cli", "Мужчины");
constexpr const char* kWomenTitle = STRIVOLA_TEXT("Cli", "Женщины");
constexpr const char* kDistancesTitle = STRIVOLA_TEXT("Cli", "Дистанции");

// A group's title in the user's language.
std::string Title(const char* title)
{
    return std::string(model::Tr("Cli", title));
}

using EventName = std::string_view (*)(int);

// A column of event names as wide as the longest of them, and at least `least`: the
// Russian names all fit the narrowest.
std::size_t NameWidth(std::size_t least, std::size_t margin)
{
    // Men's and women's names are measured together so that both sections share one column. With
    // least 12 and margin 2, a widest name of 9 gives max(12, 11) = 12, and one of 14 gives 16.
    // The width is the displayed one, as a Cyrillic letter takes two bytes in UTF-8.
    std::size_t widest = 0;
    for (int i = 1; i <= kMenEvents; ++i)
        widest = std::max(widest, DisplayWidth(MenEventName(i)));
    for (int i = 1; i <= kWomenEvents; ++i)
        widest = std::max(widest, DisplayWidth(WomenEventName(i)));
    return std::max(least, widest + margin);
}

// Six decimals behind the user's separator, for text and records; the JSON writes levels as plain
// numbers instead.
std::string Level(double level, const std::string& sep)
{
    return Decimals(level, 6, sep);
}

// Any grid but the two sexes counts as a distance. PaceMetres and AppendAnswerJson have the same
// default, so a new grid has to be added in all three.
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
std::array<std::string, N> ItemHeads(EventName names)
{
    // Slot 0 stays empty, so that an event's number is also its index, as in the result columns.
    std::array<std::string, N> heads;
    for (std::size_t i = 1; i < N; ++i) {
        JsonWriter w;
        w.BeginObject()
            .Key("event")
            .Integer(static_cast<long long>(i))
            .Key("name")
            .String(names(static_cast<int>(i)));
        // The writer stops after the name with the object still open. The tail opens the "text"
        // string, and EventArray must supply its body, the closing quote and the closing brace.
        heads[i] = w.Text() + ",\"text\":\"";
    }
    return heads;
}

// Built on the first call and kept until the process ends; a local static is initialised once even
// when several threads arrive together. The names stay as they were at that call, so the language
// has to be settled before the first JSON is written.
const std::array<std::string, kMenEvents + 1>& MenHeads()
{
    static const auto heads = ItemHeads<kMenEvents + 1>(MenEventName);
    return heads;
}

// Kept like MenHeads, in an array of its own because the number of events is part of the type.
const std::array<std::string, kWomenEvents + 1>& WomenHeads()
{
    static const auto heads = ItemHeads<kWomenEvents + 1>(WomenEventName);
    return heads;
}

// The pace fields of an object of a time; metres 0 means a mark, which has none.
void PaceJson(JsonWriter& w, double seconds, double metres)
{
    if (metres == 0)
        return;
    // The point is passed whatever separator the user chose, because the speed goes out unquoted:
    // 22,50 would break the JSON.
    const PaceCells p = PaceOf(seconds, metres, ".");  // speed: a number with its two decimals
    // A time without a pace still gets its three keys, as null, which tells it from a mark, where
    // the keys are absent. Testing perKm is enough, since PaceOf leaves all three texts empty
    // together.
    if (p.perKm.empty()) {
        w.Raw(",\"pace_per_km\":null,\"pace_per_mile\":null,\"speed_kmh\":null");
        return;
    }
    // Times are digits and the fixed separators: nothing to escape.
    w.Raw(",\"pace_per_km\":\"")
        .Raw(p.perKm)
        .Raw("\",\"pace_per_mile\":\"")
        .Raw(p.perMile)
        .Raw("\",\"speed_kmh\":")
        .Raw(p.kmh);
}

// Joins each ready head with the row's text, value and pace. The head has already opened the
// object and the "text" string, so the quote and the brace that close them are written raw here.
// The rows must reach index N - 1.
template <std::size_t N>
void EventArray(JsonWriter& w, const sheet::TSportRes* rows,
                const std::array<std::string, N>& heads, double (*metresOf)(int))
{
    w.BeginArray();
    for (std::size_t i = 1; i < N; ++i) {
        w.Item(heads[i]).StringBody(rows[i].Text).Raw("\",\"value\":").NumberBody(rows[i].Value);
        PaceJson(w, rows[i].Value, metresOf(static_cast<int>(i)));
        w.Raw("}");
    }
    w.EndArray();
}

// " 2.40,00 /км  4.17,50 /миля  22,50 км/ч" after a time, nothing after a mark.
std::string PaceSuffix(double seconds, double metres, const std::string& sep)
{
    // The fixed widths of 8, 8 and 6 keep the units of successive rows under one another. A mark
    // leaves before the padding, so its line gets no run of blanks.
    const PaceCells p = PaceOf(seconds, metres, sep);
    if (p.perKm.empty())
        return {};
    return "  " + PadLeft(p.perKm, 8) + " " + std::string(model::PaceUnit(kPacePerKm)) + "  " +
           PadLeft(p.perMile, 8) + " " + std::string(model::PaceUnit(kPacePerMile)) + "  " +
           PadLeft(p.kmh, 6) + " " + std::string(model::PaceUnit(kSpeed));
}

}  // namespace

// Rows count from 1 in every grid. The event tables take the row as it is, but a distance is
// looked up at row - 1, so row 1 reads metres[0] and a row of 0 must not get here.
double PaceMetres(const Question& q, Grid grid, int row)
{
    switch (grid) {
        case Grid::Men:
            return model::MenEventMetres(row);
        case Grid::Women:
            return model::WomenEventMetres(row);
        default:
            return q.metres[row - 1];
    }
}

// The test for 0 metres keeps the value of a mark from being taken for seconds. For 200 metres in
// 30 seconds the pace is 150 seconds a kilometre and the speed 200 / 30 * 3.6 = 24 km/h. Only the
// speed takes the separator.
PaceCells PaceOf(double seconds, double metres, std::string_view sep)
{
    if (metres == 0 || !model::HasPace(seconds))
        return {};
    return {model::PaceText(seconds, metres, model::kMetresPerKilometre),
            model::PaceText(seconds, metres, model::kMetresPerMile),
            model::SpeedText(seconds, metres, sep)};
}

// One answer as a string of its own, without a line end, which the caller adds.
std::string AnswerJson(const Question& q, const sheet::Equivalence& eq)
{
    std::string out;
    AppendAnswerJson(out, q, eq);
    return out;
}

void AppendAnswerJson(std::string& out, const Question& q, const sheet::Equivalence& eq)
{
    JsonWriter w(out);
    AppendAnswerJson(w, q, eq);
}

void AppendAnswerJson(JsonWriter& w, const Question& q, const sheet::Equivalence& eq)
{
    w.BeginObject().Key("input").BeginObject().Key("kind").String(KindName(q.grid));
    // Points at the cell of the row that was asked, so "text" and "value" of the input come from
    // the calculation and not from the characters typed.
    const sheet::TSportRes* in = nullptr;
    switch (q.grid) {
        case Grid::Men:
            in = &eq.men[q.row];
            w.Key("event").Integer(q.row).Key("name").String(MenEventName(q.row));
            break;
        case Grid::Women:
            in = &eq.women[q.row];
            w.Key("event").Integer(q.row).Key("name").String(WomenEventName(q.row));
            break;
        default:
            in = &eq.distances[q.row - 1];
            w.Key("metres")
                .Number(q.metres[q.row - 1])
                .Key("name")
                .String(RowNameOf(q, Grid::Dist, q.row));
            break;
    }
    w.Key("text").String(in->Text).Key("value").Number(in->Value);
    PaceJson(w, in->Value, PaceMetres(q, q.grid, q.row));
    w.EndObject();

    w.Key("levels").BeginObject().Key("men").Number(eq.menLevel).Key("women").Number(eq.womenLevel);
    w.EndObject();
    w.Key("men");
    EventArray(w, eq.men.data(), MenHeads(), model::MenEventMetres);
    w.Key("women");
    EventArray(w, eq.women.data(), WomenHeads(), model::WomenEventMetres);
    w.Key("distances").BeginArray();
    // q.metres and eq.distances are read side by side, so q must be the question that eq was
    // calculated for.
    for (std::size_t r = 0; r < eq.distances.size(); ++r) {
        w.BeginObject()
            .Key("metres")
            .Number(q.metres[r])
            .Key("text")
            .String(eq.distances[r].Text)
            .Key("value")
            .Number(eq.distances[r].Value);
        PaceJson(w, eq.distances[r].Value, q.metres[r]);
        w.EndObject();
    }
    w.EndArray();
    // The distance times follow the level of one sex; this key tells a reader which of the two
    // levels belongs to them.
    w.Key("distance_sex").String(q.menChecked ? "men" : "women");
    w.EndObject();
}

// Every kind other than Format is reported as "range", so a new kind would pass for that until it
// is named here. The caller's word becomes the key of the number: the third line of a batch gives
// "line":3.
std::string FailureJson(const Outcome& failure, std::string_view where, long long number,
                        std::string_view input)
{
    JsonWriter w;
    w.BeginObject()
        .Key("error")
        .String(failure.failure == FailureKind::Format ? "format" : "range")
        .Key("message")
        .String(failure.message)
        .Key(where)
        .Integer(number)
        .Key("input")
        .String(ValidUtf8(input))
        .EndObject();
    return w.Text();
}

std::string AnswerText(const Question& q, const sheet::Equivalence& eq, bool pace)
{
    const std::string& sep = q.decimalSeparator;
    std::string out;
    // Grid and row must both match, because the same row number exists for men, women and
    // distances.
    auto mark = [&](Grid g, int row) { return q.grid == g && q.row == row ? "  ◀" : ""; };
    const std::size_t nameWidth = NameWidth(12, 2);
    // A head five columns wide, the padded name and the result aligned right in 10 columns, then
    // the pace if asked for. The arrow comes last so that it shifts no column.
    auto line = [&](const std::string& head, const std::string& name, const sheet::TSportRes& res,
                    Grid g, int row) {
        out += head + PadRight(name, nameWidth) + PadLeft(res.Text, 10);
        if (pace)
            out += PaceSuffix(res.Value, PaceMetres(q, g, row), sep);
        out += mark(g, row);
        out += '\n';
    };
    // Reads rows[1] to rows[count], so the column behind the pointer needs count + 1 entries.
    auto section = [&](const sheet::TSportRes* rows, int count, EventName names, Grid g) {
        for (int i = 1; i <= count; ++i)
            line(PadLeft(std::to_string(i), 3) + "  ", std::string(names(i)), rows[i], g, i);
    };
    out += model::Args(model::Tr("Cli", "Мужчины, уровень %1"), {Level(eq.menLevel, sep)}) + "\n";
    section(eq.men.data(), kMenEvents, MenEventName, Grid::Men);
    out += '\n';
    out += model::Args(model::Tr("Cli", "Женщины, уровень %1"), {Level(eq.womenLevel, sep)}) + "\n";
    section(eq.women.data(), kWomenEvents, WomenEventName, Grid::Women);
    out += '\n';
    out += q.menChecked ? model::Tr("Cli", "Дистанции, по уровню мужчин")
                        : model::Tr("Cli", "Дистанции, по уровню женщин");
    out += '\n';
    // The data is indexed from 0, but the arrow, the name and the pace expect rows from 1: index 0
    // is passed on as row 1. Five blanks stand where events have their number.
    for (std::size_t r = 0; r < eq.distances.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        line("     ", RowNameOf(q, Grid::Dist, row), eq.distances[r], Grid::Dist, row);
    }
    return out;
}

std::string AnswerDelimited(const Question& q, const sheet::Equivalence& eq, Delimited kind,
                            bool pace)
{
    const std::string& sep = q.decimalSeparator;
    std::vector<std::string> fields = {
        std::string(model::Tr("Cli", "Группа")), std::string(model::Tr("Cli", "№")),
        std::string(model::Tr("Cli", "Вид")), std::string(model::Tr("Cli", "Результат")),
        std::string(model::Tr("Cli", "Уровень"))};
    // The same flag adds the headings here and the cells below, which keeps every record as long
    // as the header: 5 fields without pace, 8 with it.
    if (pace) {
        fields.push_back(model::Arg(model::Tr("Pace", "Темп %1"), model::PaceUnit(kPacePerKm)));
        fields.push_back(model::Arg(model::Tr("Pace", "Темп %1"), model::PaceUnit(kPacePerMile)));
        fields.push_back(std::string(model::PaceUnit(kSpeed)));
    }
    std::string out;
    AppendRecord(out, kind, fields);
    auto record = [&](const char* group, int row, const std::string& name,
                      const sheet::TSportRes& res, double level, double metres) {
        fields = {Title(group), std::to_string(row), name, res.Text, Level(level, sep)};
        if (pace) {
            // A mark yields three empty texts, and they are still pushed: leaving them out would
            // make its record shorter than the header.
            PaceCells p = PaceOf(res.Value, metres, sep);
            fields.push_back(std::move(p.perKm));
            fields.push_back(std::move(p.perMile));
            fields.push_back(std::move(p.kmh));
        }
        AppendRecord(out, kind, fields);
    };
    for (int i = 1; i <= kMenEvents; ++i) {
        record(kMenTitle, i, std::string(MenEventName(i)), eq.men[i], eq.menLevel,
               model::MenEventMetres(i));
    }
    for (int i = 1; i <= kWomenEvents; ++i) {
        record(kWomenTitle, i, std::string(WomenEventName(i)), eq.women[i], eq.womenLevel,
               model::WomenEventMetres(i));
    }
    // Distances have no level of their own and show that of the sex their times were taken from.
    const double distanceLevel = q.menChecked ? eq.menLevel : eq.womenLevel;
    for (std::size_t r = 0; r < eq.distances.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        record(kDistancesTitle, row, RowNameOf(q, Grid::Dist, row), eq.distances[r], distanceLevel,
               q.metres[r]);
    }
    return out;
}

// Each year is computed, formatted and written before the next one. The separator reaches only the
// formatted texts; years, levels and values go out as JSON numbers.
std::string ForecastJson(const model::YearSequence& years, const std::string& sep)
{
    JsonWriter w;
    w.BeginArray();
    for (std::int32_t k = 0; k < years.count; ++k) {
        const model::ForecastColumn col = model::ForecastRecords(years.YearAt(k));
        const model::ForecastRows rows = model::FormatForecast(col, sep);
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
        EventArray(w, rows.men.data(), MenHeads(), model::MenEventMetres);
        w.Key("women");
        EventArray(w, rows.women.data(), WomenHeads(), model::WomenEventMetres);
        w.EndObject();
    }
    w.EndArray();
    return w.Text();
}

namespace {

// Text and records print an event a line and a year a column, so all the years must be ready
// before the first event line. The columns keep the order of the sequence, on which the year
// headings rely.
std::vector<model::ForecastRows> ForecastColumns(const model::YearSequence& years,
                                                 const std::string& sep)
{
    std::vector<model::ForecastRows> cols;
    cols.reserve(static_cast<std::size_t>(years.count));
    for (std::int32_t k = 0; k < years.count; ++k)
        cols.push_back(model::FormatForecast(model::ForecastRecords(years.YearAt(k)), sep));
    return cols;
}

}  // namespace

std::string ForecastText(const model::YearSequence& years, const std::string& sep)
{
    // The 2 pays for the indent before each name: a widest name of 11 gives max(12, 12) + 2 = 14,
    // one of 15 gives 18. The year line starts with as many blanks, which puts each year above its
    // results.
    const std::size_t kNameWidth = NameWidth(12, 1) + 2;
    constexpr std::size_t kColumnWidth = 10;
    const std::vector<model::ForecastRows> cols = ForecastColumns(years, sep);

    std::string out = PadRight("", kNameWidth);
    for (std::int32_t k = 0; k < years.count; ++k)
        out += PadLeft(std::to_string(years.YearAt(k)), kColumnWidth);
    out += '\n';
    out += Title(kMenTitle) + "\n";
    for (int r = 1; r <= kMenEvents; ++r) {
        out += PadRight("  " + std::string(MenEventName(r)), kNameWidth);
        for (const auto& c : cols)
            out += PadLeft(c.men[r].Text, kColumnWidth);
        out += '\n';
    }
    out += Title(kWomenTitle) + "\n";
    for (int r = 1; r <= kWomenEvents; ++r) {
        out += PadRight("  " + std::string(WomenEventName(r)), kNameWidth);
        for (const auto& c : cols)
            out += PadLeft(c.women[r].Text, kColumnWidth);
        out += '\n';
    }
    return out;
}

std::string ForecastDelimited(const model::YearSequence& years, const std::string& sep,
                              Delimited kind)
{
    const std::vector<model::ForecastRows> cols = ForecastColumns(years, sep);
    std::vector<std::string> fields = {std::string(model::Tr("Cli", "Группа")),
                                       std::string(model::Tr("Cli", "Вид"))};
    for (std::int32_t k = 0; k < years.count; ++k)
        fields.push_back(std::to_string(years.YearAt(k)));
    std::string out;
    AppendRecord(out, kind, fields);
    // rowsOf picks the men's or the women's column out of a year; it is auto because each of the
    // two lambdas has a type of its own.
    auto records = [&](const char* group, int count, EventName names, auto rowsOf) {
        for (int r = 1; r <= count; ++r) {
            fields = {Title(group), std::string(names(r))};
            for (const auto& c : cols)
                fields.push_back(rowsOf(c)[r].Text);
            AppendRecord(out, kind, fields);
        }
    };
    // The return type is spelled out as a reference, since a lambda without it would return a copy
    // of the whole column for every cell.
    records(kMenTitle, kMenEvents, MenEventName,
            [](const model::ForecastRows& c) -> const sheet::MenColumn& { return c.men; });
    records(kWomenTitle, kWomenEvents, WomenEventName,
            [](const model::ForecastRows& c) -> const sheet::WomenColumn& { return c.women; });
    return out;
}

std::string EventListJson()
{
    JsonWriter w;
    // Times come before marks in the numbering, so one number splits the list: rows up to lastTime
    // are times, the later ones marks.
    auto list = [&](const char* key, int count, EventName names, int lastTime) {
        w.Key(key).BeginArray();
        for (int i = 1; i <= count; ++i) {
            w.BeginObject()
                .Key("event")
                .Integer(i)
                .Key("name")
                .String(names(i))
                .Key("kind")
                .String(i <= lastTime ? "time" : "mark")
                .EndObject();
        }
        w.EndArray();
    };
    w.BeginObject();
    list("men", kMenEvents, MenEventName, model::kMenLastTimeRow);
    list("women", kWomenEvents, WomenEventName, model::kWomenLastTimeRow);
    w.EndObject();
    return w.Text();
}

std::string EventListText()
{
    std::string out;
    const std::size_t nameWidth = NameWidth(12, 2);
    // The option printed in the heading is the one that accepts the numbers listed under it, as in
    // (--men N).
    auto list = [&](const char* title, const char* option, int count, EventName names,
                    int lastTime) {
        out += Title(title) + " (" + option + " N)\n";
        for (int i = 1; i <= count; ++i) {
            out +=
                PadLeft(std::to_string(i), 3) + "  " + PadRight(std::string(names(i)), nameWidth) +
                std::string(i <= lastTime ? model::Tr("Cli", "время") : model::Tr("Cli", "метры")) +
                "\n";
        }
    };
    list(kMenTitle, "--men", kMenEvents, MenEventName, model::kMenLastTimeRow);
    out += '\n';
    list(kWomenTitle, "--women", kWomenEvents, WomenEventName, model::kWomenLastTimeRow);
    return out;
}

}  // namespace strivola::cli

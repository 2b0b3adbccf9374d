#include "sheet/recalc.h"

#include "model/men.h"
#include "model/notation.h"
#include "model/running.h"
#include "model/women.h"

namespace strivola::sheet {

using model::ModelError;

RecalcError::RecalcError(Grid grid, int row, model::FpErrorKind kind)
    : std::runtime_error(model::FpErrorKindName(kind)), grid_(grid), row_(row), kind_(kind)
{
}

namespace {

// A row's text written over the one it had, in that string's own storage.
void AssignMen(std::string& text, int event, double value, std::string_view sep)
{
    if (model::IsMenTimeEvent(event))
        model::AssignTimeRes(text, value);
    else
        model::AssignMarkRes(text, value, sep);
}

void AssignWomen(std::string& text, int event, double value, std::string_view sep)
{
    if (model::IsWomenTimeEvent(event))
        model::AssignTimeRes(text, value);
    else
        model::AssignMarkRes(text, value, sep);
}

}  // namespace

std::string FormatMen(int event, double value, std::string_view sep)
{
    std::string text;
    AssignMen(text, event, value, sep);
    return text;
}

std::string FormatWomen(int event, double value, std::string_view sep)
{
    std::string text;
    AssignWomen(text, event, value, sep);
    return text;
}

bool ParseMen(int event, std::string_view text, double& value, std::string_view sep)
{
    return model::IsMenTimeEvent(event) ? model::ParseTimeRes(text, value)
                                        : model::ParseMarkRes(text, value, sep);
}

bool ParseWomen(int event, std::string_view text, double& value, std::string_view sep)
{
    return model::IsWomenTimeEvent(event) ? model::ParseTimeRes(text, value)
                                          : model::ParseMarkRes(text, value, sep);
}

bool ParseRow(Grid grid, int row, std::string_view text, double& value, std::string_view sep)
{
    switch (grid) {
        case Grid::Men:
            return ParseMen(row, text, value, sep);
        case Grid::Women:
            return ParseWomen(row, text, value, sep);
        default:
            return model::ParseTimeRes(text, value);
    }
}

std::string FormatRow(Grid grid, int row, double value, std::string_view sep)
{
    switch (grid) {
        case Grid::Men:
            return FormatMen(row, value, sep);
        case Grid::Women:
            return FormatWomen(row, value, sep);
        default:
            return model::FormatTimeRes(value);
    }
}

namespace {

// Runs one step of the model and ties a failure to the row it was for.
template <typename F>
auto ForRow(Grid grid, int row, F&& step)
{
    try {
        return step();
    } catch (const ModelError& e) {
        throw RecalcError(grid, row, e.kind());
    }
}

void FillMen(MenColumn& col, int skip, double level, std::string_view sep)
{
    for (int i = 1; i <= model::kMenEvents; ++i) {
        if (i == skip)
            continue;
        ForRow(Grid::Men, i, [&] {
            col[i].Value = model::MenResult(i, level);
            AssignMen(col[i].Text, i, col[i].Value, sep);
        });
    }
}

void FillWomen(WomenColumn& col, int skip, double level, std::string_view sep)
{
    for (int i = 1; i <= model::kWomenEvents; ++i) {
        if (i == skip)
            continue;
        ForRow(Grid::Women, i, [&] {
            col[i].Value = model::WomenResult(i, level);
            AssignWomen(col[i].Text, i, col[i].Value, sep);
        });
    }
}

void FillDist(std::vector<TSportRes>& col, int skip, double level, std::span<const double> metres)
{
    col.resize(metres.size());
    for (std::size_t r = 1; r <= metres.size(); ++r) {
        if (static_cast<int>(r) == skip)
            continue;
        TSportRes& rec = col[r - 1];
        ForRow(Grid::Dist, static_cast<int>(r), [&] {
            rec.Value = model::TimeForLevel(metres[r - 1] / 100, level);
            model::AssignTimeRes(rec.Text, rec.Value);
        });
    }
}

void CheckRow(int row, std::size_t rows)
{
    if (row < 1 || static_cast<std::size_t>(row) > rows)
        throw std::out_of_range("source row outside its grid");
}

}  // namespace

Equivalence Recalculate(const Source& source, const DistanceSetup& distances, std::string_view sep)
{
    Equivalence eq;
    const int row = source.row;
    switch (source.grid) {
        case Grid::Men:
            CheckRow(row, model::kMenEvents);
            eq.menLevel =
                ForRow(Grid::Men, row, [&] { return model::MenLevelOf(row, source.value); });
            eq.men[row] = {
                ForRow(Grid::Men, row, [&] { return FormatMen(row, source.value, sep); }),
                source.value};
            FillMen(eq.men, row, eq.menLevel, sep);
            eq.womenLevel =
                ForRow(Grid::Women, 1, [&] { return model::MenToWomenLevel(eq.menLevel); });
            FillWomen(eq.women, 0, eq.womenLevel, sep);
            FillDist(eq.distances, 0, distances.menChecked ? eq.menLevel : eq.womenLevel,
                     distances.metres);
            break;
        case Grid::Women:
            CheckRow(row, model::kWomenEvents);
            eq.womenLevel =
                ForRow(Grid::Women, row, [&] { return model::WomenLevelOf(row, source.value); });
            eq.women[row] = {
                ForRow(Grid::Women, row, [&] { return FormatWomen(row, source.value, sep); }),
                source.value};
            FillWomen(eq.women, row, eq.womenLevel, sep);
            eq.menLevel =
                ForRow(Grid::Men, 1, [&] { return model::WomenToMenLevel(eq.womenLevel); });
            FillMen(eq.men, 0, eq.menLevel, sep);
            FillDist(eq.distances, 0, distances.menChecked ? eq.menLevel : eq.womenLevel,
                     distances.metres);
            break;
        case Grid::Dist: {
            CheckRow(row, distances.metres.size());
            const double level = ForRow(Grid::Dist, row, [&] {
                return model::LevelForTime(distances.metres[row - 1] / 100, source.value);
            });
            if (distances.menChecked) {
                eq.menLevel = level;
                eq.womenLevel =
                    ForRow(Grid::Women, 1, [&] { return model::MenToWomenLevel(level); });
            } else {
                eq.womenLevel = level;
                eq.menLevel = ForRow(Grid::Men, 1, [&] { return model::WomenToMenLevel(level); });
            }
            FillMen(eq.men, 0, eq.menLevel, sep);
            FillWomen(eq.women, 0, eq.womenLevel, sep);
            eq.distances.resize(distances.metres.size());
            eq.distances[row - 1] = {
                ForRow(Grid::Dist, row, [&] { return model::FormatTimeRes(source.value); }),
                source.value};
            FillDist(eq.distances, row, level, distances.metres);
            break;
        }
        case Grid::None:
            throw std::out_of_range("no source grid");
    }
    return eq;
}

std::vector<TSportRes> DistanceTimes(double level, std::span<const double> metres)
{
    std::vector<TSportRes> col;
    FillDist(col, 0, level, metres);
    return col;
}

ForecastRows FormatForecast(const model::ForecastColumn& column, std::string_view sep)
{
    ForecastRows rows;
    for (int r = 1; r <= model::kMenEvents; ++r)
        rows.men[r] = {FormatMen(r, column.men[r], sep), column.men[r]};
    for (int r = 1; r <= model::kWomenEvents; ++r)
        rows.women[r] = {FormatWomen(r, column.women[r], sep), column.women[r]};
    return rows;
}

std::string RowName(Grid grid, int row, std::string_view distanceText)
{
    switch (grid) {
        case Grid::Men:
            return std::string(model::MenEventNames[row]) + " (муж.)";
        case Grid::Women:
            return std::string(model::WomenEventNames[row]) + " (жен.)";
        case Grid::Dist:
        case Grid::None:
            break;
    }
    return std::string(distanceText) + " м";
}

std::string OutOfRangeMessage(Grid grid, int row, std::string_view distanceText)
{
    return "Результат вне области расчёта: " + RowName(grid, row, distanceText);
}

}  // namespace strivola::sheet

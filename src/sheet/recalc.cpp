#include "sheet/recalc.h"

#include "model/event_notation.h"
#include "model/men.h"
#include "model/notation.h"
#include "model/running.h"
#include "model/women.h"
#include "sheet/row_notation.h"

namespace strivola::sheet {

using model::ModelError;

RecalcError::RecalcError(sheet::Grid grid, int row, model::FpErrorKind kind)
    : std::runtime_error(model::FpErrorKindName(kind)), grid_(grid), row_(row), kind_(kind)
{
}

namespace {

// Runs one step of the model and ties a failure to the row it was for.
template <typename F>
auto ForRow(Grid grid, int row, F&& step)
{
    try {
        return step();
    } catch (const ModelError& e) {
        throw RecalcError(grid, row, e.Kind());
    }
}

// Every value of the column first, then every text: the values do not
// depend on one another, and with no text written in between the processor
// overlaps their long divisions and square roots. The first row refused is
// the same as when each text follows its value, as a text is refused only
// for a value that is not finite, which the model never returns.
template <std::size_t kRows, typename Result>
void FillClassic(std::array<TSportRes, kRows>& col, Grid grid, model::Sex sex, int skip,
                 double level, std::string_view sep, Result result)
{
    constexpr int kLast = static_cast<int>(kRows) - 1;
    for (int i = 1; i <= kLast; ++i) {
        if (i != skip)
            ForRow(grid, i, [&] { col[i].Value = result(i, level); });
    }
    for (int i = 1; i <= kLast; ++i) {
        if (i != skip)
            ForRow(grid, i, [&] { model::AssignEvent(col[i].Text, sex, i, col[i].Value, sep); });
    }
}

void FillMen(MenColumn& col, int skip, double level, std::string_view sep)
{
    FillClassic(col, Grid::Men, model::Sex::Men, skip, level, sep,
                [](int e, double l) { return model::MenResult(e, l); });
}

void FillWomen(WomenColumn& col, int skip, double level, std::string_view sep)
{
    FillClassic(col, Grid::Women, model::Sex::Women, skip, level, sep,
                [](int e, double l) { return model::WomenResult(e, l); });
}

void FillDist(std::vector<TSportRes>& col, int skip, double level, std::span<const double> metres,
              std::span<const model::SpeedCoefficients> coefficients)
{
    col.resize(metres.size());
    const bool known = coefficients.size() == metres.size();
    for (std::size_t r = 1; r <= metres.size(); ++r) {
        if (static_cast<int>(r) == skip)
            continue;
        TSportRes& rec = col[r - 1];
        const double d = metres[r - 1] / 100;
        ForRow(Grid::Dist, static_cast<int>(r), [&] {
            rec.Value = known ? model::TimeForLevel(d, coefficients[r - 1], level)
                              : model::TimeForLevel(d, level);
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
    // The source row in canonical notation, in its own row's notation.
    const auto putSource = [&](TSportRes& rec) {
        rec.Value = source.value;
        ForRow(source.grid, row, [&] { AssignRow(rec.Text, source.grid, row, source.value, sep); });
    };
    switch (source.grid) {
        case Grid::Men:
            CheckRow(row, model::kMenEvents);
            eq.menLevel =
                ForRow(Grid::Men, row, [&] { return model::MenLevelOf(row, source.value); });
            putSource(eq.men[row]);
            FillMen(eq.men, row, eq.menLevel, sep);
            eq.womenLevel =
                ForRow(Grid::Women, 1, [&] { return model::MenToWomenLevel(eq.menLevel); });
            FillWomen(eq.women, 0, eq.womenLevel, sep);
            break;
        case Grid::Women:
            CheckRow(row, model::kWomenEvents);
            eq.womenLevel =
                ForRow(Grid::Women, row, [&] { return model::WomenLevelOf(row, source.value); });
            putSource(eq.women[row]);
            FillWomen(eq.women, row, eq.womenLevel, sep);
            eq.menLevel =
                ForRow(Grid::Men, 1, [&] { return model::WomenToMenLevel(eq.womenLevel); });
            FillMen(eq.men, 0, eq.menLevel, sep);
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
            putSource(eq.distances[row - 1]);
            break;
        }
        case Grid::None:
            throw std::out_of_range("no source grid");
    }
    // The distances at the level their choice of men or women gives, the
    // source row kept as it was typed.
    FillDist(eq.distances, source.grid == Grid::Dist ? row : 0,
             distances.menChecked ? eq.menLevel : eq.womenLevel, distances.metres,
             distances.coefficients);
    return eq;
}

std::vector<TSportRes> DistanceTimes(double level, std::span<const double> metres)
{
    std::vector<TSportRes> col;
    FillDist(col, 0, level, metres, {});
    return col;
}

std::vector<model::SpeedCoefficients> DistanceCoefficients(std::span<const double> metres)
{
    std::vector<model::SpeedCoefficients> coefficients(metres.size());
    for (std::size_t i = 0; i < metres.size(); ++i)
        coefficients[i] = model::SpeedCoefficientsOf(metres[i] / 100);
    return coefficients;
}

}  // namespace strivola::sheet

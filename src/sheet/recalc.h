#pragma once

#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/events.h"
#include "model/fp.h"
#include "model/running.h"
#include "sheet/records.h"

// The arithmetic of a recalculation, kept apart from the sheet's state: every
// new value is computed here first, and the sheet changes only once all of
// them exist, so it never shows results of two levels side by side.
namespace strivola::sheet {

using MenColumn = std::array<TSportRes, model::kMenEvents + 1>;      // index = event
using WomenColumn = std::array<TSportRes, model::kWomenEvents + 1>;  // index = event

// A row whose result the model cannot compute at the levels asked for.
class RecalcError : public std::runtime_error {
public:
    RecalcError(sheet::Grid grid, int row, model::FpErrorKind kind);
    // Qualified: inside the class, Grid names the accessor.
    sheet::Grid Grid() const noexcept { return grid_; }
    int Row() const noexcept { return row_; }
    model::FpErrorKind Kind() const noexcept { return kind_; }

private:
    sheet::Grid grid_;
    int row_;
    model::FpErrorKind kind_;
};

// The row that received a new value, and that value.
struct Source {
    Grid grid = Grid::Men;
    int row = 1;
    double value = 0;
};

// What a recalculation writes: both levels and every row of the three
// columns. The source row holds its value in canonical notation.
struct Equivalence {
    double menLevel = 0;
    double womenLevel = 0;
    MenColumn men;
    WomenColumn women;
    std::vector<TSportRes> distances;  // in row order
};

struct DistanceSetup {
    std::span<const double> metres;  // the distance of each row
    bool menChecked = true;          // whose level gives the distance times
    // Each row's DistanceCoefficients, for a caller that recalculates over
    // the same distances again and again; left empty, every recalculation
    // works them out anew. The times are the same either way.
    std::span<const model::SpeedCoefficients> coefficients = {};
};

// The speed coefficients of each distance (in metres). Throws ModelError
// for a distance no level can time.
std::vector<model::SpeedCoefficients> DistanceCoefficients(std::span<const double> metres);

// Throws RecalcError naming the first row, in the order the sheet fills
// them, that cannot be computed. A source row outside its grid is a
// programming error (std::out_of_range).
Equivalence Recalculate(const Source& source, const DistanceSetup& distances,
                        std::string_view decimalSeparator);

// The distance column alone at one level (radio buttons, adding or changing
// a distance). Throws RecalcError for the first row that fails.
std::vector<TSportRes> DistanceTimes(double level, std::span<const double> metres);

}  // namespace strivola::sheet

#pragma once

#include <span>
#include <string>
#include <string_view>

#include "sheet/recalc.h"

namespace strivola::sheet {

// What committing a typed text into a row comes to, decided before anything
// is stored: the window and strivola-calc both act on this one decision.
struct CommitPlan {
    enum class Kind {
        Unchanged,   // the text is the one shown: nothing to commit
        BadFormat,   // the row's notation refuses it
        OutOfRange,  // some row of the new sheet cannot be computed
        Accepted,
    };
    Kind kind = Kind::Unchanged;
    std::string message;           // for BadFormat and OutOfRange
    Grid failedGrid = Grid::None;  // for OutOfRange: the first row that fails
    int failedRow = 0;
    Equivalence next;  // for Accepted: every value of the new sheet
};

inline constexpr std::string_view kBadFormatText = "Неправильный формат числа!";

// distanceTexts are the first-column texts of the distance rows, to name a
// distance that cannot be computed; a caller that passes none names it
// itself from failedRow.
CommitPlan PlanCommit(Grid grid, int row, std::string_view typed, std::string_view shown,
                      const DistanceSetup& distances, std::span<const std::string> distanceTexts,
                      std::string_view decimalSeparator);

// The same decision for a text that has nothing shown to compare with (a
// question from the command line): never Unchanged.
CommitPlan PlanEntry(Grid grid, int row, std::string_view typed, const DistanceSetup& distances,
                     std::span<const std::string> distanceTexts, std::string_view decimalSeparator);

}  // namespace strivola::sheet

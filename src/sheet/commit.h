#pragma once

#include <string_view>

#include "sheet/recalc.h"

namespace strivola::sheet {

// What committing a typed text into a row comes to, decided before anything
// is stored: the window and strivola-calc both act on this one decision, and
// each names a refusal with sheet/messages.h from where it failed.
struct CommitPlan {
    enum class Kind {
        Unchanged,   // the text is the one shown: nothing to commit
        BadFormat,   // the row's notation refuses it
        OutOfRange,  // some row of the new sheet cannot be computed
        Accepted,
    };
    Kind kind = Kind::Unchanged;
    Grid failedGrid = Grid::None;  // for OutOfRange: the first row that fails
    int failedRow = 0;
    Equivalence next;  // for Accepted: every value of the new sheet
};

CommitPlan PlanCommit(Grid grid, int row, std::string_view typed, std::string_view shown,
                      const DistanceSetup& distances, std::string_view decimalSeparator);

// The same decision for a text that has nothing shown to compare with (a
// question from the command line): never Unchanged.
CommitPlan PlanEntry(Grid grid, int row, std::string_view typed, const DistanceSetup& distances,
                     std::string_view decimalSeparator);

}  // namespace strivola::sheet

/*
 * Sorts a typed text into one of the plan's kinds: PlanCommit drops text equal to what is shown,
 * and PlanEntry parses the rest and recalculates.
 */
#include "sheet/commit.h"

#include "sheet/limits.h"
#include "sheet/row_notation.h"

namespace strivola::sheet {

CommitPlan PlanCommit(Grid grid, int row, std::string_view typed, std::string_view shown,
                      const DistanceSetup& distances, std::string_view sep)
{
    if (typed == shown)
        return {};
    return PlanEntry(grid, row, typed, distances, sep);
}

CommitPlan PlanEntry(Grid grid, int row, std::string_view typed, const DistanceSetup& distances,
                     std::string_view sep)
{
    CommitPlan plan;
    double value = 0;
    // The length is tested first, so ParseRow is not run on an overlong text.
    const bool ok = typed.size() <= kMaxCellText && ParseRow(grid, row, typed, value, sep);
    if (!ok) {
        plan.kind = CommitPlan::Kind::BadFormat;
        return plan;
    }
    try {
        plan.next = Recalculate({grid, row, value}, distances, sep);
        // Set only once Recalculate has returned; a RecalcError skips this line and supplies the
        // failing row instead.
        plan.kind = CommitPlan::Kind::Accepted;
    } catch (const RecalcError& e) {
        plan.kind = CommitPlan::Kind::OutOfRange;
        plan.failedGrid = e.Grid();
        plan.failedRow = e.Row();
    }
    return plan;
}

}  // namespace strivola::sheet

#include "sheet/commit.h"

#include "sheet/limits.h"

namespace strivola::sheet {

CommitPlan PlanCommit(Grid grid, int row, std::string_view typed, std::string_view shown,
                      const DistanceSetup& distances, std::span<const std::string> distanceTexts,
                      std::string_view sep)
{
    if (typed == shown)
        return {};
    return PlanEntry(grid, row, typed, distances, distanceTexts, sep);
}

CommitPlan PlanEntry(Grid grid, int row, std::string_view typed, const DistanceSetup& distances,
                     std::span<const std::string> distanceTexts, std::string_view sep)
{
    CommitPlan plan;
    double value = 0;
    const bool ok = typed.size() <= kMaxCellText && ParseRow(grid, row, typed, value, sep);
    if (!ok) {
        plan.kind = CommitPlan::Kind::BadFormat;
        plan.message = kBadFormatText;
        return plan;
    }
    try {
        plan.next = Recalculate({grid, row, value}, distances, sep);
        plan.kind = CommitPlan::Kind::Accepted;
    } catch (const RecalcError& e) {
        plan.kind = CommitPlan::Kind::OutOfRange;
        plan.failedGrid = e.grid();
        plan.failedRow = e.row();
        const bool dist =
            e.grid() == Grid::Dist && static_cast<std::size_t>(e.row()) <= distanceTexts.size();
        plan.message = OutOfRangeMessage(e.grid(), e.row(),
                                         dist ? distanceTexts[e.row() - 1] : std::string_view());
    }
    return plan;
}

}  // namespace strivola::sheet

#include "cli/calculator.h"

#include "cli/status.h"
#include "sheet/commit.h"
#include "sheet/messages.h"

namespace strivola::cli {

std::string_view DistanceTextOf(const Question& q, sheet::Grid grid, int row)
{
    const bool dist = grid == sheet::Grid::Dist && row >= 1 &&
                      static_cast<std::size_t>(row) <= q.metreTexts.size();
    return dist ? std::string_view(q.metreTexts[row - 1]) : std::string_view();
}

std::string RowNameOf(const Question& q, sheet::Grid grid, int row)
{
    return sheet::RowName(grid, row, DistanceTextOf(q, grid, row));
}

Calculator::Calculator(cli::Question question) : question_(std::move(question)) {}

Outcome Calculator::Evaluate(std::string_view text) const
{
    const cli::Question& q = question_;
    // A question from the command line has no sheet before it, so even the
    // text the window would start with is committed and gives its own level.
    sheet::CommitPlan plan =
        sheet::PlanEntry(q.grid, q.row, text, {q.metres, q.menChecked}, q.decimalSeparator);
    Outcome out;
    if (plan.kind == sheet::CommitPlan::Kind::Accepted) {
        out.answer = std::move(plan.next);
        return out;
    }
    if (plan.kind == sheet::CommitPlan::Kind::BadFormat) {
        out.failure = FailureKind::Format;
        out.message = sheet::kBadFormatText;
        return out;
    }
    out.failure = FailureKind::Range;
    out.message = sheet::OutOfRangeMessage(plan.failedGrid, plan.failedRow,
                                           DistanceTextOf(q, plan.failedGrid, plan.failedRow));
    return out;
}

int StatusOf(const Outcome& o)
{
    return o.failure == FailureKind::Format ? kExitFormat : kExitRange;
}

}  // namespace strivola::cli

#include "sheet/calculator.h"

#include <algorithm>

#include "model/fp.h"
#include "sheet/commit.h"
#include "sheet/messages.h"

namespace strivola::sheet {

void AskDistance(Question& q, double metres, std::string text)
{
    q.grid = Grid::Dist;
    const auto found = std::find(q.metres.begin(), q.metres.end(), metres);
    if (found != q.metres.end()) {
        q.row = static_cast<int>(found - q.metres.begin()) + 1;
        return;
    }
    q.metres.push_back(metres);
    q.metreTexts.push_back(std::move(text));
    q.row = static_cast<int>(q.metres.size());
}

std::string_view DistanceTextOf(const Question& q, Grid grid, int row)
{
    const bool dist =
        grid == Grid::Dist && row >= 1 && static_cast<std::size_t>(row) <= q.metreTexts.size();
    return dist ? std::string_view(q.metreTexts[row - 1]) : std::string_view();
}

std::string RowNameOf(const Question& q, Grid grid, int row)
{
    return RowName(grid, row, DistanceTextOf(q, grid, row));
}

Calculator::Calculator(sheet::Question question) : question_(std::move(question))
{
    try {
        coefficients_ = DistanceCoefficients(question_.metres);
    } catch (const model::ModelError&) {
        // A distance no level can time: each answer works them out itself
        // and names the row that fails.
    }
}

Outcome Calculator::Evaluate(std::string_view text) const
{
    const sheet::Question& q = question_;
    // A question has no sheet before it, so even the text the window would
    // start with is committed and gives its own level.
    CommitPlan plan =
        PlanEntry(q.grid, q.row, text, {q.metres, q.menChecked, coefficients_}, q.decimalSeparator);
    Outcome out;
    if (plan.kind == CommitPlan::Kind::Accepted) {
        out.answer = std::move(plan.next);
        return out;
    }
    if (plan.kind == CommitPlan::Kind::BadFormat) {
        out.failure = FailureKind::Format;
        out.message = Message(kBadFormatText);
        return out;
    }
    out.failure = FailureKind::Range;
    out.message = OutOfRangeMessage(plan.failedGrid, plan.failedRow,
                                    DistanceTextOf(q, plan.failedGrid, plan.failedRow));
    return out;
}

}  // namespace strivola::sheet

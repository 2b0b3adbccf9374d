#include "cli/calculator.h"

#include "sheet/commit.h"

namespace strivola::cli {

using sheet::Grid;

Calculator::Calculator(Question question) : question_(std::move(question))
{
    try {
        startUp_ = sheet::Recalculate({Grid::Men, 1, 10.0}, Distances(),
                                      question_.decimalSeparator);
        startUp_->men[1].Text = "10,00";
    } catch (const sheet::RecalcError& e) {
        const std::string dist =
            e.grid() == Grid::Dist ? question_.metreTexts[e.row() - 1] : std::string();
        startUpFailure_ = sheet::OutOfRangeMessage(e.grid(), e.row(), dist);
    }
}

sheet::DistanceSetup Calculator::Distances() const
{
    return {question_.metres, question_.menChecked};
}

std::string Calculator::StoredText() const
{
    const int row = question_.row;
    switch (question_.grid) {
    case Grid::Men:
        return startUp_->men[row].Text;
    case Grid::Women:
        return startUp_->women[row].Text;
    default:
        return startUp_->distances[row - 1].Text;
    }
}

Outcome Calculator::Evaluate(std::string_view text) const
{
    Outcome out;
    if (!startUp_) {
        out.failure = FailureKind::Range;
        out.message = startUpFailure_;
        return out;
    }
    const Question& q = question_;
    sheet::CommitPlan plan = sheet::PlanCommit(q.grid, q.row, text, StoredText(), Distances(),
                                               q.metreTexts, q.decimalSeparator);
    switch (plan.kind) {
    case sheet::CommitPlan::Kind::Unchanged:
        // The text shown already: the sheet stays as it is.
        out.answer = startUp_;
        break;
    case sheet::CommitPlan::Kind::Accepted:
        out.answer = std::move(plan.next);
        break;
    case sheet::CommitPlan::Kind::BadFormat:
        out.failure = FailureKind::Format;
        out.message = std::move(plan.message);
        break;
    case sheet::CommitPlan::Kind::OutOfRange:
        out.failure = FailureKind::Range;
        out.message = std::move(plan.message);
        break;
    }
    return out;
}

}  // namespace strivola::cli

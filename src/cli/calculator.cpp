#include "cli/calculator.h"

#include "sheet/commit.h"

namespace strivola::cli {

Calculator::Calculator(Question question) : question_(std::move(question)) {}

Outcome Calculator::Evaluate(std::string_view text) const
{
    const Question& q = question_;
    // A question from the command line has no sheet before it, so even the
    // text the window would start with is committed and gives its own level.
    sheet::CommitPlan plan = sheet::PlanEntry(q.grid, q.row, text, {q.metres, q.menChecked},
                                              q.metreTexts, q.decimalSeparator);
    Outcome out;
    if (plan.kind == sheet::CommitPlan::Kind::Accepted) {
        out.answer = std::move(plan.next);
        return out;
    }
    out.failure =
        plan.kind == sheet::CommitPlan::Kind::BadFormat ? FailureKind::Format : FailureKind::Range;
    out.message = std::move(plan.message);
    return out;
}

}  // namespace strivola::cli

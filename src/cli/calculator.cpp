#include "cli/calculator.h"

#include "model/notation.h"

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
        startUpFailure_ = sheet::OutOfRangeMessage(e, dist);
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
    // A text equal to the shown one commits nothing: the sheet stays as it is.
    if (text == StoredText()) {
        out.answer = startUp_;
        return out;
    }
    const Question& q = question_;
    double value = 0;
    bool ok = false;
    switch (q.grid) {
    case Grid::Men:
        ok = sheet::ParseMen(q.row, text, value, q.decimalSeparator);
        break;
    case Grid::Women:
        ok = sheet::ParseWomen(q.row, text, value, q.decimalSeparator);
        break;
    default:
        ok = model::ParseTimeRes(text, value);
        break;
    }
    if (!ok) {
        out.failure = FailureKind::Format;
        out.message = kFormatMessage;
        return out;
    }
    try {
        out.answer = sheet::Recalculate({q.grid, q.row, value}, Distances(), q.decimalSeparator);
    } catch (const sheet::RecalcError& e) {
        out.failure = FailureKind::Range;
        const std::string dist = e.grid() == Grid::Dist ? q.metreTexts[e.row() - 1] : std::string();
        out.message = sheet::OutOfRangeMessage(e, dist);
    }
    return out;
}

}  // namespace strivola::cli

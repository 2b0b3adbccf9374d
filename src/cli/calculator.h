#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/recalc.h"

namespace strivola::cli {

// One equivalence question: which row the typed result goes into, and how
// the sheet around it is set up.
struct Question {
    sheet::Grid grid = sheet::Grid::Men;
    int row = 1;                          // event number, or distance row (1-based)
    std::vector<double> metres;           // distance rows
    std::vector<std::string> metreTexts;  // each as typed
    bool menChecked = true;               // whose level gives the distance times
    std::string decimalSeparator = ",";
};

// The distance of row `row` as typed, to name the row in a message; empty
// for a classic row.
std::string_view DistanceTextOf(const Question& q, sheet::Grid grid, int row);
// The row's name (an event's, or the distance as typed) in a header or a record.
std::string RowNameOf(const Question& q, sheet::Grid grid, int row);

enum class FailureKind { Format, Range };

struct Outcome {
    std::optional<sheet::Equivalence> answer;
    FailureKind failure = FailureKind::Format;
    std::string message;  // for a failure
};

// The exit status a refused answer calls for (3 or 4).
int StatusOf(const Outcome& o);

// Answers as the main window does once the user has typed the text into the
// row and left the cell, with the question's distance rows: the same texts,
// the same levels, the same refusals.
class Calculator {
public:
    explicit Calculator(cli::Question question);

    // Qualified: inside the class, Question names the accessor.
    const cli::Question& Question() const { return question_; }
    Outcome Evaluate(std::string_view text) const;

private:
    cli::Question question_;
};

}  // namespace strivola::cli

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/running.h"
#include "sheet/recalc.h"

namespace strivola::sheet {

// One equivalence question: which row the typed result goes into, and how
// the sheet around it is set up.
struct Question {
    Grid grid = Grid::Men;
    int row = 1;                          // event number, or distance row (1-based)
    std::vector<double> metres;           // distance rows
    std::vector<std::string> metreTexts;  // each as typed
    bool menChecked = true;               // whose level gives the distance times
    std::string decimalSeparator = ",";
};

// Makes the distance `metres` (typed as `text`) the question's row: a
// distance already among the rows is that row, another is added after them.
void AskDistance(Question& q, double metres, std::string text);

// The distance of row `row` as typed, to name the row in a message; empty
// for a classic row.
std::string_view DistanceTextOf(const Question& q, Grid grid, int row);
// The row's name (an event's, or the distance as typed) in a header or a record.
std::string RowNameOf(const Question& q, Grid grid, int row);

enum class FailureKind { Format, Range };

struct Outcome {
    std::optional<Equivalence> answer;
    FailureKind failure = FailureKind::Format;
    std::string message;  // for a failure
};

// Answers as the main window does once the user has typed the text into the
// row and left the cell, with the question's distance rows: the same texts,
// the same levels, the same refusals. The distances' coefficients are
// worked out once, for every answer to come.
class Calculator {
public:
    explicit Calculator(sheet::Question question);

    // Qualified: inside the class, Question names the accessor.
    const sheet::Question& Question() const { return question_; }
    Outcome Evaluate(std::string_view text) const;

private:
    sheet::Question question_;
    std::vector<model::SpeedCoefficients> coefficients_;
};

}  // namespace strivola::sheet

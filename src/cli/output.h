#pragma once

#include <string>
#include <string_view>

#include "cli/calculator.h"
#include "cli/cells.h"
#include "cli/json_writer.h"
#include "model/forecast.h"
#include "model/pace.h"
#include "model/texts.h"

namespace strivola::cli {

std::string AnswerJson(const Question& q, const sheet::Equivalence& eq);
// The same appended to out, for the many answers of a batch or a table,
// or written by w, which may go on with the next answer.
void AppendAnswerJson(std::string& out, const Question& q, const sheet::Equivalence& eq);
void AppendAnswerJson(JsonWriter& w, const Question& q, const sheet::Equivalence& eq);
std::string AnswerText(const Question& q, const sheet::Equivalence& eq, bool pace);
std::string AnswerDelimited(const Question& q, const sheet::Equivalence& eq, Delimited kind,
                            bool pace);

// A refusal with where it happened ("line" of a batch, "row" of a table,
// counted from 1) and the text refused, made valid UTF-8.
std::string FailureJson(const Outcome& failure, std::string_view where, long long number,
                        std::string_view input);

// The refusal of a batch line too long to read.
inline constexpr const char* kLongLineMessage = STRIVOLA_TEXT("Cli", "Строка длиннее 1 МиБ");

std::string ForecastJson(const model::YearSequence& years, const std::string& decimalSeparator);
std::string ForecastText(const model::YearSequence& years, const std::string& decimalSeparator);
std::string ForecastDelimited(const model::YearSequence& years, const std::string& decimalSeparator,
                              Delimited kind);

std::string EventListJson();
std::string EventListText();

// The distance a row's time is run over, for its pace; 0 for a mark.
double PaceMetres(const Question& q, sheet::Grid grid, int row);

// Pace per kilometre, per mile and speed as the text outputs show them;
// three empty texts for a mark or a time without a pace.
struct PaceCells {
    std::string perKm;
    std::string perMile;
    std::string kmh;
};
PaceCells PaceOf(double seconds, double metres, std::string_view decimalSeparator);

// The headings of the pace cells after a result, in the text table and in
// the records: the pace's units.
using model::kPacePerKm;
using model::kPacePerMile;
using model::kSpeed;

}  // namespace strivola::cli

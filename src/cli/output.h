#pragma once

#include <string>
#include <string_view>

#include "cli/calculator.h"
#include "model/forecast.h"

namespace strivola::cli {

std::string AnswerJson(const Question& q, const sheet::Equivalence& eq);
std::string AnswerText(const Question& q, const sheet::Equivalence& eq);
// A refused line of a batch: its number from 1 and its text, made valid UTF-8.
std::string FailureJson(const Outcome& failure, long long line, std::string_view input);

// The refusal of a batch line too long to read.
inline constexpr const char* kLongLineMessage = "Строка длиннее 1 МиБ";

std::string ForecastJson(const model::YearSequence& years, const std::string& decimalSeparator);
std::string ForecastText(const model::YearSequence& years, const std::string& decimalSeparator);

std::string EventListJson();
std::string EventListText();

}  // namespace strivola::cli

#pragma once

#include <string>

#include "cli/calculator.h"
#include "model/forecast.h"

namespace strivola::cli {

std::string AnswerJson(const Question& q, const sheet::Equivalence& eq);
std::string AnswerText(const Question& q, const sheet::Equivalence& eq);
std::string FailureJson(const Outcome& failure);

std::string ForecastJson(const model::YearSequence& years, const std::string& decimalSeparator);
std::string ForecastText(const model::YearSequence& years, const std::string& decimalSeparator);

std::string EventListJson();
std::string EventListText();

}  // namespace strivola::cli

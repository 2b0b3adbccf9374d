#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/calculator.h"

namespace strivola::cli {

enum class Mode { Equivalence, Forecast, ListEvents, Help, Version };

struct Options {
    Mode mode = Mode::Equivalence;
    Question question;          // for Mode::Equivalence
    std::string result;         // the typed result, unless batch
    bool batch = false;
    bool json = false;
    std::uint16_t firstYear = 0;  // for Mode::Forecast
    std::uint16_t lastYear = 0;
    std::uint8_t yearStep = 1;
    std::string decimalSeparator;
};

struct ParsedArguments {
    bool ok = false;
    Options options;
    std::string error;  // why the command line was refused, in Russian
};

// args[0] is the program's name. currentYear and localeSeparator are the
// defaults the environment gives.
ParsedArguments ParseArguments(const std::vector<std::string>& args, int currentYear,
                               const std::string& localeSeparator);

// A distance for the command line: whole metres or with a decimal point,
// 200 to 100000. False for anything else.
bool ParseMetres(const std::string& text, double& metres);

}  // namespace strivola::cli

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/calculator.h"
#include "model/forecast_period.h"
#include "sheet/equivalence_table.h"

namespace strivola::cli {

enum class Mode { Equivalence, Table, Forecast, ListEvents, Help, Version };

enum class Format { Text, Json, Csv, Tsv };

using sheet::AllTableColumns;
using sheet::RangeTexts;
using sheet::TableColumn;

struct Options {
    Mode mode = Mode::Equivalence;
    Question question;   // for Mode::Equivalence and Mode::Table
    std::string result;  // the typed result, unless batch
    bool batch = false;
    Format format = Format::Text;
    bool pace = false;  // pace and speed in text, TSV and CSV too
    RangeTexts range;   // for Mode::Table
    // For Mode::Table: all classic events and the distances by default.
    std::vector<TableColumn> columns;
    model::ForecastPeriod period;  // for Mode::Forecast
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

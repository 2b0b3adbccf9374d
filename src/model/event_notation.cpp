/*
 * Formats and parses event results, choosing time or mark notation by sex and event number, for a
 * single result or a whole forecast column.
 */
#include "model/event_notation.h"

#include "model/notation.h"

namespace strivola::model {

std::string FormatEvent(Sex sex, int event, double value, std::string_view sep)
{
    std::string text;
    AssignEvent(text, sex, event, value, sep);
    return text;
}

bool ParseEvent(Sex sex, int event, std::string_view text, double& value, std::string_view sep)
{
    // The separator matters only for marks; times are parsed without it.
    return IsTimeEvent(sex, event) ? ParseTimeRes(text, value) : ParseMarkRes(text, value, sep);
}

ForecastRows FormatForecast(const ForecastColumn& column, std::string_view sep)
{
    ForecastRows rows;
    // Events count from 1, so element 0 keeps its defaults.
    for (int r = 1; r <= kMenEvents; ++r) {
        rows.men[r].Value = column.men[r];
        AssignEvent(rows.men[r].Text, Sex::Men, r, column.men[r], sep);
    }
    for (int r = 1; r <= kWomenEvents; ++r) {
        rows.women[r].Value = column.women[r];
        AssignEvent(rows.women[r].Text, Sex::Women, r, column.women[r], sep);
    }
    return rows;
}

}  // namespace strivola::model

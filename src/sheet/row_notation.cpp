/*
 * Sends a row to the model's notation that fits it: the grid picks the sex, and the row number is
 * the event. Reading, formatting and assigning branch alike, so a row's text is read in the
 * notation it was written in.
 */
#include "sheet/row_notation.h"

#include "model/event_notation.h"
#include "model/events.h"
#include "model/notation.h"

namespace strivola::sheet {

bool IsTimeRow(Grid grid, int row)
{
    switch (grid) {
        case Grid::Men:
            return model::IsMenTimeEvent(row);
        case Grid::Women:
            return model::IsWomenTimeEvent(row);
        // Distance rows hold times whatever their number; Grid::None gets the same answer.
        default:
            return true;
    }
}

bool ParseRow(Grid grid, int row, std::string_view text, double& value, std::string_view sep)
{
    switch (grid) {
        case Grid::Men:
            return model::ParseEvent(model::Sex::Men, row, text, value, sep);
        case Grid::Women:
            return model::ParseEvent(model::Sex::Women, row, text, value, sep);
        // The separator is not passed on here: a time is read without it, unlike a classic event.
        default:
            return model::ParseTimeRes(text, value);
    }
}

std::string FormatRow(Grid grid, int row, double value, std::string_view sep)
{
    switch (grid) {
        case Grid::Men:
            return model::FormatEvent(model::Sex::Men, row, value, sep);
        case Grid::Women:
            return model::FormatEvent(model::Sex::Women, row, value, sep);
        default:
            return model::FormatTimeRes(value);
    }
}

// Fills the caller's text in place, where FormatRow returns a new string.
void AssignRow(model::ResText& text, Grid grid, int row, double value, std::string_view sep)
{
    switch (grid) {
        case Grid::Men:
            return model::AssignEvent(text, model::Sex::Men, row, value, sep);
        case Grid::Women:
            return model::AssignEvent(text, model::Sex::Women, row, value, sep);
        default:
            return model::AssignTimeRes(text, value);
    }
}

}  // namespace strivola::sheet

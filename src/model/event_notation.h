#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/events.h"
#include "model/forecast.h"
#include "model/notation.h"
#include "model/res_text.h"

// Each classic event's notation: a time for the runs, hurdles and the
// steeplechase, a mark for the jumps and throws. The window, the forecast
// and strivola-calc all write and read an event's result through here.
namespace strivola::model {

enum class Sex : std::uint8_t { Men, Women };

// One shown result of a classic event.
struct TSportRes {
    ResText Text;      // exactly as shown in the cell
    double Value = 0;  // seconds or metres
};

inline bool IsTimeEvent(Sex sex, int event)
{
    return sex == Sex::Men ? IsMenTimeEvent(event) : IsWomenTimeEvent(event);
}

std::string FormatEvent(Sex sex, int event, double value, std::string_view decimalSeparator);
// The same text written over the one `text` (a std::string or a ResText)
// had, in its storage. Inline: a recalculation calls it for every row.
template <typename Text>
inline void AssignEvent(Text& text, Sex sex, int event, double value,
                        std::string_view decimalSeparator)
{
    if (IsTimeEvent(sex, event))
        AssignTimeRes(text, value);
    else
        AssignMarkRes(text, value, decimalSeparator);
}
bool ParseEvent(Sex sex, int event, std::string_view text, double& value,
                std::string_view decimalSeparator);

// One forecast year in the notation of each row: what the forecast table
// shows for that year.
struct ForecastRows {
    std::array<TSportRes, kMenEvents + 1> men;  // index = event
    std::array<TSportRes, kWomenEvents + 1> women;
};
ForecastRows FormatForecast(const ForecastColumn& column, std::string_view decimalSeparator);

}  // namespace strivola::model

#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/event_notation.h"
#include "model/forecast.h"

namespace strivola::forecast {

// What the chart shows: one classic event of one sex, or both levels.
struct ChartChoice {
    enum class Kind { Men, Women, Levels };
    Kind kind = Kind::Men;
    int row = 1;  // the event number; unused for the levels

    // The place in the chart's list: the men's events, the women's, then
    // the levels.
    static ChartChoice AtListIndex(int index);
    int listIndex() const;
    model::Sex sex() const;  // of an event
    bool isTime() const;     // shown with better (smaller) values up
    bool operator==(const ChartChoice&) const = default;
};

inline constexpr int kChartChoices = model::kMenEvents + model::kWomenEvents + 1;

// The list's texts, in list order.
QStringList ChartChoiceNames();

// One curve: its value for every year column of the sequence, in order.
struct ChartSeries {
    QString name;
    std::vector<double> values;
};

// Straight from the model, one value per year column: one series for an
// event, two (the men's and the women's level) for the levels.
std::vector<ChartSeries> ForecastSeries(const model::YearSequence& years, ChartChoice choice);

// A level as the chart writes it: two decimals.
QString LevelText(double level, const std::string& decimalSeparator);

// The indices of the values a plot `columns` pixels wide can show apart:
// the first and the last, and in each pixel column its minimum and its
// maximum, in order. Every index when there are no more than that.
std::vector<std::int32_t> ThinToColumns(std::span<const double> values, int columns);

// Round tick values over [low, high], at most about maxTicks of them:
// steps of 1, 2 or 5 times a power of ten, and for times also of whole
// minutes and hours.
std::vector<double> NiceTicks(double low, double high, int maxTicks, bool time);

}  // namespace strivola::forecast

/*
 * Turns a chart choice and a sequence of years into curves, and supplies the arithmetic for
 * drawing them. A list index becomes a ChartChoice, ForecastSeries asks the model for one column
 * per year, ThinToColumns cuts the points down to what the plot's width can show, and NiceTicks
 * picks the axis values. The functions share no state, but the list order in AtListIndex,
 * listIndex and ChartChoiceNames has to stay the same.
 */
#include "forecast/chart_series.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

#include "model/events.h"

namespace strivola::forecast {

// List indices start at 0 and event rows at 1, hence the + 1 here and the - 1 in listIndex, its
// inverse. Any index past the women's events means the levels.
ChartChoice ChartChoice::AtListIndex(int index)
{
    if (index < model::kMenEvents)
        return {Kind::Men, index + 1};
    if (index < model::kMenEvents + model::kWomenEvents)
        return {Kind::Women, index - model::kMenEvents + 1};
    return {Kind::Levels, 0};
}

int ChartChoice::listIndex() const
{
    switch (kind) {
        case Kind::Men:
            return row - 1;
        case Kind::Women:
            return model::kMenEvents + row - 1;
        case Kind::Levels:
            break;
    }
    return kChartChoices - 1;
}

model::Sex ChartChoice::sex() const
{
    return kind == Kind::Women ? model::Sex::Women : model::Sex::Men;
}

// The kind is tested first because sex() answers Men for the levels too, and their row is no event
// number.
bool ChartChoice::isTime() const
{
    return kind != Kind::Levels && model::IsTimeEvent(sex(), row);
}

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QStringList ChartChoiceNames()
{
    QStringList names;
    for (int r = 1; r <= model::kMenEvents; ++r)
        names << QCoreApplication::translate("strivola::forecast::ChartWindow", "Мужчины: %1")
                     .arg(Utf8(model::MenEventName(r)));
    for (int r = 1; r <= model::kWomenEvents; ++r)
        names << QCoreApplication::translate("strivola::forecast::ChartWindow", "Женщины: %1")
                     .arg(Utf8(model::WomenEventName(r)));
    names << QCoreApplication::translate("strivola::forecast::ChartWindow",
                                         "Уровни мужчин и женщин");
    return names;
}

std::vector<ChartSeries> ForecastSeries(const model::YearSequence& years, ChartChoice choice)
{
    const auto count = static_cast<std::size_t>(years.count);
    std::vector<ChartSeries> series;
    if (choice.kind == ChartChoice::Kind::Levels) {
        series = {{QCoreApplication::translate("strivola::forecast::ChartWindow", "Мужчины"), {}},
                  {QCoreApplication::translate("strivola::forecast::ChartWindow", "Женщины"), {}}};
        series[0].values.reserve(count);
        series[1].values.reserve(count);
        for (std::int32_t k = 0; k < years.count; ++k) {
            const model::ForecastColumn column = model::ForecastRecords(years.YearAt(k));
            series[0].values.push_back(column.menLevel);
            series[1].values.push_back(column.womenLevel);
        }
        return series;
    }
    const bool men = choice.kind == ChartChoice::Kind::Men;
    // The curve is named by its entry in the choice list, so the names must keep the order that
    // listIndex counts in.
    series = {{ChartChoiceNames().at(choice.listIndex()), {}}};
    series[0].values.reserve(count);
    for (std::int32_t k = 0; k < years.count; ++k) {
        const model::ForecastColumn column = model::ForecastRecords(years.YearAt(k));
        series[0].values.push_back(men ? column.men[choice.row] : column.women[choice.row]);
    }
    return series;
}

QString LevelText(double level, const std::string& decimalSeparator)
{
    // QString::number writes a point whatever the locale, so there is exactly one to replace.
    return QString::number(level, 'f', 2).replace('.', QString::fromStdString(decimalSeparator));
}

std::vector<std::int32_t> ThinToColumns(std::span<const double> values, int columns)
{
    const auto n = static_cast<std::int64_t>(values.size());
    std::vector<std::int32_t> kept;
    // The limit is two indices per pixel column plus the two ends; thinning a shorter input would
    // gain nothing. The sum is done in 64 bits so that doubling cannot overflow.
    if (n <= 2 * static_cast<std::int64_t>(std::max(columns, 1)) + 2) {
        kept.resize(static_cast<std::size_t>(n));
        for (std::int64_t i = 0; i < n; ++i)
            kept[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(i);
        return kept;
    }
    kept.reserve(2 * static_cast<std::size_t>(columns) + 2);
    const auto keep = [&](std::int64_t i) {
        // Accepts only growing indices, which drops repeats: a flat column has low == high and
        // adds one index, and the first or last value may already be its column's extreme.
        if (kept.empty() || kept.back() < i)
            kept.push_back(static_cast<std::int32_t>(i));
    };
    keep(0);
    std::int64_t start = 0;
    for (std::int64_t c = 0; c < columns; ++c) {
        // Multiplying before dividing spreads the remainder: 10 values over 3 columns end at 3, 6
        // and 10, so no value is left out.
        const std::int64_t end = (c + 1) * n / columns;  // one past the column's last index
        if (end <= start)
            continue;
        std::int64_t low = start;
        std::int64_t high = start;
        for (std::int64_t i = start + 1; i < end; ++i) {
            if (values[static_cast<std::size_t>(i)] < values[static_cast<std::size_t>(low)])
                low = i;
            if (values[static_cast<std::size_t>(i)] > values[static_cast<std::size_t>(high)])
                high = i;
        }
        // The earlier extreme goes first, whichever it is; otherwise keep would reject it and the
        // curve would lose a peak or a dip.
        keep(std::min(low, high));
        keep(std::max(low, high));
        start = end;
    }
    keep(n - 1);
    return kept;
}

std::vector<double> NiceTicks(double low, double high, int maxTicks, bool time)
{
    std::vector<double> ticks;
    // Written as a negation so that a NaN bound also yields no ticks.
    if (!(high > low) || maxTicks < 1)
        return ticks;
    const double rough = (high - low) / maxTicks;
    double step = 0;
    // Beyond a minute a time steps by whole minutes or hours, as a clock reads.
    if (time && rough > 30) {
        // Takes the first step not below the rough one: a span of 600 with 8 ticks gives 75, so
        // the step is 120 and 0 to 600 gets six ticks.
        for (const double s : {60.0, 120.0, 300.0, 600.0, 900.0, 1800.0, 3600.0, 7200.0}) {
            step = s;
            if (s >= rough)
                break;
        }
    }
    // Also reached by times whose rough step exceeds 7200. A rough step of 0.7 has the decade 0.1,
    // where 0.5 is too small, so the factor 10 gives 1.
    if (step < rough) {
        const double decade = std::pow(10.0, std::floor(std::log10(rough)));
        for (const double m : {1.0, 2.0, 5.0, 10.0}) {
            step = m * decade;
            if (step >= rough)
                break;
        }
    }
    // Each tick is a multiple of the step, not a running sum, so rounding errors do not pile up.
    // The small allowance keeps a tick that rounding pushed just past high.
    for (double k = std::ceil(low / step); k * step <= high + step * 1e-9; k += 1)
        ticks.push_back(k * step);
    return ticks;
}

}  // namespace strivola::forecast

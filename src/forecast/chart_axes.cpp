/*
 * Sets the range and labels of the two chart axes. LabelYears and LabelValues each work out a
 * span, take tick values for it from NiceTicks and pass both to Label, which replaces whatever the
 * axis showed before.
 */
#include "forecast/chart_axes.h"

#include <QCategoryAxis>

#include <algorithm>
#include <cmath>
#include <functional>

#include "model/event_notation.h"

namespace strivola::forecast {

namespace {

constexpr int kMaxTicks = 8;

// Labels at round values only, so that a time axis can be labelled as the
// program writes times. A tick at `low` itself is labelled too.
void Label(QCategoryAxis& axis, double low, double high, const std::vector<double>& ticks,
           const std::function<QString(double)>& label)
{
    // Old labels go first, since a category axis keeps its labels unique and would refuse a
    // repeated text.
    for (const QString& old : axis.categoriesLabels())
        axis.remove(old);
    axis.setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // The start lies a billionth of the span under low, so that a tick exactly at low still ends a
    // category of some width.
    axis.setStartValue(low - (high - low) * 1e-9);
    axis.setRange(low, high);
    QString last;
    for (const double t : ticks) {
        const QString text = label(t);
        if (t < low || t > high || text == last)
            continue;
        axis.append(text, t);
        last = text;
    }
}

}  // namespace

void LabelYears(QCategoryAxis& axis, const model::YearSequence& years)
{
    const double first = years.YearAt(0);
    const double last = years.YearAt(years.count - 1);
    // One year alone would give an empty span, for which NiceTicks returns nothing; 2030 becomes
    // 2029 to 2031.
    const double low = years.count > 1 ? first : first - 1;
    const double high = years.count > 1 ? last : first + 1;
    std::vector<double> ticks;
    // Short spans get fractional steps: 2020 to 2022 is stepped by 0.5, and only the three whole
    // years are kept.
    for (const double t : NiceTicks(low, high, kMaxTicks, false))
        if (t == std::floor(t))
            ticks.push_back(t);
    Label(axis, low, high, ticks, [](double t) { return QString::number(std::lround(t)); });
}

void LabelValues(QCategoryAxis& axis, ChartChoice choice, const std::vector<ChartSeries>& curves,
                 const std::string& decimalSeparator)
{
    // There must be at least one curve, and every curve needs at least one value, because the
    // extremes are dereferenced unchecked.
    double low = curves.front().values.front();
    double high = low;
    for (const ChartSeries& s : curves) {
        const auto [lo, hi] = std::minmax_element(s.values.begin(), s.values.end());
        low = std::min(low, *lo);
        high = std::max(high, *hi);
    }
    // A flat curve still gets a readable scale around it.
    constexpr double kNarrowest = 0.05;
    // Curves flat at 10 get 9.975 to 10.025 here, and the margin then widens that to 9.9725 to
    // 10.0275.
    if (high - low < kNarrowest) {
        const double middle = (low + high) / 2;
        low = middle - kNarrowest / 2;
        high = middle + kNarrowest / 2;
    }
    const double margin = (high - low) * 0.05;
    low -= margin;
    high += margin;
    const auto label = [&](double value) {
        if (choice.kind == ChartChoice::Kind::Levels)
            return LevelText(value, decimalSeparator);
        return QString::fromStdString(
            model::FormatEvent(choice.sex(), choice.row, value, decimalSeparator));
    };
    Label(axis, low, high, NiceTicks(low, high, kMaxTicks, choice.isTime()), label);
    axis.setReverse(choice.isTime());  // a better time is a smaller one: up
}

}  // namespace strivola::forecast

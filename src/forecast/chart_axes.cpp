#include "forecast/chart_axes.h"

#include <QCategoryAxis>

#include <algorithm>
#include <cmath>
#include <functional>

#include "model/notation.h"

namespace strivola::forecast {

namespace {

constexpr int kMaxTicks = 8;

// An axis with labels at round values only, so that a time axis can be
// labelled as the program writes times.
QCategoryAxis* LabelledAxis(double low, double high, const std::vector<double>& ticks,
                            const std::function<QString(double)>& label)
{
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(low, high);
    axis->setStartValue(low);
    QString last;
    for (const double t : ticks) {
        const QString text = label(t);
        if (t <= low || t > high || text == last)
            continue;
        axis->append(text, t);
        last = text;
    }
    return axis;
}

}  // namespace

QCategoryAxis* YearAxis(const model::YearSequence& years)
{
    const double first = years.YearAt(0);
    const double last = years.YearAt(years.count - 1);
    const double low = years.count > 1 ? first : first - 1;
    const double high = years.count > 1 ? last : first + 1;
    std::vector<double> ticks;
    for (const double t : NiceTicks(low, high, kMaxTicks, false))
        if (t == std::floor(t))
            ticks.push_back(t);
    // The first year is labelled too: the range starts just before it.
    QCategoryAxis* axis = LabelledAxis(low - 1e-9, high, ticks,
                                       [](double t) { return QString::number(std::lround(t)); });
    axis->setRange(low, high);
    axis->setTitleText("Год");
    return axis;
}

QCategoryAxis* ValueAxis(ChartChoice choice, const std::vector<ChartSeries>& curves,
                         const std::string& decimalSeparator)
{
    double low = curves.front().values.front();
    double high = low;
    for (const ChartSeries& s : curves) {
        const auto [lo, hi] = std::minmax_element(s.values.begin(), s.values.end());
        low = std::min(low, *lo);
        high = std::max(high, *hi);
    }
    // A flat curve still gets a readable scale around it.
    constexpr double kNarrowest = 0.05;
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
        return QString::fromStdString(choice.isTime()
                                          ? model::FormatTimeRes(value)
                                          : model::FormatMarkRes(value, decimalSeparator));
    };
    QCategoryAxis* axis =
        LabelledAxis(low, high, NiceTicks(low, high, kMaxTicks, choice.isTime()), label);
    axis->setReverse(choice.isTime());  // a better time is a smaller one: up
    return axis;
}

}  // namespace strivola::forecast

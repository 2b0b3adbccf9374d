/*
 * Turns each event's best results by season into a read-only table and into chart lines.
 * setSeasons() takes the events and derives the years from them; data() then finds the cell's
 * season through best() and words it with cellText() or, at more length, changeText(). trend()
 * reads the same events, so the chart and the table agree.
 */
#include "app/journal/season_model.h"

#include <cmath>

#include "app/journal/journal_texts.h"

namespace strivola::app {

SeasonModel::SeasonModel(const QString& decimalSeparator, QObject* parent)
    : QAbstractTableModel(parent), separator_(decimalSeparator)
{
}

void SeasonModel::setSeasons(std::vector<journal::EventSeasons> events)
{
    // Rows come from the events and columns from the years, so both change within one reset.
    // Pointers that best() gave out earlier are no longer valid after it.
    beginResetModel();
    events_ = std::move(events);
    years_ = journal::SeasonsOf(events_);
    endResetModel();
}

const journal::SeasonBest* SeasonModel::best(int row, int year) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    for (const journal::SeasonBest& s : events_[static_cast<std::size_t>(row)].seasons)
        if (s.season == year)
            return &s;
    return nullptr;
}

QString SeasonModel::cellText(const journal::SeasonBest& best) const
{
    return QStringLiteral("%1 (%2)").arg(ResultShown(best.event, best.text, separator_),
                                         LevelText(best.level, separator_));
}

QString SeasonModel::changeText(const journal::SeasonBest& best, int row) const
{
    const QString said =
        tr("%1: %2, уровень %3")
            .arg(DateShown(best.date), ResultShown(best.event, best.text, separator_),
                 LevelText(best.level, separator_));
    if (!best.change)
        return said;
    // Relies on the event's seasons running earliest first: the last one met below best.season is
    // the season before. With 2019, 2021 and 2022, the best of 2022 is compared with 2021.
    int before = 0;
    for (const journal::SeasonBest& s : events_[static_cast<std::size_t>(row)].seasons)
        if (s.season < best.season)
            before = s.season;
    // A minus sign, not a hyphen, as the level is a number read aloud.
    const QString sign = *best.change < 0 ? QStringLiteral("−") : QStringLiteral("+");
    // The sign is written apart, so the level is given by its size: a change of -1.5 shows the
    // minus and then 1.5. No change at all gets a plus.
    return said + QStringLiteral("; ") +
           tr("к %1: %2").arg(before).arg(sign + LevelText(std::fabs(*best.change), separator_));
}

std::vector<forecast::DatedSeries> SeasonModel::trend() const
{
    std::vector<forecast::DatedSeries> out;
    for (const journal::EventSeasons& e : events_) {
        // An event without seasons still gives a line, with its name and no points.
        forecast::DatedSeries line{EventShown(e.event), {}};
        for (const journal::SeasonBest& s : e.seasons)
            line.points.push_back(
                {DayNumber({s.season, 7, 1}), s.level,
                 QStringLiteral("%1 · %2 · %3").arg(s.season).arg(line.name, cellText(s))});
        out.push_back(std::move(line));
    }
    return out;
}

int SeasonModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(events_.size());
}

int SeasonModel::columnCount(const QModelIndex& parent) const
{
    // Column 0 names the event, so column c stands for years_[c - 1]: with 2021 and 2023 there are
    // three columns, and column 2 is 2023.
    return parent.isValid() ? 0 : 1 + static_cast<int>(years_.size());
}

QVariant SeasonModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole)
        return {};
    const auto& e = events_[static_cast<std::size_t>(index.row())];
    if (index.column() == 0)
        return role == Qt::ToolTipRole ? QVariant() : QVariant(EventShown(e.event));
    const journal::SeasonBest* s =
        best(index.row(), years_[static_cast<std::size_t>(index.column() - 1)]);
    // The event has no result in that year: the cell is blank and shows no tooltip.
    if (!s)
        return role == Qt::ToolTipRole ? QVariant() : QVariant(QString());
    if (role == Qt::DisplayRole)
        return cellText(*s);
    return changeText(*s, index.row());
}

QVariant SeasonModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0)
        return tr("Вид");
    if (section > 0 && section <= static_cast<int>(years_.size()))
        return QString::number(years_[static_cast<std::size_t>(section - 1)]);
    return {};
}

}  // namespace strivola::app

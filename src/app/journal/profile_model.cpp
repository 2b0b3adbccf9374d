/*
 * Serves the best results to table views as read-only rows, with a percent that can also be drawn
 * as a bar. setProfile() keeps the list in the order given and derives from it the point where the
 * bars start; data() turns each percent into a share of the range from that point to 100, and
 * headerData() tells the reader where the range begins. All of them rely on the same scaleFrom_,
 * so it changes only inside the model reset.
 */
#include "app/journal/profile_model.h"

#include <algorithm>
#include <cmath>

#include "app/journal/journal_texts.h"

namespace strivola::app {

ProfileModel::ProfileModel(const QString& decimalSeparator, QObject* parent)
    : QAbstractTableModel(parent), separator_(decimalSeparator)
{
}

void ProfileModel::setProfile(std::vector<journal::Best> best)
{
    beginResetModel();
    best_ = std::move(best);
    double lowest = 100;
    for (const journal::Best& b : best_)
        lowest = std::min(lowest, b.percent);
    // With the lowest at 82.3, 77.3 / 5 floors to 15 and the bars start at 75, which gives that
    // event a share of 7.3 / 25, about 0.29. As lowest begins at 100, the start is at most 95, so
    // the division in data() never meets a zero.
    scaleFrom_ = best_.empty() ? 0 : std::max(0.0, 5 * std::floor((lowest - 5) / 5));
    endResetModel();
}

int ProfileModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(best_.size());
}

int ProfileModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProfileModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const journal::Best& b = best_[static_cast<std::size_t>(index.row())];
    if (role == kShareRole)
        return (b.percent - scaleFrom_) / (100 - scaleFrom_);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
        case Event:
            return EventShown(b.event);
        case Mark:
            return ResultShown(b.event, b.text, separator_);
        case Date:
            return DateShown(b.date);
        case Level:
            return LevelText(b.level, separator_);
        case Percent:
            return LevelText(b.percent, separator_) + QStringLiteral(" %");
        default:
            return {};
    }
}

QVariant ProfileModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != kPlainHeadRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const heads[] = {QT_TR_NOOP("Вид"), QT_TR_NOOP("Лучший результат"),
                                        QT_TR_NOOP("Дата"), QT_TR_NOOP("Уровень"),
                                        QT_TR_NOOP("От лучшего уровня")};
    if (section == Percent && scaleFrom_ > 0 && role == Qt::DisplayRole)
        return tr("От лучшего (с %1 %)").arg(static_cast<int>(scaleFrom_));
    return section >= 0 && section < ColumnCount ? tr(heads[section]) : QVariant();
}

}  // namespace strivola::app

#include "app/journal/athlete_model.h"

#include <algorithm>

#include "app/journal/journal_texts.h"

namespace strivola::app {

AthleteModel::AthleteModel(QObject* parent) : QAbstractTableModel(parent) {}

void AthleteModel::setAthletes(std::vector<journal::Athlete> athletes)
{
    beginResetModel();
    athletes_ = std::move(athletes);
    shown_ = std::min(listedCount(), kPage);
    endResetModel();
}

int AthleteModel::rowOf(std::int64_t id)
{
    const auto it = std::find_if(athletes_.begin(), athletes_.end(),
                                 [id](const journal::Athlete& a) { return a.id == id; });
    if (it == athletes_.end())
        return -1;
    const int row = static_cast<int>(it - athletes_.begin());
    if (row >= shown_) {
        const int upTo = std::min(listedCount(), row + 1 + kPage);
        beginInsertRows({}, shown_, upTo - 1);
        shown_ = upTo;
        endInsertRows();
    }
    return row;
}

int AthleteModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shown_;
}

int AthleteModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AthleteModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shown_)
        return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const journal::Athlete& a = athlete(index.row());
    switch (index.column()) {
        case Name:
            return QString::fromStdString(a.name);
        case Sex:
            return SexShown(a.sex);
        case BirthYear:
            return a.birthYear ? QString::number(*a.birthYear) : QString();
        case Group:
            return QString::fromStdString(a.group);
        default:
            return {};
    }
}

QVariant AthleteModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const heads[] = {"Спортсмен", "Пол", "Год рожд.", "Группа"};
    return section >= 0 && section < ColumnCount ? QString(heads[section]) : QVariant();
}

bool AthleteModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && shown_ < listedCount();
}

void AthleteModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const int upTo = std::min(listedCount(), shown_ + kPage);
    beginInsertRows({}, shown_, upTo - 1);
    shown_ = upTo;
    endInsertRows();
}

}  // namespace strivola::app

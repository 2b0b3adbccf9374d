/*
 * Sorts the results by their raw keys while the draft row stays at the bottom in either order.
 */
#include "app/journal/result_sort_model.h"

#include "app/journal/result_model.h"

namespace strivola::app {

ResultSortModel::ResultSortModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setSortRole(ResultModel::kSortRole);
}

bool ResultSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // The proxy turns the comparison round for a descending order.
    const bool ascending = sortOrder() == Qt::AscendingOrder;
    // Descending reverses the comparison, so the draft counts as greatest when ascending and as
    // least when descending, which puts it last both ways.
    if (left.data(ResultModel::kDraftRole).toBool())
        return !ascending;
    if (right.data(ResultModel::kDraftRole).toBool())
        return ascending;
    const QVariant l = left.data(sortRole());
    const QVariant r = right.data(sortRole());
    if (l.typeId() == QMetaType::Double && r.typeId() == QMetaType::Double) {
        if (l.toDouble() != r.toDouble())
            return l.toDouble() < r.toDouble();
        return left.row() < right.row();  // equal keys keep the journal's order
    }
    // Reached when a key is not a double, as with notes, which compare as text.
    return QSortFilterProxyModel::lessThan(left, right);
}

}  // namespace strivola::app

/*
 * Keeps the texts of the whole grid, header included, in one vector and converts between grid rows
 * and model rows, which are one lower. A view's edit through setData and the program's own writes
 * both end in set, which drops an unchanged text and announces any other as a header change or
 * through changed. While an update is open, changed only widens a range per column, and endUpdate
 * tells the ranges once the count is back at zero.
 */
#include "widgets/grid_model.h"

#include <algorithm>
#include <utility>

namespace strivola::widgets {

// The header and one empty row. The header row must always exist, or rowCount would return -1.
GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent), rows_(2) {}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size()) - 1;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kCols;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) {
        // One text for the pointer and the screen reader.
        const QString tip = toolTip ? toolTip(index.column(), index.row() + 1) : QString();
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return rows_[index.row() + 1][index.column()];
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kCols)
        return rows_[0][section];
    return {};
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    set(index.column(), index.row() + 1, value.toString());
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // This flag keeps a view from editing column 0; setData itself accepts either column.
    if (index.column() == 1)
        f |= Qt::ItemIsEditable;
    return f;
}

void GridModel::set(int col, int row, const QString& text)
{
    QString& cell = rows_.at(row)[col];
    if (cell == text)
        return;
    cell = text;
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, col, col);
    else
        changed(col, row - 1);
}

void GridModel::changed(int col, int modelRow)
{
    if (updates_ == 0) {
        const QModelIndex i = index(modelRow, col);
        emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
        return;
    }
    // -1 marks an untouched column. Changes in rows 5, 2 and 7 give 5..5, then 2..5, then 2..7.
    Pending& p = pending_[col];
    p.first = p.first < 0 ? modelRow : std::min(p.first, modelRow);
    p.last = std::max(p.last, modelRow);
}

void GridModel::setGridRows(int rows)
{
    rows = std::max(rows, 1);
    const int now = gridRows();
    if (rows > now) {
        // Counted in model rows: growing from 2 grid rows to 5 inserts model rows 1 to 3.
        beginInsertRows({}, now - 1, rows - 2);
        rows_.resize(rows);
        endInsertRows();
    } else if (rows < now) {
        beginRemoveRows({}, rows - 1, now - 2);
        rows_.resize(rows);
        endRemoveRows();
    }
}

void GridModel::beginUpdate()
{
    ++updates_;
}

void GridModel::endUpdate()
{
    if (updates_ == 0 || --updates_ > 0)
        return;
    for (int col = 0; col < kCols; ++col) {
        Pending p = std::exchange(pending_[col], Pending{});
        // Rows removed during the update are gone from the range.
        p.last = std::min(p.last, rowCount() - 1);
        // With 3 model rows left, a range 1..6 has become 1..2, while 4..6 has become 4..2 and is
        // skipped.
        if (p.first < 0 || p.first > p.last)
            continue;
        emit dataChanged(index(p.first, col), index(p.last, col), {Qt::DisplayRole, Qt::EditRole});
    }
}

}  // namespace strivola::widgets

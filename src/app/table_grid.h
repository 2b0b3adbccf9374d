#pragma once

#include <QAbstractTableModel>
#include <QCache>

#include <memory>

#include "app/table_rows.h"
#include "widgets/owner_grid.h"

namespace strivola::app {

// The rows of a table as a view asks for them: a row's equivalents are
// worked out when one of its cells is first shown and kept for the rows
// lately shown, so a table of any length opens at once.
class TableModel : public QAbstractTableModel {
public:
    static constexpr int kRefusalRole = Qt::UserRole + 1;

    explicit TableModel(QObject* parent = nullptr);

    void setRows(std::shared_ptr<const TableRows> rows);
    const TableRows* rows() const { return rows_.get(); }
    // How many rows have been worked out since the last setRows.
    int computedRows() const { return computed_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const TableRow& rowAt(int row) const;

    std::shared_ptr<const TableRows> rows_;
    mutable QCache<int, TableRow> cache_;
    mutable int computed_ = 0;
};

// A read-only grid of a table: the results of the range down the fixed
// first column, the events and distances across the heading row. A row
// outside the model shows its message across the row.
class TableGrid : public widgets::OwnerGrid {
    Q_OBJECT

public:
    explicit TableGrid(QWidget* parent = nullptr);

    TableModel* tableModel() const { return model_; }
    void setRows(std::shared_ptr<const TableRows> rows);
    // The whole table, headings first, tab-separated.
    QString toText() const override;

protected:
    void copyToClipboard() override;
    void paintCorner(QPainter& painter, QWidget& corner) override;

private:
    TableModel* model_;
};

}  // namespace strivola::app

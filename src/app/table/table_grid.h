#pragma once

#include <QAbstractTableModel>
#include <QCache>

#include <memory>

#include "sheet/equivalence_table.h"
#include "widgets/owner_grid.h"

namespace strivola::app {

// The rows of a table as a view asks for them: a row's equivalents are
// worked out when one of its cells is first shown and kept for the rows
// lately shown, so a table of any length opens at once.
class TableModel : public QAbstractTableModel {
public:
    static constexpr int kRefusalRole = Qt::UserRole + 1;

    explicit TableModel(QObject* parent = nullptr);

    void setTable(std::shared_ptr<const sheet::EquivalenceTable> table);
    const sheet::EquivalenceTable* table() const { return table_.get(); }
    // How many rows have been worked out since the last setTable.
    int computedRows() const { return computed_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const sheet::TableRow& rowAt(int row) const;

    std::shared_ptr<const sheet::EquivalenceTable> table_;
    mutable QCache<int, sheet::TableRow> cache_;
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
    void setTable(std::shared_ptr<const sheet::EquivalenceTable> table);
    // The whole table, headings first, tab-separated.
    QString toText() const override;
    // Ctrl+C: the whole table, asked for by the window wherever its focus is.
    void copyToClipboard() override;

protected:
    void paintCorner(QPainter& painter, QWidget& corner) override;

private:
    TableModel* model_;
};

}  // namespace strivola::app

#pragma once

#include <QAbstractTableModel>

#include <array>
#include <functional>
#include <vector>

namespace strivola::widgets {

// The cells of a two-column string grid. Row 0 of the grid is the model's
// header; grid row r > 0 is model row r-1. Between beginUpdate and
// endUpdate the changed cells are told at the end, one range per column,
// so a view repaints and a screen reader hears a refill once.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    std::function<QString(int col, int row)> toolTip;

    const QString& get(int col, int row) const { return rows_.at(row)[col]; }
    void set(int col, int row, const QString& text);
    int gridRows() const { return static_cast<int>(rows_.size()); }
    void setGridRows(int rows);

    // Nest freely: the changes are told when the outermost update ends.
    void beginUpdate();
    void endUpdate();

private:
    static constexpr int kCols = 2;

    // The model rows changed in a column while an update runs.
    struct Pending {
        int first = -1;
        int last = -1;
    };

    void changed(int col, int modelRow);

    std::vector<std::array<QString, kCols>> rows_;
    int updates_ = 0;
    std::array<Pending, kCols> pending_;
};

}  // namespace strivola::widgets

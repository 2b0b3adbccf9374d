#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "app/table/plain_table.h"
#include "journal/journal.h"

namespace strivola::app {

// The ranking: one row per athlete with a result in the period, by the best
// level on the men's scale.
class RankModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Place, Name, Sex, BirthYear, Group, LevelMen, Event, Mark, Date, ColumnCount };

    RankModel(const QString& decimalSeparator, QObject* parent = nullptr);

    void setRanking(std::vector<journal::RankRow> rows);
    const std::vector<journal::RankRow>& ranking() const { return rows_; }
    // The heads and rows as the table window copies, saves and prints them.
    PlainTable plain() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString text(int row, int column) const;

    QString separator_;
    std::vector<journal::RankRow> rows_;
};

}  // namespace strivola::app

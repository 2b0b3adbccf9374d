#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "journal/journal.h"

namespace strivola::app {

// The athletes of the journal that pass the filter, by name. The view is
// handed the rows a page at a time as it scrolls, so a journal of many
// thousand athletes lays out no more rows than the list shows.
class AthleteModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Name, Sex, BirthYear, Group, ColumnCount };
    static constexpr int kPage = 256;

    explicit AthleteModel(QObject* parent = nullptr);

    void setAthletes(std::vector<journal::Athlete> athletes);
    const journal::Athlete& athlete(int row) const
    {
        return athletes_[static_cast<std::size_t>(row)];
    }
    // The row of the athlete with this id, fetching the rows up to it; -1
    // when the athlete is not listed.
    int rowOf(std::int64_t id);
    int listedCount() const { return static_cast<int>(athletes_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    std::vector<journal::Athlete> athletes_;
    int shown_ = 0;
};

}  // namespace strivola::app

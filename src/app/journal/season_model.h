#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "app/table/plain_table.h"
#include "forecast/dated_chart_view.h"
#include "journal/seasons.h"

namespace strivola::app {

// The best result of each event in each season: a row per event in the
// profile's order, a column per season, the earliest first. A cell's
// tooltip (and what a screen reader reads) says how the level went since
// the event's season before.
class SeasonModel : public QAbstractTableModel {
    Q_OBJECT

public:
    SeasonModel(const QString& decimalSeparator, QObject* parent = nullptr);

    void setSeasons(std::vector<journal::EventSeasons> events);
    const std::vector<journal::EventSeasons>& seasons() const { return events_; }
    const std::vector<int>& years() const { return years_; }

    // The season's best of this event, if it was done in that season.
    const journal::SeasonBest* best(int row, int year) const;
    // "10,50 (103,07)": the result and its level.
    QString cellText(const journal::SeasonBest& best) const;
    // The trend: a line per event through its seasons' levels, each drawn
    // in the middle of its year.
    std::vector<forecast::DatedSeries> trend() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString changeText(const journal::SeasonBest& best, int row) const;

    QString separator_;
    std::vector<journal::EventSeasons> events_;
    std::vector<int> years_;
};

}  // namespace strivola::app

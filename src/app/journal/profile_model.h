#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "journal/journal.h"

namespace strivola::app {

// The best result of each event, best level first, with its level as a
// share of the athlete's best.
class ProfileModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Event, Mark, Date, Level, Percent, ColumnCount };
    // 0..1, for the bar: its length between scaleFrom() and 100 %.
    static constexpr int kShareRole = Qt::UserRole;
    // A head without the bars' scale, for the profile saved or printed as
    // a table, where no bar is drawn.
    static constexpr int kPlainHeadRole = Qt::UserRole + 1;

    ProfileModel(const QString& decimalSeparator, QObject* parent = nullptr);

    void setProfile(std::vector<journal::Best> best);
    const std::vector<journal::Best>& profile() const { return best_; }
    // Where the bars start, in percent of the best level: a multiple of 5
    // at least 5 below the lowest event, so that 90 % and 100 % look apart
    // and the lowest bar still shows; 0 for none. The column's head says it.
    double scaleFrom() const { return scaleFrom_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString separator_;
    std::vector<journal::Best> best_;
    double scaleFrom_ = 0;
};

}  // namespace strivola::app

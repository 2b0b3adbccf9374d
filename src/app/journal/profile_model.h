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
    static constexpr int kShareRole = Qt::UserRole;  // 0..1, for the bar

    ProfileModel(const QString& decimalSeparator, QObject* parent = nullptr);

    void setProfile(std::vector<journal::Best> best);
    const std::vector<journal::Best>& profile() const { return best_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString separator_;
    std::vector<journal::Best> best_;
};

}  // namespace strivola::app

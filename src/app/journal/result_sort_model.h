#pragma once

#include <QSortFilterProxyModel>

namespace strivola::app {

// The results sorted by the clicked column's value (a date by its day, a
// result by its value, an event in the lists' order), the row for a new
// result always last.
class ResultSortModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit ResultSortModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

}  // namespace strivola::app

#pragma once

#include <QAbstractTableModel>

#include <functional>
#include <vector>

#include "journal/journal.h"

namespace strivola::app {

// The athletes of the journal that pass the filter, by name. They are read
// from the journal a page at a time as the list scrolls to them, so a
// journal of many thousand athletes opens as fast as an empty one.
class AthleteModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Name, Sex, BirthYear, Group, ColumnCount };
    static constexpr int kPage = 128;

    explicit AthleteModel(QObject* parent = nullptr);

    // Lists the journal's athletes that pass the filter (none for no
    // journal). A fault of the journal throws journal::Error.
    void list(const journal::Journal* journal, const journal::AthleteFilter& filter);
    const journal::Athlete& athlete(int row) const
    {
        return athletes_[static_cast<std::size_t>(row)];
    }
    // The row of the athlete with this id, reading the pages up to it; -1
    // when the athlete is not listed.
    int rowOf(std::int64_t id);
    // Reads every page not read yet, in one go: for the keys that go to
    // the end of the list.
    void readAll();
    // Every athlete listed, read or not yet.
    std::int64_t listedCount() const { return count_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // A page could not be read: the reason.
    void fault(const QString& reason);

private:
    bool readPage(std::int64_t limit = kPage);

    const journal::Journal* journal_ = nullptr;
    journal::AthleteFilter filter_;
    std::int64_t count_ = 0;
    std::vector<journal::Athlete> athletes_;  // the pages read
};

}  // namespace strivola::app

#pragma once

#include <QAbstractTableModel>

#include <optional>
#include <vector>

#include "journal/journal.h"

namespace strivola::app {

// One athlete's results, and below them a row for a new one. A typed cell
// is stored at once, through the journal, in one transaction: there is
// nothing to save. A text the program refuses is not stored: refused()
// carries the program's message and the typed text.
class ResultModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Date, Event, Mark, Level, LevelMen, Note, ColumnCount };
    static constexpr int kSortRole = Qt::UserRole;
    static constexpr int kDraftRole = Qt::UserRole + 1;  // true on the row for a new result

    ResultModel(const QString& decimalSeparator, QObject* parent = nullptr);

    // Shows the athlete's results from the journal; no journal or no athlete
    // shows nothing, without the row for a new one.
    void show(journal::Journal* journal, std::optional<journal::Athlete> athlete);
    // Reads the shown athlete's results again.
    void reload();
    const std::optional<journal::Athlete>& athlete() const { return athlete_; }
    int resultCount() const { return static_cast<int>(results_.size()); }
    const journal::Result& result(int row) const { return results_[static_cast<std::size_t>(row)]; }
    bool isDraft(int row) const { return athlete_ && row == resultCount(); }
    // Deletes the result of the row; false (and fault()) when the journal
    // refuses.
    bool removeResult(int row);
    // While another connection holds the journal for writing (an import),
    // no cell opens: a change would wait for it.
    void setHeld(bool held) { held_ = held; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // A typed text not taken, with the caption and message to show.
    void refused(const QModelIndex& index, const QString& typed, const QString& caption,
                 const QString& message);
    // The journal failed (full, read-only, busy...): the reason, in Russian.
    void fault(const QString& reason);
    // A change refused because another user saved the result first: the
    // message; the row shows the stored result.
    void conflict(const QString& message);
    // The athlete's results changed (the profile and the chart follow).
    void resultsChanged();

private:
    bool store(int row, const journal::ResultFields& fields, const QString& typed,
               const QModelIndex& index);
    journal::ResultFields fieldsOf(int row) const;

    QString separator_;
    journal::Journal* journal_ = nullptr;
    std::optional<journal::Athlete> athlete_;
    std::vector<journal::Result> results_;
    journal::ResultFields draft_;  // the date and event of the row for a new result
    bool held_ = false;
};

}  // namespace strivola::app

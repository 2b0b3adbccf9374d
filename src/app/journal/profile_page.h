#pragma once

#include <QWidget>

#include <optional>
#include <vector>

#include "app/table/plain_table.h"
#include "journal/journal.h"

class QLabel;
class QPushButton;
class QSplitter;
class QTableView;

namespace strivola::forecast {
class DatedChartView;
}

namespace strivola::widgets {
class Dialogs;
}

namespace strivola::app {

class ProfileModel;
class SeasonModel;

// The profile tab: the best of each event, the season's best of each event
// in a column per season, the trend of each event's level over the seasons
// (a line per event, from the chart module, loaded when first shown), and
// the whole profile of the athlete saved as CSV or printed (a PDF through
// the print dialog), for the athlete and the parents.
class ProfilePage : public QWidget {
    Q_OBJECT

public:
    ProfilePage(QTableView* profile, const ProfileModel& best, const QString& decimalSeparator,
                widgets::Dialogs& dialogs, QWidget* parent);

    // The athlete shown, with every result of theirs.
    void setAthlete(const std::optional<journal::Athlete>& athlete,
                    std::vector<journal::Result> results);

    SeasonModel* seasons() const { return seasons_; }
    // Null until the page is first shown or when the module cannot be loaded.
    forecast::DatedChartView* trend() const { return trend_; }
    // The profile as one table: the best of each event, then its season's
    // best in a column per season.
    PlainTable plain() const;
    // "Профиль: NAME", what the print and the file are called.
    QString title() const;

    void save();
    void print();

    QTableView* Seasons = nullptr;
    QLabel* TrendStatus = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* PrintButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showTrend();

    const ProfileModel& best_;
    widgets::Dialogs& dialogs_;
    SeasonModel* seasons_ = nullptr;
    QSplitter* lower_ = nullptr;
    forecast::DatedChartView* trend_ = nullptr;
    bool trendFresh_ = false;
    std::optional<journal::Athlete> athlete_;
};

}  // namespace strivola::app

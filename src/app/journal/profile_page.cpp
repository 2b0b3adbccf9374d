/*
 * Lays out an athlete's profile as the best results above, the season table and a trend chart side
 * by side below, and buttons to save or print. setAthlete() is the entry point: it refills the
 * season model, switches the buttons and marks the chart stale. The chart is loaded and filled by
 * showTrend(), at once if the page is visible and otherwise on the next show event. Saving and
 * printing both go through plain(), which joins the rows of the borrowed best-results model with
 * the season columns.
 */
#include "app/journal/profile_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "app/journal/journal_texts.h"
#include "app/journal/profile_model.h"
#include "app/journal/season_model.h"
#include "app/table/table_commands.h"
#include "forecast/dated_chart_view.h"
#include "journal/seasons.h"
#include "sheet/journal_row.h"

namespace strivola::app {

ProfilePage::ProfilePage(QTableView* profile, const ProfileModel& best,
                         const QString& decimalSeparator, widgets::Dialogs& dialogs,
                         QWidget* parent)
    : QWidget(parent), best_(best), dialogs_(dialogs)
{
    seasons_ = new SeasonModel(decimalSeparator, this);
    Seasons = new QTableView(this);
    Seasons->setAccessibleName(tr("Лучшие результаты сезонов"));
    Seasons->setModel(seasons_);
    Seasons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Seasons->verticalHeader()->hide();
    Seasons->verticalHeader()->setDefaultSectionSize(Seasons->fontMetrics().height() + 6);
    Seasons->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TrendStatus = new QLabel(this);
    TrendStatus->hide();
    SaveButton = new QPushButton(tr("Сохранить профиль…"), this);
    PrintButton = new QPushButton(tr("Печать профиля…"), this);

    lower_ = new QSplitter(this);
    lower_->addWidget(Seasons);
    auto* upper = new QSplitter(Qt::Vertical, this);
    // The splitter becomes the parent of the table passed in, while best_ stays a reference to a
    // model the page does not own and which must outlive it.
    upper->addWidget(profile);
    upper->addWidget(lower_);
    // The best per event holds a row per event, the seasons and the trend
    // want the room: a third to the first, scaled to the page.
    upper->setSizes({200, 400});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(TrendStatus, 1);
    buttons->addStretch(1);
    buttons->addWidget(SaveButton);
    buttons->addWidget(PrintButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(upper, 1);
    layout->addLayout(buttons);
    connect(SaveButton, &QPushButton::clicked, this, &ProfilePage::save);
    connect(PrintButton, &QPushButton::clicked, this, &ProfilePage::print);
    // Comes last because it uses the season model and both buttons. With no athlete it leaves the
    // buttons disabled, and as the page is not visible yet, it does not load the chart.
    setAthlete(std::nullopt, {});
}

void ProfilePage::setAthlete(const std::optional<journal::Athlete>& athlete,
                             std::vector<journal::Result> results)
{
    athlete_ = athlete;
    seasons_->setSeasons(journal::SeasonBests(results));
    SaveButton->setEnabled(athlete_.has_value());
    PrintButton->setEnabled(athlete_.has_value());
    // A hidden page only notes that its chart is out of date; showEvent() catches up, so going
    // through athletes with the page closed costs no chart work.
    trendFresh_ = false;
    if (isVisible())
        showTrend();
}

void ProfilePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    showTrend();
}

void ProfilePage::showTrend()
{
    // After a failed load trend_ stays null, so the next call tries again, and trendFresh_ is left
    // false so that the series is still set once a load succeeds.
    if (!trend_) {
        QString error;
        trend_ = forecast::LoadDatedChart(lower_, error);
        if (!trend_) {
            TrendStatus->setText(tr("График не открывается: %1").arg(error));
            TrendStatus->show();
            return;
        }
        trend_->widget()->setAccessibleName(tr("Уровень по сезонам"));
        lower_->addWidget(trend_->widget());
        // Index 1 is the chart, added after the season table, so it takes the extra width when the
        // page grows.
        lower_->setStretchFactor(1, 1);
    }
    // Showing the page again for the same athlete stops here, which also keeps a splitter position
    // the user has dragged.
    if (trendFresh_)
        return;
    trendFresh_ = true;
    trend_->setSeries(seasons_->trend(), tr("Уровень"));
    // The seasons as wide as their columns, the trend the rest.
    const int seasonsWidth = Seasons->horizontalHeader()->length() + 2 * Seasons->frameWidth() +
                             Seasons->fontMetrics().averageCharWidth() * 3;
    // With 1000 pixels and a season table of 300, the chart gets 700. With only 500, both ask for
    // 300 and the splitter scales them to equal halves, so the chart is not squeezed to the
    // remaining 200.
    lower_->setSizes({seasonsWidth, std::max(lower_->width() - seasonsWidth, seasonsWidth)});
}

QString ProfilePage::title() const
{
    return athlete_ ? tr("Профиль: %1").arg(QString::fromStdString(athlete_->name)) : tr("Профиль");
}

PlainTable ProfilePage::plain() const
{
    std::vector<QStringList> rows;
    QStringList head;
    for (int c = 0; c < ProfileModel::ColumnCount; ++c)
        head << best_.headerData(c, Qt::Horizontal, ProfileModel::kPlainHeadRole).toString();
    // The season columns follow the model's columns in the order of years(); the cells below walk
    // the same list, which keeps them under their heads.
    for (const int year : seasons_->years())
        head << QString::number(year);
    rows.push_back(head);
    for (int r = 0; r < best_.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < ProfileModel::ColumnCount; ++c)
            row << best_.index(r, c).data().toString();
        // The season table's row of the same event, whatever its order.
        const std::string id = sheet::EventId(best_.profile()[std::size_t(r)].event);
        // Stays -1 when no season row has this event. A year without a best comes back as null and
        // gives an empty cell, so every row keeps as many fields as the head.
        int at = -1;
        for (int s = 0; s < seasons_->rowCount(); ++s)
            if (sheet::EventId(seasons_->seasons()[std::size_t(s)].event) == id)
                at = s;
        for (const int year : seasons_->years()) {
            const journal::SeasonBest* b = seasons_->best(at, year);
            row << (b ? seasons_->cellText(*b) : QString());
        }
        rows.push_back(row);
    }
    PlainTable table;
    table.rows = static_cast<int>(rows.size());
    table.columns = static_cast<int>(head.size());
    // The rows move into the function, so the table stays valid after this call and keeps the
    // profile as it was then. Their count has to be read before the move.
    table.row = [rows = std::move(rows)](int r) { return rows[std::size_t(r)]; };
    return table;
}

void ProfilePage::save()
{
    if (athlete_) {
        // A name is no path: its slashes would name folders.
        QString name = tr("Профиль %1").arg(QString::fromStdString(athlete_->name));
        name.replace(QLatin1Char('/'), QLatin1Char('-'))
            .replace(QLatin1Char('\\'), QLatin1Char('-'));
        SaveTableAsCsv(this, dialogs_, plain(), name + QStringLiteral(".csv"));
    }
}

void ProfilePage::print()
{
    if (!athlete_)
        return;
    QString heading = title();
    if (athlete_->birthYear)
        heading += QStringLiteral(", %1").arg(*athlete_->birthYear);
    if (!athlete_->group.empty())
        heading += QStringLiteral(", %1").arg(QString::fromStdString(athlete_->group));
    // The title names the whole print, while the heading over the table adds the birth year and
    // the group where they are known.
    PrintTables(this, dialogs_, title(), {{heading, plain()}});
}

}  // namespace strivola::app

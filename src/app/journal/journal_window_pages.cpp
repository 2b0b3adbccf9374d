// The journal window's pages: the results, the profile, the chart and the
// ranking; and the import and export of the journal.
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <map>

#include "app/journal/athlete_model.h"
#include "app/journal/group_box.h"
#include "app/journal/import_problems_dialog.h"
#include "app/journal/journal_files.h"
#include "app/journal/journal_texts.h"
#include "app/journal/journal_window.h"
#include "app/journal/profile_model.h"
#include "app/journal/profile_page.h"
#include "app/journal/rank_model.h"
#include "app/journal/result_model.h"
#include "app/journal/result_sort_model.h"
#include "app/journal/results_view.h"
#include "app/table/busy_cursor.h"
#include "app/table/table_commands.h"
#include "app/table/table_export.h"
#include "forecast/dated_chart_view.h"
#include "widgets/dialogs.h"
#include "widgets/file_write.h"

namespace strivola::app {

// Refreshes what is derived from the grid: the profile, its page and the chart. It reads results_
// as it stands, so a caller that reloads the results does so first, as followChanges() and
// imported() do.
void JournalWindow::resultsChanged()
{
    // Stays empty without a journal or an athlete, and after a fault, so that setProfile() below
    // clears the table rather than leaving the figures of the athlete shown before.
    std::vector<journal::Best> best;
    try {
        if (journal_ && results_->athlete())
            best = journal_->Profile(results_->athlete()->id);
    } catch (const journal::Error& e) {
        fault(QString::fromUtf8(e.what()));
    }
    profile_->setProfile(std::move(best));
    std::vector<journal::Result> all;
    for (int i = 0; i < results_->resultCount(); ++i)
        all.push_back(results_->result(i));
    ProfileTab->setAthlete(results_->athlete(), std::move(all));
    // Lowered before showChart(), which returns at once while the flag is set. With another tab in
    // front the chart is only marked stale, and is filled at the next showChart().
    chartFresh_ = false;
    if (Tabs->currentWidget() == ChartPage)
        showChart();
}

void JournalWindow::refused(const QModelIndex& index, const QString& typed, const QString& caption,
                            const QString& message)
{
    // As in the main window: the message, then the cell again with what was
    // typed. The editor is closing now; it opens again once it has. Until
    // then the user stays here, whatever was clicked on the way out.
    refusing_ = true;
    // Persistent, because rows may move or go before the timer fires: at is then followed to its
    // new place, or becomes invalid and no cell is opened. It is mapped to the sorted model, the
    // one the view shows.
    const QPersistentModelIndex at(sorted_->mapFromSource(index));
    QTimer::singleShot(0, this, [this, at, typed, caption, message] {
        links_.dialogs->errorBox(this, caption, message);
        if (at.isValid())
            Results->reopen(at, typed);
        // Lowered last: while the box is up and the cell reopens, leaveResults() answers false,
        // and followChanges(), run when the closing box activates the window, does not reload the
        // rows under the cell.
        refusing_ = false;
    });
}

bool JournalWindow::leaveResults()
{
    // Committing can end in refused(), which raises refusing_; so the flag is read after the
    // commit, not before it.
    if (Results->editing())
        Results->commitEditor();
    return !refusing_;
}

void JournalWindow::watchPresses()
{
    // Every control outside the results grid: a press there first leaves
    // the cell being typed in, and one refused does nothing else. (The
    // grid itself reopens a refused cell wherever it is clicked.)
    for (QWidget* w : findChildren<QWidget*>()) {
        // A press inside the grid or its open editor must not commit the text, so these are left
        // out. findChildren() sees only the widgets that exist at the time of the call.
        if (w != Results && !Results->isAncestorOf(w))
            w->installEventFilter(this);
    }
}

bool JournalWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the watched widget gets the event: the athletes are all read before
    // the list acts on Ctrl+End, and a press swallowed with true never reaches its button.
    // leaveResults() stands last in the condition below because it commits; other events and
    // presses on labels must not get that far.
    const QEvent::Type type = event->type();
    // The list reads its athletes a page at a time as it scrolls; the keys
    // that go to its end go to the last athlete, not the last page read.
    if (watched == AthleteList && type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_End && (key->modifiers() & Qt::ControlModifier))
            athletes_->readAll();
    }
    // A label takes no part in it: a press there leaves the typing alone.
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
        !qobject_cast<QLabel*>(watched) && !leaveResults())
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void JournalWindow::closeEvent(QCloseEvent* event)
{
    // Asked before the work is cancelled: when a refused text keeps the window open, a running
    // ranking or import goes on untouched.
    if (!leaveResults()) {
        event->ignore();
        return;
    }
    cancelWork();
    QMainWindow::closeEvent(event);
}

void JournalWindow::sendToMain(const QModelIndex& sortedIndex)
{
    // The view counts rows in sorted order and results_ in its own: the top row on the screen may
    // be row 5 of the model.
    const int row = sorted_->mapToSource(sortedIndex).row();
    // An invalid index maps to row -1, and a row at or past resultCount() holds no stored result:
    // with three results, rows 0 to 2 pass and row 3 does not.
    if (row < 0 || row >= results_->resultCount() || !results_->athlete())
        return;
    const journal::Result& r = results_->result(row);
    links_.showInMain({r.event, r.value, results_->athlete()->sex == model::Sex::Men});
}

void JournalWindow::sendCurrentToMain()
{
    if (Results->currentIndex().isValid())
        sendToMain(Results->currentIndex());
}

void JournalWindow::deleteResult()
{
    // An import writes on a connection of its own, and a deletion meanwhile would wait for it.
    if (!canWrite())
        return;
    const int row = sorted_->mapToSource(Results->currentIndex()).row();
    if (row < 0 || row >= results_->resultCount() || !results_->athlete())
        return;
    // A copy, not a reference: the row is gone after removeResult(), and the undo list needs the
    // whole result.
    const journal::Result r = results_->result(row);
    const QString question =
        tr("Удалить результат %1 (%2, %3) спортсмена «%4»? "
           "Ctrl+Z вернёт его, пока окно журнала открыто.")
            .arg(ResultShown(r.event, r.text, links_.decimalSeparator), EventShown(r.event),
                 DateShown(r.date), QString::fromStdString(results_->athlete()->name));
    if (!links_.dialogs->confirm(this, tr("Удалить результат"), question))
        return;
    // Kept for Ctrl+Z only when the removal succeeded, so that undo never brings back a result
    // that is still there. The newest deletion is at the back.
    if (results_->removeResult(row))
        deleted_.emplace_back(r);
}

void JournalWindow::showChart()
{
    // The chart is loaded the first time it is needed. After a failed load chart_ stays null, so
    // the next call tries again.
    if (!chart_) {
        QString error;
        chart_ = forecast::LoadDatedChart(ChartPage, error);
        if (!chart_) {
            ChartStatus->setText(tr("График не открывается: %1").arg(error));
            ChartStatus->show();
            return;
        }
        ChartPage->layout()->addWidget(chart_->widget());
    }
    // Nothing has changed since the series were last built; resultsChanged() lowers the flag when
    // they must be built again.
    if (chartFresh_)
        return;
    chartFresh_ = true;
    // One series per event, keyed by the event's id: five results in two events give two series of
    // points, in the order of the ids.
    std::map<std::string, forecast::DatedSeries> byEvent;
    for (int i = 0; i < results_->resultCount(); ++i) {
        const journal::Result& r = results_->result(i);
        // The first result of an event creates its empty series here, and the name is filled in
        // just below; later results find both.
        forecast::DatedSeries& s = byEvent[sheet::EventId(r.event)];
        if (s.name.isEmpty())
            s.name = EventShown(r.event);
        const QString level = LevelText(r.level, links_.decimalSeparator);
        s.points.push_back(
            {DayNumber(r.date), r.level,
             tr("%1 — %2: %3, уровень %4")
                 .arg(DateShown(r.date), s.name,
                      ResultShown(r.event, r.text, links_.decimalSeparator), level)});
    }
    std::vector<forecast::DatedSeries> series;
    series.reserve(byEvent.size());
    // The ids served only to group the results; the series are moved out, as the map is not used
    // again.
    for (auto& [id, s] : byEvent)
        series.push_back(std::move(s));
    chart_->setSeries(std::move(series), tr("Уровень"));
}

void JournalWindow::copyRanking()
{
    QApplication::clipboard()->setText(TabSeparatedText(rank_->plain()));
}

void JournalWindow::saveRanking()
{
    SaveTableAsCsv(this, *links_.dialogs, rank_->plain());
}

void JournalWindow::printRanking()
{
    // The caption names what the ranking covers. It is empty until one has been shown, and then a
    // plain title stands in.
    PrintTables(this, *links_.dialogs, JournalTitle(),
                {{RankCaption->text().isEmpty() ? tr("%1: рейтинг").arg(JournalTitle())
                                                : RankCaption->text(),
                  rank_->plain()}});
}

void JournalWindow::chooseJournal()
{
    const QString path =
        files().openFileName(this, tr("Открыть журнал"), tr("Журнал (*.sqlite);;Все файлы (*)"));
    // The order matters: the location is remembered only once openJournal() has succeeded, so a
    // file that does not open is not kept for later.
    if (!path.isEmpty() && openJournal(path.toStdString()) && links_.remember)
        links_.remember(path.toStdString());
}

void JournalWindow::importCsv()
{
    const QString path = files().openFileName(this, tr("Импорт"), tr("CSV (*.csv);;Все файлы (*)"));
    if (!path.isEmpty())
        importFile(path);
}

void JournalWindow::exportCsv()
{
    if (!journal_)
        return;
    const QString path =
        links_.dialogs->saveFileName(this, {tr("Экспорт журнала"),
                                            "journal.csv",
                                            {{tr("Таблицы CSV"), "csv"}, {tr("Все файлы"), ""}}});
    if (path.isEmpty())
        return;
    // The whole text is gathered in memory before the file is touched: a fault of the journal
    // halfway returns early and leaves a file already at that path as it was.
    QByteArray bytes;
    try {
        journal_->ExportCsv(
            [&bytes](std::string_view chunk) {
                // Copied at once, as the chunk is only a view of the exporter's text.
                bytes.append(chunk.data(), static_cast<qsizetype>(chunk.size()));
                return true;
            },
            links_.decimalSeparator.toStdString());
    } catch (const journal::Error& e) {
        fault(QString::fromUtf8(e.what()));
        return;
    }
    // An empty text means the file was written; otherwise it is the reason shown to the user.
    const QString error = widgets::WriteFileWhole(path, bytes);
    if (!error.isEmpty())
        links_.dialogs->errorBox(this, tr("Экспорт"), FileNotWrittenText(path, error));
}

}  // namespace strivola::app

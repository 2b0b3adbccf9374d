// The journal window's long work: the ranking and the import, each on a
// connection of its own off the window's thread, with its line of progress.
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <memory>

#include "app/journal/group_box.h"
#include "app/journal/import_problems_dialog.h"
#include "app/journal/journal_task.h"
#include "app/journal/journal_texts.h"
#include "app/journal/journal_window.h"
#include "app/journal/rank_model.h"
#include "app/journal/result_model.h"
#include "widgets/dialogs.h"

namespace strivola::app {

namespace {

// Rows of the ranking between two lines of progress: often enough to see
// it move, rarely enough to cost nothing.
constexpr std::int64_t kRankProgressEvery = 1000;

}  // namespace

// Builds the line of progress, hidden until a work runs, and ties it to task_, which must
// therefore exist before this is called. From then on the task's signals drive the line, and
// workRunning() shows and hides it.
QWidget* JournalWindow::buildWorkBar()
{
    WorkBar = new QWidget(this);
    WorkLabel = new QLabel(WorkBar);
    WorkLabel->setTextFormat(Qt::PlainText);
    WorkProgress = new QProgressBar(WorkBar);
    WorkProgress->setAccessibleName(tr("Ход работы"));
    WorkProgress->setMaximumWidth(240);
    CancelButton = new QPushButton(tr("Отмена"), WorkBar);
    auto* layout = new QHBoxLayout(WorkBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WorkLabel, 1);
    layout->addWidget(WorkProgress);
    layout->addWidget(CancelButton);
    WorkBar->hide();
    connect(CancelButton, &QPushButton::clicked, this, &JournalWindow::cancelWork);
    connect(task_, &JournalTask::progress, this, [this](const QString& line, int percent) {
        WorkLabel->setText(line);
        if (percent < 0) {
            WorkProgress->setRange(0, 0);  // a busy line: how far is not known
        } else {
            // The range comes before the value: after a busy line it is still 0 to 0, and a value
            // such as 40 would fall outside it.
            WorkProgress->setRange(0, 100);
            WorkProgress->setValue(percent);
        }
    });
    // Once the work is writing it can no longer be stopped, so the button goes dead; workRunning()
    // enables it again for the next work.
    connect(task_, &JournalTask::committing, this, [this] { CancelButton->setEnabled(false); });
    connect(task_, &JournalTask::runningChanged, this, &JournalWindow::workRunning);
    return WorkBar;
}

bool JournalWindow::working() const
{
    return task_->running();
}

bool JournalWindow::canWrite() const
{
    // A ranking only reads, so changes stay allowed while it runs; only an import forbids them.
    return !importing_;
}

void JournalWindow::cancelWork()
{
    task_->cancel();
}

// Called at both ends of a work. importFile() raises importing_ before the start, so the same code
// holds the grid for an import and leaves it free for a ranking.
void JournalWindow::workRunning(bool running)
{
    WorkBar->setVisible(running);
    CancelButton->setEnabled(running);
    // These would start a second work or replace the journal under the running one, so they wait
    // for its end.
    for (QWidget* w : {static_cast<QWidget*>(RankButton), static_cast<QWidget*>(NewButton),
                       static_cast<QWidget*>(OpenButton), static_cast<QWidget*>(ServerButton)})
        w->setEnabled(!running);
    // Lowered before setHeld() and showWritable() below, so that both see the import as over and
    // the grid can be typed in again.
    if (!running) {
        importing_ = false;
        WorkLabel->clear();
    }
    results_->setHeld(importing_);
    showWritable();
}

journal::OpenOptions JournalWindow::workOptions(bool readOnly) const
{
    journal::OpenOptions options;
    // A journal shown read-only is opened read-only by the work too, even when the caller asks to
    // write.
    options.readOnly = readOnly || (journal_ && journal_->ReadOnly());
    // The password typed in this run is found by location, so that the work's connection does not
    // have to ask for it off the window's thread.
    if (const auto known = passwords_.find(location_); known != passwords_.end())
        options.password = known->second;
    return options;
}

void JournalWindow::showRanking()
{
    if (!journal_ || working())
        return;
    journal::RankQuery query;
    // Both fields go through the same steps, each writing through a pointer to its own bound of
    // the query. An empty field leaves its bound unset, which makes the period open on that side.
    for (auto [edit, bound] : {std::pair{FromEdit, &query.from}, std::pair{ToEdit, &query.to}}) {
        if (edit->text().trimmed().isEmpty())
            continue;
        *bound = ReadDateShown(edit->text());
        // A date that cannot be read stops here, with the cursor in its field, before any work has
        // started.
        if (!*bound) {
            links_.dialogs->errorBox(this, tr("Рейтинг"), DateFormatText());
            edit->setFocus();
            return;
        }
    }
    if (!RankGroup->group().isEmpty())
        query.group = RankGroup->group().toStdString();
    // The first entry, index 0, sets no sex and so covers both; 1 is men, and what follows is
    // women.
    if (RankSex->currentIndex() > 0)
        query.sex = RankSex->currentIndex() == 1 ? model::Sex::Men : model::Sex::Women;

    struct Outcome {
        std::vector<journal::RankRow> rows;
        QString failure;
    };
    // Shared by the work, which fills it off the window's thread, and the ending, which reads it
    // afterwards; it lives as long as either holds it.
    auto outcome = std::make_shared<Outcome>();
    // Copied for the work, which captures no pointer to the window and so never reads its members
    // from another thread.
    const std::string location = location_;
    const journal::OpenOptions options = workOptions(true);
    task_->start(
        tr("Рейтинг…"),
        [outcome, location, options, query](JournalTask::Control& control) {
            try {
                const journal::Journal j = journal::Journal::Open(location, options);
                j.ForEachRanked(query, [&](const journal::RankRow& row) {
                    // Returning false ends the walk. The rows gathered so far are dropped by the
                    // ending, which returns early on a cancel.
                    if (control.cancelled())
                        return false;
                    outcome->rows.push_back(row);
                    const auto n = static_cast<std::int64_t>(outcome->rows.size());
                    // A ranking of 2500 athletes reports twice, at 1000 and at 2000.
                    if (n % kRankProgressEvery == 0)
                        control.progress(tr("Рейтинг: спортсменов %1…").arg(n));
                    return true;
                });
            } catch (const journal::Error& e) {
                outcome->failure = QString::fromUtf8(e.what());
            }
        },
        [this, outcome, caption = rankCaption(query)](bool cancelled) {
            if (cancelled)
                return;  // the ranking shown stays
            // Rows that came before the fault are not shown: the old ranking and its caption stay
            // together.
            if (!outcome->failure.isEmpty()) {
                fault(outcome->failure);
                return;
            }
            // The rows and their caption change together. The caption was made from the query at
            // the start, so fields edited while the work ran do not alter it.
            rank_->setRanking(std::move(outcome->rows));
            RankCaption->setText(caption);
        });
}

QString JournalWindow::rankCaption(const journal::RankQuery& query) const
{
    // The four cases of the two optional bounds: both set, only the first, only the last, or
    // neither, which is the whole time.
    QString period;
    if (query.from && query.to)
        period = tr("с %1 по %2").arg(DateShown(*query.from), DateShown(*query.to));
    else if (query.from)
        period = tr("с %1").arg(DateShown(*query.from));
    else if (query.to)
        period = tr("по %1").arg(DateShown(*query.to));
    else
        period = tr("за всё время");
    const QString group = query.group ? tr("группа «%1»").arg(QString::fromStdString(*query.group))
                                      : tr("все группы");
    const QString sex = !query.sex                      ? tr("мужчины и женщины")
                        : *query.sex == model::Sex::Men ? tr("мужчины")
                                                        : tr("женщины");
    return tr("%1: рейтинг, %2, %3, %4").arg(JournalTitle(), period, group, sex);
}

bool JournalWindow::importFile(const QString& path)
{
    if (!journal_ || working() || !canWrite())
        return false;
    {
        // Said at once, as the file dialog closes, rather than from the work.
        QFile file(path);
        // Only a trial: this file closes at the end of the block, and the work opens its own. That
        // one is checked again, as the file may have gone in between.
        if (!file.open(QIODevice::ReadOnly)) {
            links_.dialogs->errorBox(this, tr("Импорт"),
                                     QStringLiteral("%1: %2").arg(path, file.errorString()));
            return false;
        }
    }
    struct Outcome {
        journal::ImportReport report;
        QString failure;     // of the journal
        QString readFailed;  // of the file
    };
    auto outcome = std::make_shared<Outcome>();
    const std::string location = location_;
    const journal::OpenOptions options = workOptions(false);
    // Raised before start(), because workRunning() reads it when the run is announced; raised
    // later, the grid would not be held during the import.
    importing_ = true;
    const bool started = task_->start(
        tr("Импорт…"),
        [outcome, location, options, path](JournalTask::Control& control) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                outcome->readFailed = file.errorString();
                return;
            }
            // A pipe tells no size: then only the line says it goes on.
            const qint64 size = file.isSequential() ? 0 : file.size();
            // No percent is -1, so the first one read is reported even when it is 0.
            int shown = -1;
            try {
                journal::Journal j = journal::Journal::Open(location, options);
                // The import pulls the file through this function: a positive answer is the number
                // of bytes put in the buffer, 0 is the end of the file, and a negative one is a
                // failed read.
                outcome->report = j.Import([&](char* buffer, std::size_t room) -> std::ptrdiff_t {
                    // A cancel is a read that fails: the import stores nothing.
                    if (control.cancelled())
                        return -1;
                    const qint64 got = file.read(buffer, static_cast<qint64>(room));
                    // The reason is kept here, and the negative count then goes on to the return
                    // at the end, which tells the import that the read failed.
                    if (got < 0)
                        outcome->readFailed = file.errorString();
                    if (got == 0) {
                        // The end of the file is the last point where a cancel counts. If the work
                        // may not pass it, the end is reported as a failed read, so that nothing
                        // is stored.
                        if (!control.pastCancel())
                            return -1;
                        control.progress(tr("Импорт: запись в журнал…"), 100);
                        return 0;
                    }
                    // Taken after the read: at byte 1500 of 4000 this gives 150000 / 4000 = 37.
                    // The cap at 100 covers a file that grows while it is read.
                    const int percent =
                        size > 0 ? static_cast<int>(std::min<qint64>(100, file.pos() * 100 / size))
                                 : -1;
                    // Many small reads fall within the same percent; only a new one is sent, so
                    // the window gets at most 101 of these lines however big the file is.
                    if (percent >= 0 && percent != shown) {
                        shown = percent;
                        control.progress(tr("Импорт: прочитано %1 %").arg(percent), percent);
                    }
                    return got;
                });
            } catch (const journal::Error& e) {
                outcome->failure = QString::fromUtf8(e.what());
            }
        },
        [this, outcome, path](bool cancelled) {
            // Checked first, because a cancel is also a failed read to the import, and would
            // otherwise be shown as a fault of the file.
            if (cancelled) {
                StatusLabel->setText(tr("Импорт отменён: ничего не записано"));
                return;
            }
            imported(path, outcome->report, outcome->failure, outcome->readFailed);
        });
    // No work began, so its ending will not lower the flag; left raised, it would forbid every
    // change to the journal.
    if (!started)
        importing_ = false;
    return started;
}

// Sorts out how an import ended, from the gravest: a fault of the journal, a failed read, refused
// rows, then success. Each of the first three returns before the lists are read again.
void JournalWindow::imported(const QString& path, const journal::ImportReport& report,
                             const QString& failure, const QString& readFailed)
{
    if (!failure.isEmpty()) {
        fault(failure);
        return;
    }
    if (!readFailed.isEmpty() || !report.readFailure.empty()) {
        links_.dialogs->errorBox(
            this, tr("Импорт"),
            tr("%1: ошибка чтения: %2. Ничего не импортировано.").arg(path, readFailed));
        return;
    }
    // The file was read, but its rows were not accepted: the dialog gets the report to show why.
    if (!report.imported) {
        ImportProblemsDialog dialog(path, report, this);
        links_.dialogs->execModal(&dialog);
        return;
    }
    QString summary = tr("Импортировано результатов: %1, пропущено повторов: %2, "
                         "новых спортсменов: %3")
                          .arg(report.added)
                          .arg(report.skipped)
                          .arg(report.athletesAdded);
    if (report.keptDetails > 0)
        summary += QStringLiteral("; ") +
                   QString::fromStdString(journal::Said(journal::kKeptDetailsMessage))
                       .arg(report.keptDetails);
    StatusLabel->setText(summary);
    // The import wrote on another connection, so the window's lists know nothing of it yet.
    // resultsChanged() comes last because it builds the profile and the chart from the reloaded
    // results.
    refreshGroups();
    reloadAthletes();
    results_->reload();
    resultsChanged();
}

}  // namespace strivola::app

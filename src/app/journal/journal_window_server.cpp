// The journal window's part for a journal on a server that other coaches
// change at the same time: choosing the server, their changes followed on
// each activation, and a change refused because theirs came first.
#include <QEvent>
#include <QLabel>
#include <QTableView>
#include <QTimer>

#include "app/journal/athlete_model.h"
#include "app/journal/journal_texts.h"
#include "app/journal/journal_window.h"
#include "app/journal/result_model.h"
#include "app/journal/result_sort_model.h"
#include "app/journal/results_view.h"
#include "app/journal/server_dialog.h"
#include "journal/server.h"
#include "widgets/dialogs.h"

namespace strivola::app {

void JournalWindow::chooseServer()
{
    // The server shown, else the one last chosen, fills the fields.
    journal::ServerAddress shown;
    for (const std::string& place :
         {journal_ ? journal_->Location() : std::string(), links_.location}) {
        if (!journal::IsServerLocation(place))
            continue;
        try {
            shown = journal::ParseServerLocation(place);
            break;
        } catch (const journal::Error&) {
        }
    }
    shown.password.clear();
    ServerDialog dialog(shown, this);
    if (links_.dialogs->execModal(&dialog) != QDialog::Accepted)
        return;
    const std::string location = journal::ServerLocation(dialog.address());
    if (openJournal(location) && links_.remember)
        links_.remember(location);  // without the password: ServerLocation leaves it out
}

bool JournalWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        followChanges();
    return QMainWindow::event(event);
}

void JournalWindow::followChanges()
{
    if (!journal_)
        return;
    std::int64_t mark = 0;
    try {
        mark = journal_->ChangeMark();
    } catch (const journal::Error& e) {
        // No box here: closing it would activate the window again. The next
        // action says it, and reconnects.
        StatusLabel->setText(QString::fromUtf8(e.what()));
        return;
    }
    showWritable();
    // A cell being typed in keeps its text: the lists are read at the next
    // activation after it.
    if (mark == mark_ || Results->editing() || refusing_)
        return;
    mark_ = mark;
    // The result chosen stays chosen, found again by its id.
    std::int64_t resultId = 0;
    int column = 0;
    const QModelIndex at = sorted_->mapToSource(Results->currentIndex());
    if (at.isValid() && at.row() < results_->resultCount()) {
        resultId = results_->result(at.row()).id;
        column = at.column();
    }
    refreshGroups();
    reloadAthletes();
    results_->reload();
    resultsChanged();
    for (int row = 0; resultId != 0 && row < results_->resultCount(); ++row)
        if (results_->result(row).id == resultId)
            Results->setCurrentIndex(sorted_->mapFromSource(results_->index(row, column)));
}

void JournalWindow::conflict(const QString& message)
{
    // The cell's editor is closing now: the message once it has.
    QTimer::singleShot(
        0, this, [this, message] { links_.dialogs->errorBox(this, JournalTitle(), message); });
}

}  // namespace strivola::app

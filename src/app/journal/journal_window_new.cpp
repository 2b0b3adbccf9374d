// The journal window's "Новый журнал…": the one place the window makes a
// journal file, so that opening one never does.
#include <QLabel>

#include "app/journal/journal_texts.h"
#include "app/journal/journal_window.h"
#include "widgets/dialogs.h"

namespace strivola::app {

void JournalWindow::newJournal()
{
    const QString caption = tr("Новый журнал");
    // The dialog may ask whether to replace a file that is there; a journal
    // is never replaced all the same, only opened.
    const QString path = links_.dialogs->saveFileName(
        this, {caption, "journal.sqlite", {{tr("Журнал"), "sqlite"}, {tr("Все файлы"), ""}}, true});
    if (path.isEmpty())
        return;
    const std::string location = path.toStdString();
    bool existed = false;
    std::unique_ptr<journal::Journal> made;
    try {
        made = std::make_unique<journal::Journal>(journal::Journal::Create(location, &existed));
    } catch (const journal::Error& e) {
        links_.dialogs->errorBox(this, caption, FaultText(location, QString::fromUtf8(e.what())));
        return;
    }
    showJournal(std::move(made), location);
    if (links_.remember)
        links_.remember(location);
    if (existed && journal_->ReadOnlyReason().empty())
        StatusLabel->setText(tr("В этом файле уже был журнал: он открыт, ничего не перезаписано"));
}

}  // namespace strivola::app

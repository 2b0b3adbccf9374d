// The main window's journal window, and a journal's result shown in the
// main window's grids.
#include <QAction>
#include <QMenuBar>
#include <QRadioButton>

#include "app/journal/journal_module.h"
#include "app/main/main_window.h"
#include "app/main/settings_store.h"
#include "widgets/dialogs.h"
#include "widgets/module.h"
#include "widgets/string_grid.h"

namespace strivola::app {

QWidget* LoadJournalWindow(const JournalWindowLinks& links, QWidget* parent, QString& error)
{
    const auto entry = widgets::ModuleFunction<JournalEntry>(kJournalModule, kJournalEntry, error);
    return entry ? entry(&links, parent) : nullptr;
}

void TForm1::buildJournalCommands()
{
    MnJournal = menuBar()->addAction(tr("Журнал"));
    connect(MnJournal, &QAction::triggered, this, &TForm1::MnJournalClick);
}

void TForm1::MnJournalClick()
{
    if (!JournalFrm) {
        JournalWindowLinks links;
        links.dialogs = settings_.dialogs;
        links.files = settings_.journalFiles;
        links.decimalSeparator = QString::fromStdString(DecimalSeparator());
        links.location = settings_.journalLocation;
        if (SettingsStore* store = settings_.store) {
            // The journal the user last opened, a file or a server, comes
            // back at the next start; a location given to the window wins.
            if (links.location.empty())
                links.location = store->journalLocation();
            links.remember = [store](const std::string& location) {
                store->setJournalLocation(location);
            };
        }
        links.showInMain = [this](const JournalShown& shown) { showJournalResult(shown); };
        links.help = [this] { MnHelpClick(); };
        QString error;
        JournalFrm = LoadJournalWindow(links, this, error);
        if (!JournalFrm) {
            settings_.dialogs->errorBox(this, tr("Журнал спортсменов"),
                                        tr("Журнал не открывается: %1").arg(error));
            return;
        }
    }
    JournalFrm->show();
    JournalFrm->raise();
    JournalFrm->activateWindow();
}

void TForm1::showJournalResult(const JournalShown& shown)
{
    // A pending edit goes first, as leaving its cell would take it; refused,
    // it keeps its cell and nothing else happens.
    if (!sheet_.CommitPendingCell())
        return;
    widgets::StringGrid* grid = StringGrid1;
    int row = shown.event.number;
    if (shown.event.grid == sheet::Grid::Women) {
        grid = StringGrid2;
    } else if (shown.event.grid == sheet::Grid::Dist) {
        grid = StringGrid3;
        if (MenChecked() != shown.men)
            (shown.men ? RadBtnM : RadBtnW)->setChecked(true);
        row = 0;
        for (int r = 1; r <= sheet_.RunResList->Count; ++r)
            if (sheet_.RunResList->Items[r - 1].Dist == shown.event.metres)
                row = r;
        if (row == 0) {
            // The one way a row is added, with its limits and messages.
            const int before = sheet_.RunResList->Count;
            std::string metres = sheet::MetresText(shown.event.metres);
            if (const auto dot = metres.find('.'); dot != std::string::npos)
                metres.replace(dot, 1, DecimalSeparator());
            sheet_.AddDistance(metres);
            if (sheet_.RunResList->Count == before)
                return;
            rememberSheetChange_();
            row = sheet_.RunResList->Count;
        }
    }
    const QString text =
        QString::fromStdString(sheet::MarkText(shown.event, shown.value, DecimalSeparator()));
    grid->setCurrentCell(1, row);
    grid->setCell(1, row, text);
    sheet_.CommitPendingCell();
    grid->setFocus();
    raise();
    activateWindow();
}

}  // namespace strivola::app

// The main window's table window, the printing of its grids, and what the
// forecast window's "Сохранить…" and "Печать…" do.
#include <QAction>
#include <QLabel>
#include <QMenuBar>

#include <memory>
#include <vector>

#include "app/main/main_window.h"
#include "app/main/settings_store.h"
#include "app/table/table_commands.h"
#include "app/table/table_window.h"
#include "forecast/forecast_grid.h"
#include "forecast/progn_frm.h"
#include "widgets/string_grid.h"
#include "widgets/window_place.h"

namespace strivola::app {

namespace {

// The forecast's texts are worked out a year column at a time: the table
// is read column by column once, so that each year is worked out once.
PlainTable ForecastTable(const forecast::ForecastGrid& grid)
{
    auto rows = std::make_shared<std::vector<QStringList>>(grid.rowCount());
    for (int c = 0; c < grid.colCount(); ++c)
        for (int r = 0; r < grid.rowCount(); ++r)
            (*rows)[r].push_back(grid.cell(c, r));
    return {grid.rowCount(), grid.colCount(), [rows](int row) { return (*rows)[row]; }};
}

PlainTable GridTable(const widgets::StringGrid& grid)
{
    return {grid.rowCount(), 2, [&grid](int row) {
                return QStringList{grid.cell(0, row), grid.cell(1, row)};
            }};
}

}  // namespace

void TForm1::buildTableCommands()
{
    MnTable = menuBar()->addAction(tr("Таблица"));
    connect(MnTable, &QAction::triggered, this, &TForm1::MnTableClick);
}

void TForm1::MnTableClick()
{
    if (!TableFrm) {
        TableWindowLinks links;
        links.dialogs = settings_.dialogs;
        links.sheet = [this] {
            sheet::Question q;
            for (int r = 1; r < StringGrid3->rowCount(); ++r) {
                q.metres.push_back(sheet_.RunResList->Items[r - 1].Dist);
                q.metreTexts.push_back(StringGrid3->cell(0, r).toStdString());
            }
            q.menChecked = MenChecked();
            q.decimalSeparator = DecimalSeparator();
            return q;
        };
        links.help = [this] { MnHelpClick(); };
        if (settings_.store) {
            links.inputsChanged = [store = settings_.store](const TableInputs& in) {
                store->setTableInputs(in);
            };
        }
        const TableInputs inputs = settings_.store ? settings_.store->tableInputs() : TableInputs();
        TableFrm = new TableWindow(std::move(links), inputs, this);
        widgets::PlaceOver(*TableFrm, *this);
    }
    TableFrm->show();
    TableFrm->raise();
    TableFrm->activateWindow();
}

void TForm1::printGrids()
{
    // As a copy does: the pending edit is committed first, and a refusal
    // prints nothing.
    if (!sheet_.CommitPendingCell())
        return;
    PrintTables(this, *settings_.dialogs, windowTitle(),
                {{StaticText1->text(), GridTable(*StringGrid1)},
                 {StaticText2->text(), GridTable(*StringGrid2)},
                 {StaticText3->text(), GridTable(*StringGrid3)}});
}

void TForm1::wireForecastTables()
{
    PrognFrm->onSaveTable = [this](const forecast::ForecastGrid& shown, const QString&) {
        SaveTableAsCsv(PrognFrm, *settings_.dialogs, ForecastTable(shown));
    };
    PrognFrm->onPrintTable = [this](const forecast::ForecastGrid& shown, const QString& tab) {
        const QString title = PrognFrm->windowTitle();
        // Moved, not copied from a list: a copy held by the list would keep
        // every text of the widest span until the print is over, past the
        // point where the print gives its memory back.
        std::vector<PrintSection> sections;
        sections.push_back({QString("%1: %2").arg(title, tab), ForecastTable(shown)});
        PrintTables(PrognFrm, *settings_.dialogs, title, std::move(sections));
    };
}

}  // namespace strivola::app

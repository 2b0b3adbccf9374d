/*
 * Saves a table as CSV and hands tables to the print module, telling the user when either cannot
 * be done. Both functions get their dialogs from the caller, and an empty error string is what
 * they take as success.
 */
#include "app/table_commands.h"

#include "app/print_module.h"
#include "app/table_busy.h"
#include "app/table_dialogs.h"
#include "app/table_export.h"
#include "widgets/dialogs.h"
#include "widgets/file_write.h"
#include "widgets/module.h"

namespace strivola::app {

namespace {

const QString kSaveCaption = "Сохранить таблицу";

}  // namespace

void SaveTableAsCsv(QWidget* parent, TableDialogs& files, widgets::Dialogs& messages,
                    const PlainTable& table)
{
    const QString path = files.saveFileName(parent, kSaveCaption, "таблица.csv");
    if (path.isEmpty())
        return;
    QString error;
    {
        // The block ends the busy state before a message box can open.
        const BusyCursor busy;
        error = widgets::WriteFileWhole(path, CsvBytes(table));
    }
    // The two-argument arg() fills both places in one pass, so a "%2" inside the path stays as it
    // is.
    if (!error.isEmpty())
        messages.errorBox(parent, kSaveCaption,
                          QString("Не удалось записать файл «%1»: %2").arg(path, error));
}

void PrintTables(QWidget* parent, TableDialogs& printing, widgets::Dialogs& messages,
                 const QString& documentName, std::vector<PrintSection> sections)
{
    QString error;
    const auto print =
        widgets::ModuleFunction<PrintTablesEntry>(kPrintModule, kPrintTablesEntry, error);
    if (!print) {
        messages.errorBox(parent, "Печать", "Не удалось открыть печать: " + error);
        return;
    }
    // The job lives on this stack frame and only borrows the dialogs, so its address is good until
    // print returns.
    PrintJob job{parent, &printing, documentName, std::move(sections)};
    print(&job);
}

}  // namespace strivola::app

/*
 * Carries out the save, print and preview commands of a table. Saving goes from the file dialog to
 * CSV bytes to the file, with an error box at the end if the write failed. Printing and preview
 * look up an entry function in the print module at run time, pack their arguments into a job
 * struct and pass its address.
 */
#include "app/table/table_commands.h"

#include <QCoreApplication>

#include "app/print/print_module.h"
#include "app/table/busy_cursor.h"
#include "app/table/table_export.h"
#include "widgets/dialogs.h"
#include "widgets/file_write.h"
#include "widgets/module.h"

namespace strivola::app {

namespace {

QString SaveCaption()
{
    return QCoreApplication::translate("strivola::app::TableWindow", "Сохранить таблицу");
}

}  // namespace

QString FileNotWrittenText(const QString& path, const QString& reason)
{
    // Both values go in through one arg() call, so a path that itself contains "%2" is left as it
    // is.
    return QCoreApplication::translate("strivola::app::TableWindow",
                                       "Не удалось записать файл «%1»: %2")
        .arg(path, reason);
}

void SaveTableAsCsv(QWidget* parent, widgets::Dialogs& dialogs, const PlainTable& table,
                    const QString& suggested)
{
    const QString path = dialogs.saveFileName(
        parent, {SaveCaption(),
                 suggested.isEmpty()
                     ? QCoreApplication::translate("strivola::app::TableWindow", "таблица.csv")
                     : suggested,
                 {{QCoreApplication::translate("strivola::app::TableWindow", "Таблицы CSV"), "csv"},
                  {QCoreApplication::translate("strivola::app::TableWindow", "Все файлы"), ""}}});
    if (path.isEmpty())
        return;
    QString error;
    {
        // CsvBytes works out every row here. The block ends before the error box, so the wait
        // cursor is gone by the time a message shows.
        const BusyCursor busy;
        error = widgets::WriteFileWhole(path, CsvBytes(table));
    }
    if (!error.isEmpty())
        dialogs.errorBox(parent, SaveCaption(), FileNotWrittenText(path, error));
}

void PrintTables(QWidget* parent, widgets::Dialogs& dialogs, const QString& documentName,
                 std::vector<PrintSection> sections)
{
    QString error;
    const auto print =
        widgets::ModuleFunction<PrintTablesEntry>(kPrintModule, kPrintTablesEntry, error);
    if (!print) {
        dialogs.errorBox(parent,
                         QCoreApplication::translate("strivola::app::TableWindow", "Печать"),
                         QCoreApplication::translate("strivola::app::TableWindow",
                                                     "Не удалось открыть печать: %1")
                             .arg(error));
        return;
    }
    // The job is a local that takes over the sections, so its address is good only until this
    // function returns.
    PrintJob job{parent, &dialogs, documentName, std::move(sections)};
    print(&job);
}

void PreviewInPrintModule(QWidget* parent, QPrinter& printer, const widgets::PaintPages& paint)
{
    QString error;
    if (const auto preview =
            widgets::ModuleFunction<PrintPreviewEntry>(kPrintModule, kPrintPreviewEntry, error)) {
        // Printer and paint stay the caller's: the job holds just their addresses.
        const PreviewJob job{parent, &printer, &paint};
        preview(&job);
    }
}

}  // namespace strivola::app

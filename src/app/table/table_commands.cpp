#include "app/table/table_commands.h"

#include "app/print/print_module.h"
#include "app/table/busy_cursor.h"
#include "app/table/table_export.h"
#include "widgets/dialogs.h"
#include "widgets/file_write.h"
#include "widgets/module.h"

namespace strivola::app {

namespace {

const QString kSaveCaption = "Сохранить таблицу";

}  // namespace

void SaveTableAsCsv(QWidget* parent, widgets::Dialogs& dialogs, const PlainTable& table)
{
    const QString path = dialogs.saveFileName(
        parent, {kSaveCaption, "таблица.csv", {{"Таблицы CSV", "csv"}, {"Все файлы", ""}}});
    if (path.isEmpty())
        return;
    QString error;
    {
        const BusyCursor busy;
        error = widgets::WriteFileWhole(path, CsvBytes(table));
    }
    if (!error.isEmpty())
        dialogs.errorBox(parent, kSaveCaption,
                         QString("Не удалось записать файл «%1»: %2").arg(path, error));
}

void PrintTables(QWidget* parent, widgets::Dialogs& dialogs, const QString& documentName,
                 std::vector<PrintSection> sections)
{
    QString error;
    const auto print =
        widgets::ModuleFunction<PrintTablesEntry>(kPrintModule, kPrintTablesEntry, error);
    if (!print) {
        dialogs.errorBox(parent, "Печать", "Не удалось открыть печать: " + error);
        return;
    }
    PrintJob job{parent, &dialogs, documentName, std::move(sections)};
    print(&job);
}

void PreviewInPrintModule(QWidget* parent, QPrinter& printer, const widgets::PaintPages& paint)
{
    QString error;
    if (const auto preview =
            widgets::ModuleFunction<PrintPreviewEntry>(kPrintModule, kPrintPreviewEntry, error)) {
        const PreviewJob job{parent, &printer, &paint};
        preview(&job);
    }
}

}  // namespace strivola::app

#include "app/table_commands.h"

#include <QPrinter>

#include "app/table_busy.h"
#include "app/table_dialogs.h"
#include "app/table_export.h"
#include "widgets/dialogs.h"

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
    bool written = false;
    {
        const BusyCursor busy;
        written = WriteWhole(path, CsvBytes(table), error);
    }
    if (!written)
        messages.errorBox(parent, kSaveCaption,
                          QString("Не удалось записать файл «%1»: %2").arg(path, error));
}

void PrintTables(QWidget* parent, TableDialogs& printing, const QString& documentName,
                 std::vector<PrintSection> sections)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(documentName);
    TablePrint pages(std::move(sections));
    printing.printPreview(parent, printer, [&pages](QPrinter& p) {
        const BusyCursor busy;
        pages.print(p);
    });
}

}  // namespace strivola::app

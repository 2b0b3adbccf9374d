#include "app/print/print_here.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/table/busy_cursor.h"
#include "app/table/table_dialogs.h"

namespace strivola::app {

void PrintTablesHere(QWidget* parent, TableDialogs& printing, const QString& documentName,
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

void PrintPreviewHere(QWidget* parent, QPrinter& printer,
                      const std::function<void(QPrinter&)>& paint)
{
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&paint](QPrinter* p) { paint(*p); });
    dialog.exec();
}

}  // namespace strivola::app

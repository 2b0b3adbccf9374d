#include "app/print/print_here.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>

#include "app/table/busy_cursor.h"
#include "platform/memory.h"

namespace strivola::app {

namespace {

void LayOutAndPreview(QWidget* parent, widgets::Dialogs& printing, const QString& documentName,
                      std::vector<PrintSection> sections)
{
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setDocName(documentName);
        TablePrint pages(std::move(sections));
        const int count = pages.layOut(printer);
        widgets::PageRange range{1, count};
        if (count > kPagesAskedAbove) {
            const auto chosen = printing.pagesToPrint(parent, count, kPagesAskedAbove);
            if (!chosen)
                return;
            range = *chosen;
        }
        printing.printPreview(parent, printer, [&](QPrinter& p) {
            // Shown from the first page on: the page set-up of the preview
            // may have changed the count.
            std::unique_ptr<widgets::PrintProgress> progress;
            const BusyCursor busy;
            return pages.print(p, range, [&](int done, int total) {
                if (!progress)
                    progress = printing.printProgress(parent, total);
                return progress->pageDone(done);
            });
        });
    }
}

}  // namespace

void PrintTablesHere(QWidget* parent, widgets::Dialogs& printing, const QString& documentName,
                     std::vector<PrintSection> sections)
{
    LayOutAndPreview(parent, printing, documentName, std::move(sections));
    // The texts of the tables, their layout and the pages held every text
    // and line they drew, in many small pieces that the allocator would
    // keep for the rest of the run: given back however the print ended,
    // the question of pages cancelled too.
    platform::GiveBackFreeMemory();
}

void PrintPreviewHere(QWidget* parent, QPrinter& printer, const widgets::PaintPages& paint)
{
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint, &dialog](QPrinter* p) {
                         // Asked as the dialog opens: it can only close once
                         // it is open.
                         if (!paint(*p))
                             QTimer::singleShot(0, &dialog, &QDialog::reject);
                     });
    dialog.exec();
}

}  // namespace strivola::app

#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <QString>

#include "support/dialogs.h"

namespace strivola::testing {

// Prints every preview `dialogs` is asked for into the PDF file at `path`
// instead of showing it, and notes the page's orientation. Apart from the
// scripted dialogs because it takes the toolkit's print library, which
// only the suites that print link.
inline void PrintPreviewsIntoPdf(ScriptedDialogs& dialogs, const QString& path)
{
    dialogs.pdfPath = path;
    dialogs.printPreviewInto = [&dialogs](QPrinter& printer, const widgets::PaintPages& paint) {
        dialogs.orientation = printer.pageLayout().orientation();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dialogs.pdfPath);
        return paint(printer);
    };
}

}  // namespace strivola::testing

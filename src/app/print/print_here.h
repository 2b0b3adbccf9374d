#pragma once

#include <QString>

#include <vector>

#include "app/print/table_print.h"
#include "widgets/dialogs.h"

class QPrinter;
class QWidget;

namespace strivola::app {

// Printing itself, on the toolkit's print library. The program loads it as
// a module the first time something is printed (see print_module.h);
// programs that test the printed pages link it.

// The print dialog with its preview of the tables, in landscape. Beyond
// kPagesAskedAbove pages the user is asked first which pages to lay out;
// the pages are drawn with their progress shown, and the memory they took
// goes back to the system when the preview closes.
void PrintTablesHere(QWidget* parent, widgets::Dialogs& printing, const QString& documentName,
                     std::vector<PrintSection> sections);

// The toolkit's print preview dialog over the pages `paint` draws; it
// closes at once when `paint` returns false.
void PrintPreviewHere(QWidget* parent, QPrinter& printer, const widgets::PaintPages& paint);

}  // namespace strivola::app

#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "app/table_print.h"

class QPrinter;
class QWidget;

namespace strivola::app {

class TableDialogs;

// Printing itself, on the toolkit's print library. The program loads it as
// a module the first time something is printed (see print_module.h);
// programs that test the printed pages link it.

// The print dialog with its preview of the tables, in landscape. Beyond
// kPagesAskedAbove pages the user is asked first which pages to lay out;
// the pages are drawn with their progress shown, and the memory they took
// goes back to the system when the preview closes.
void PrintTablesHere(QWidget* parent, TableDialogs& printing, const QString& documentName,
                     std::vector<PrintSection> sections);

// The toolkit's print preview dialog over the pages `paint` draws; it
// closes at once when `paint` returns false.
void PrintPreviewHere(QWidget* parent, QPrinter& printer,
                      const std::function<bool(QPrinter&)>& paint);

}  // namespace strivola::app

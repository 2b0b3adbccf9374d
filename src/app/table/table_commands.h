#pragma once

#include <QString>

#include <vector>

#include "app/print/table_print.h"
#include "app/table/plain_table.h"
#include "widgets/dialogs.h"

class QPrinter;
class QWidget;

namespace strivola::app {

// What a window says when a file it saves cannot be written.
QString FileNotWrittenText(const QString& path, const QString& reason);

// "Сохранить…" of a table: the file dialog, then the CSV file written
// whole, or the error message and nothing written. The dialog offers
// `suggested` as the file's name, a general one when empty.
void SaveTableAsCsv(QWidget* parent, widgets::Dialogs& dialogs, const PlainTable& table,
                    const QString& suggested = {});

// "Печать…" of tables: the print dialog with its preview, in landscape,
// from the print module; a module that cannot be loaded is reported.
void PrintTables(QWidget* parent, widgets::Dialogs& dialogs, const QString& documentName,
                 std::vector<PrintSection> sections);

// The toolkit's print preview, from the print module: what the program's
// dialogs show (widgets::QtDialogs). Asked by the module itself, which is
// therefore loaded.
void PreviewInPrintModule(QWidget* parent, QPrinter& printer, const widgets::PaintPages& paint);

}  // namespace strivola::app

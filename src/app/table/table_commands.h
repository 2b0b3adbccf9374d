#pragma once

#include <QString>

#include <vector>

#include "app/print/table_print.h"
#include "app/table/plain_table.h"

class QWidget;

namespace strivola::widgets {
class Dialogs;
}

namespace strivola::app {

class TableDialogs;

// "Сохранить…" of a table: the file dialog, then the CSV file written
// whole, or the error message and nothing written.
void SaveTableAsCsv(QWidget* parent, TableDialogs& files, widgets::Dialogs& messages,
                    const PlainTable& table);

// "Печать…" of tables: the print dialog with its preview, in landscape,
// from the print module; a module that cannot be loaded is reported.
void PrintTables(QWidget* parent, TableDialogs& printing, widgets::Dialogs& messages,
                 const QString& documentName, std::vector<PrintSection> sections);

}  // namespace strivola::app

#pragma once

#include <QByteArray>
#include <QString>

#include "app/table/plain_table.h"

namespace strivola::app {

// Tab-separated, one line per row, as the grids copy to the clipboard.
QString TabSeparatedText(const PlainTable& table);

// Comma-separated values in UTF-8: CRLF line ends, and a field holding a
// comma, a quote or a line break quoted, its quotes doubled.
QByteArray CsvBytes(const PlainTable& table);

}  // namespace strivola::app

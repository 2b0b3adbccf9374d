/*
 * Flattens a table into rows of text fields that are produced one at a time, on request, with the
 * headings as row 0.
 */
#include "app/table_plain.h"

#include "app/qt_text.h"
#include "app/table_rows.h"

namespace strivola::app {

// The returned row function keeps a reference to rows, so rows must outlive the PlainTable.
// Nothing is cached: asking for a row again works it out again.
PlainTable PlainTableOf(const TableRows& rows)
{
    PlainTable plain;
    plain.rows = rows.rowCount() + 1;
    plain.columns = rows.resultColumns() + 1;
    plain.row = [&rows, columns = plain.columns](int r) {
        QStringList fields;
        fields.reserve(columns);
        if (r == 0) {
            for (int c = 0; c < columns; ++c)
                fields.push_back(Text(rows.Heading(c)));
            return fields;
        }
        const TableRow row = rows.At(r - 1);
        fields.push_back(Text(row.input));
        // A refused row has no cells, so its message takes the second field and the loop below
        // pads the rest to full width.
        if (!row.message.empty())
            fields.push_back(Text(row.message));
        for (const std::string& cell : row.cells)
            fields.push_back(Text(cell));
        while (fields.size() < columns)
            fields.push_back(QString());
        return fields;
    };
    return plain;
}

}  // namespace strivola::app

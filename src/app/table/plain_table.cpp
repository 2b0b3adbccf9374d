/*
 * Turns an equivalence table into rows of text worked out on request, so that copying, saving and
 * printing share one layout.
 */
#include "app/table/plain_table.h"

#include "app/table/qt_text.h"
#include "sheet/equivalence_table.h"

namespace strivola::app {

PlainTable PlainTableOf(const sheet::EquivalenceTable& table)
{
    PlainTable plain;
    plain.rows = static_cast<int>(table.RowCount()) + 1;
    plain.columns = static_cast<int>(table.Columns().size()) + 1;
    // Holds table by reference but columns by value, because the local plain is gone once the
    // function returns.
    plain.row = [&table, columns = plain.columns](int r) {
        QStringList fields;
        fields.reserve(columns);
        if (r == 0) {
            fields.push_back(Text(table.InputHeading()));
            for (std::size_t c = 0; c + 1 < static_cast<std::size_t>(columns); ++c)
                fields.push_back(Text(table.Heading(c)));
            return fields;
        }
        // Row 0 is the heading, so row 1 here is the table's row 0.
        const sheet::TableRow row = table.Row(r - 1);
        fields.push_back(Text(row.input));
        if (!row.outcome.answer) {
            fields.push_back(Text(row.outcome.message));
        } else {
            for (const sheet::TableColumn& c : table.Columns())
                fields.push_back(Text(sheet::ResultOf(*row.outcome.answer, c).Text));
        }
        // A refused row has only its input and message so far: with 5 columns, three empty fields
        // follow.
        while (fields.size() < columns)
            fields.push_back(QString());
        return fields;
    };
    return plain;
}

}  // namespace strivola::app

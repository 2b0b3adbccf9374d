/*
 * Writes a table out as tab-separated text or as CSV bytes, asking for each row as it is reached.
 */
#include "app/table/table_export.h"

#include "widgets/table_text.h"

namespace strivola::app {

namespace {

void AppendCsvField(QByteArray& out, const QString& field)
{
    const QByteArray bytes = field.toUtf8();
    // The test can run on bytes because UTF-8 never uses these ASCII values inside a longer
    // character. A result such as 10,00 holds a comma, so it goes out in quotes.
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') &&
        !bytes.contains('\r')) {
        out += bytes;
        return;
    }
    out += '"';
    for (const char c : bytes) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

QString TabSeparatedText(const PlainTable& table)
{
    // The cells are asked for row by row: keep the row being written.
    int cachedRow = -1;
    QStringList fields;
    return widgets::TableText(table.rows, table.columns, [&](int col, int row) {
        // The initial -1 matches no row, so the first cell fetches its row and the others of that
        // row reuse it.
        if (row != cachedRow) {
            fields = table.row(row);
            cachedRow = row;
        }
        return fields.value(col);
    });
}

QByteArray CsvBytes(const PlainTable& table)
{
    QByteArray out;
    for (int r = 0; r < table.rows; ++r) {
        const QStringList fields = table.row(r);
        for (int c = 0; c < table.columns; ++c) {
            if (c > 0)
                out += ',';
            AppendCsvField(out, fields.value(c));
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace strivola::app

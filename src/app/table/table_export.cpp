#include "app/table/table_export.h"

#include <QSaveFile>

#include "widgets/table_text.h"

namespace strivola::app {

namespace {

void AppendCsvField(QByteArray& out, const QString& field)
{
    const QByteArray bytes = field.toUtf8();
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

bool WriteWhole(const QString& path, const QByteArray& data, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    if (file.write(data) != data.size()) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace strivola::app

/*
 * Builds a rows by cols table as one string, asking the callback for each cell; the last row ends
 * in a newline too.
 */
#include "widgets/table_text.h"

namespace strivola::widgets {

QString TableText(int rows, int cols, const std::function<QString(int col, int row)>& cell)
{
    QString text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (c > 0)
                text += QLatin1Char('\t');
            text += cell(c, r);
        }
        text += QLatin1Char('\n');
    }
    return text;
}

}  // namespace strivola::widgets

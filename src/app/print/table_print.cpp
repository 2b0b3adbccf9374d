#include "app/print/table_print.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

#include "widgets/palette.h"

namespace strivola::app {

namespace {

// Rows looked at to size the columns: the first screenful and the last;
// every row would mean working out the whole of a long table twice.
constexpr int kSampledRows = 40;

bool IsRefusal(const QStringList& fields)
{
    if (fields.size() < 3 || fields[1].isEmpty())
        return false;
    return std::all_of(fields.begin() + 2, fields.end(),
                       [](const QString& f) { return f.isEmpty(); });
}

}  // namespace

TablePrint::TablePrint(std::vector<PrintSection> sections) : sections_(std::move(sections))
{
    font_.setPointSizeF(8);
    titleFont_.setPointSizeF(11);
    titleFont_.setBold(true);
}

int TablePrint::layOut(const QPaintDevice& device, const QSizeF& page)
{
    page_ = page;
    font_ = QFont(font_, &device);
    titleFont_ = QFont(titleFont_, &device);
    const QFontMetricsF metrics(font_, &device);
    const QFontMetricsF titleMetrics(titleFont_, &device);
    padding_ = metrics.averageCharWidth();
    rowHeight_ = metrics.height() * 1.4;
    titleHeight_ = titleMetrics.height() * 1.8;
    layouts_.clear();
    pages_.clear();
    for (int s = 0; s < static_cast<int>(sections_.size()); ++s) {
        const PlainTable& table = sections_[s].table;
        Layout layout;
        layout.widths.assign(static_cast<std::size_t>(table.columns), 0);
        std::vector<int> sample;
        for (int r = 0; r < std::min(table.rows, kSampledRows + 1); ++r)
            sample.push_back(r);
        if (table.rows > kSampledRows + 1)
            sample.push_back(table.rows - 1);
        for (int r : sample) {
            const QStringList fields = table.row(r);
            const bool refusal = r > 0 && IsRefusal(fields);
            for (int c = 0; c < table.columns; ++c) {
                if (refusal && c > 0)
                    break;
                layout.widths[c] = std::max(
                    layout.widths[c], metrics.horizontalAdvance(fields.value(c)) + 2 * padding_);
            }
        }
        // The first column is on every page: the others share what is left.
        const double room = std::max(page.width() - layout.widths.front(), 1.0);
        for (int c = 1; c < table.columns;) {
            Band band{c, 0};
            double used = 0;
            while (c < table.columns && (band.count == 0 || used + layout.widths[c] <= room)) {
                used += layout.widths[c];
                ++band.count;
                ++c;
            }
            layout.columnBands.push_back(band);
        }
        if (layout.columnBands.empty())
            layout.columnBands.push_back({1, 0});
        const double bodyHeight = page.height() - titleHeight_ - rowHeight_;
        layout.rowsPerPage = std::max(1, static_cast<int>(bodyHeight / rowHeight_));
        const int bodyRows = std::max(table.rows - 1, 0);
        for (int first = 0; first < bodyRows || (first == 0 && bodyRows == 0);
             first += layout.rowsPerPage) {
            const Band rows{first, std::min(layout.rowsPerPage, bodyRows - first)};
            for (const Band& columns : layout.columnBands)
                pages_.push_back({s, rows, columns});
        }
        layouts_.push_back(std::move(layout));
    }
    return pageCount();
}

QRectF TablePrint::headingRect(int page) const
{
    const Page& p = pages_[static_cast<std::size_t>(page)];
    const Layout& layout = layouts_[static_cast<std::size_t>(p.section)];
    double width = layout.widths.front();
    for (int c = p.columns.first; c < p.columns.first + p.columns.count; ++c)
        width += layout.widths[c];
    return {0, titleHeight_, width, rowHeight_};
}

void TablePrint::paintPage(QPainter& painter, int page) const
{
    const Page& p = pages_[static_cast<std::size_t>(page)];
    const Layout& layout = layouts_[static_cast<std::size_t>(p.section)];
    const PlainTable& table = sections_[static_cast<std::size_t>(p.section)].table;
    painter.save();
    painter.setFont(titleFont_);
    painter.setPen(widgets::colours::kInk);
    const QString title =
        QString("%1    %2 / %3").arg(sections_[p.section].title).arg(page + 1).arg(pageCount());
    painter.drawText(QRectF(0, 0, page_.width(), titleHeight_), Qt::AlignLeft | Qt::AlignTop,
                     title);

    std::vector<int> columns{0};
    for (int c = p.columns.first; c < p.columns.first + p.columns.count; ++c)
        columns.push_back(c);
    const QRectF heading = headingRect(page);
    painter.setFont(font_);
    const QPen grid(widgets::colours::kShadow, 0);

    const auto drawCell = [&](const QRectF& cell, const QString& text, bool fixed) {
        if (fixed)
            painter.fillRect(cell, kHeadingFill);
        painter.setPen(grid);
        painter.drawRect(cell);
        painter.setPen(widgets::colours::kInk);
        painter.drawText(cell.adjusted(padding_, 0, -padding_, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         text);
    };
    const auto drawRow = [&](int row, double top) {
        const QStringList fields = table.row(row);
        if (row > 0 && IsRefusal(fields)) {
            // The message runs across the result cells.
            const double first = layout.widths.front();
            drawCell(QRectF(0, top, first, rowHeight_), fields.value(0), true);
            drawCell(QRectF(first, top, heading.width() - first, rowHeight_), fields.value(1),
                     false);
            return;
        }
        double x = 0;
        for (const int c : columns) {
            const double w = layout.widths[c];
            drawCell(QRectF(x, top, w, rowHeight_), fields.value(c), row == 0 || c == 0);
            x += w;
        }
    };

    drawRow(0, heading.top());
    for (int r = 0; r < p.rows.count; ++r)
        drawRow(p.rows.first + r + 1, heading.bottom() + r * rowHeight_);
    painter.restore();
}

void TablePrint::print(QPrinter& printer)
{
    const QRectF paper = printer.pageLayout().paintRectPixels(printer.resolution());
    layOut(printer, paper.size());
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    for (int p = 0; p < pageCount(); ++p) {
        if (p > 0)
            printer.newPage();
        paintPage(painter, p);
    }
    painter.end();
}

}  // namespace strivola::app

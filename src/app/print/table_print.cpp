/*
 * Splits tables into pages for a paint device and draws them. Layout comes first: it measures the
 * texts, groups the columns into bands that fit the paper's width and cuts the rows into runs,
 * which gives a flat list of pages. Painting and the heading's rectangle look a page up in that
 * list by its index from 0, so they need a finished layout for the same device. Printing lays out
 * again for the printer it is given, narrows the page range and paints page by page until done or
 * told to stop.
 */
#include "app/print/table_print.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

#include "widgets/palette.h"

namespace strivola::app {

namespace {

// Rows looked at to size the columns: the first screenful and the last;
// every row would mean working out the whole of a long table twice.
constexpr int kSampledRows = 40;

// A refusal is a row whose second field holds a message and whose later fields are all empty, such
// as {"1500", "message", "", ""}. With fewer than three fields it could not be told from an
// ordinary row, so a two-column table has none.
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
    // Sizing the columns measures many texts: the layout is made again
    // only for another page or resolution.
    const QSize dpi(device.logicalDpiX(), device.logicalDpiY());
    // Painting uses the widths and heights kept from the last layout, so the key must cover
    // whatever they depend on: page size and both resolutions.
    if (laidOut_ && page == page_ && dpi == dpi_)
        return pageCount();
    laidOut_ = true;
    dpi_ = dpi;
    page_ = page;
    // The fonts are bound to the device before anything is measured, so that the widths found here
    // match the text drawn later.
    font_ = QFont(font_, &device);
    titleFont_ = QFont(titleFont_, &device);
    const QFontMetricsF metrics(font_, &device);
    const QFontMetricsF titleMetrics(titleFont_, &device);
    padding_ = metrics.averageCharWidth();
    rowHeight_ = metrics.height() * 1.4;
    titleHeight_ = titleMetrics.height() * 1.8;
    layouts_.clear();
    pages_.clear();
    // A long table repeats its texts (a forecast's records change slowly
    // from year to year): each is measured once.
    QHash<QString, double> widths;
    // The padding on both sides is part of the width: a text 60 wide with padding 5 needs 70, and
    // is later drawn 5 in from the left, in the 60 that remain.
    const auto width = [&](const QString& text) {
        auto known = widths.constFind(text);
        if (known == widths.constEnd())
            known = widths.insert(text, metrics.horizontalAdvance(text) + 2 * padding_);
        return *known;
    };
    for (int s = 0; s < static_cast<int>(sections_.size()); ++s) {
        const PlainTable& table = sections_[s].table;
        Layout layout;
        layout.widths.assign(static_cast<std::size_t>(table.columns), 0);
        std::vector<int> sample;
        // Row 0 is the heading, so up to 41 rows are all measured; a table of 100 gives rows 0 to
        // 40 and row 99.
        for (int r = 0; r < std::min(table.rows, kSampledRows + 1); ++r)
            sample.push_back(r);
        if (table.rows > kSampledRows + 1)
            sample.push_back(table.rows - 1);
        for (int r : sample) {
            const QStringList fields = table.row(r);
            const bool refusal = r > 0 && IsRefusal(fields);
            for (int c = 0; c < table.columns; ++c) {
                // A refusal's message runs across the result cells, so it must not widen the
                // second column; only the first field counts.
                if (refusal && c > 0)
                    break;
                // A row shorter than the table yields empty texts here, not an access out of
                // range.
                layout.widths[c] = std::max(layout.widths[c], width(fields.value(c)));
            }
        }
        // The first column is on every page: the others share what is left.
        const double room = std::max(page.width() - layout.widths.front(), 1.0);
        // Fills each band with as many columns as fit. With room 500 and six columns of 200, the
        // third would reach 600, so the bands start at columns 1, 3 and 5 with two each. A band
        // takes its first column even when that is too wide; otherwise the loop would never
        // advance.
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
        // A table with only its first column still needs one band, or it would get no pages.
        if (layout.columnBands.empty())
            layout.columnBands.push_back({1, 0});
        const double bodyHeight = page.height() - titleHeight_ - rowHeight_;
        // At least one row, even on paper too low for it: the loop below steps by this number and
        // would not end on zero.
        layout.rowsPerPage = std::max(1, static_cast<int>(bodyHeight / rowHeight_));
        const int bodyRows = std::max(table.rows - 1, 0);
        // With 45 rows a page, 100 body rows start pages at 0, 45 and 90, the last holding 10. The
        // second condition gives a table without body rows one pass, so its heading is still
        // printed. Each run of rows goes through every column band before the next run starts.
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

// Spans the first column and the page's own band, so its width can differ from page to page.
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
    // Every call below is kept by a print preview for every page: the page
    // is drawn in a few fills and one set of lines, and one text per cell.
    const Page& p = pages_[static_cast<std::size_t>(page)];
    const Layout& layout = layouts_[static_cast<std::size_t>(p.section)];
    const PlainTable& table = sections_[static_cast<std::size_t>(p.section)].table;
    painter.save();
    painter.setFont(titleFont_);
    painter.setPen(widgets::colours::kInk);
    // The numbering runs through all the sections, not within one.
    const QString title =
        QString("%1    %2 / %3").arg(sections_[p.section].title).arg(page + 1).arg(pageCount());
    painter.drawText(QRectF(0, 0, page_.width(), titleHeight_), Qt::AlignLeft | Qt::AlignTop,
                     title);

    // The left edge of each column shown, and the right edge of the last.
    std::vector<int> columns{0};
    for (int c = p.columns.first; c < p.columns.first + p.columns.count; ++c)
        columns.push_back(c);
    // One more edge than columns: column i lies between edges i and i + 1.
    std::vector<double> edges{0};
    for (const int c : columns)
        edges.push_back(edges.back() + layout.widths[c]);
    const QRectF heading = headingRect(page);
    const double right = edges.back();
    const int shownRows = p.rows.count + 1;  // the heading row too
    const double bottom = heading.top() + shownRows * rowHeight_;

    painter.fillRect(heading, kHeadingFill);
    // The first column is filled like the heading, down to the last row shown.
    painter.fillRect(QRectF(0, heading.bottom(), edges[1], bottom - heading.bottom()),
                     kHeadingFill);

    std::vector<QStringList> rows;
    rows.reserve(static_cast<std::size_t>(shownRows));
    std::vector<bool> refusals;
    for (int r = 0; r < shownRows; ++r) {
        // The heading row is repeated on each page. Body runs count from 0 without it, so for a
        // page starting at 45, r = 1 gives table row 46.
        const int row = r == 0 ? 0 : p.rows.first + r;
        rows.push_back(table.row(row));
        refusals.push_back(row > 0 && IsRefusal(rows.back()));
    }

    // The lines: every row's top and the bottom; down each column edge
    // inside the table, broken where a refusal runs across the row.
    QVector<QLineF> lines;
    for (int r = 0; r <= shownRows; ++r) {
        const double y = heading.top() + r * rowHeight_;
        lines.push_back({0, y, right, y});
    }
    for (std::size_t e = 0; e < edges.size(); ++e) {
        // The table's two sides and the first column's right edge are never broken, since a
        // refusal's message starts after that column.
        const bool outer = e <= 1 || e + 1 == edges.size();
        int from = 0;
        for (int r = 0; r <= shownRows; ++r) {
            // An inner edge grows until a refusal or the bottom ends it. With five rows and a
            // refusal at row 2, the pieces cover rows 0 to 1 and 3 to 4; two refusals in a row
            // leave no empty piece between them.
            if (r < shownRows && (outer || !refusals[static_cast<std::size_t>(r)]))
                continue;
            if (r > from) {
                lines.push_back({edges[e], heading.top() + from * rowHeight_, edges[e],
                                 heading.top() + r * rowHeight_});
            }
            from = r + 1;
        }
    }
    // Width 0 makes a cosmetic pen, one pixel wide at any scale.
    painter.setPen(QPen(widgets::colours::kShadow, 0));
    painter.drawLines(lines);

    painter.setFont(font_);
    painter.setPen(widgets::colours::kInk);
    for (int r = 0; r < shownRows; ++r) {
        const QStringList& fields = rows[static_cast<std::size_t>(r)];
        const double top = heading.top() + r * rowHeight_;
        const auto text = [&](double left, double width, const QString& t) {
            if (!t.isEmpty())
                painter.drawText(QRectF(left + padding_, top, width - 2 * padding_, rowHeight_),
                                 Qt::AlignVCenter | Qt::AlignLeft, t);
        };
        if (refusals[static_cast<std::size_t>(r)]) {
            // The message runs across the result cells.
            text(0, edges[1], fields.value(0));
            text(edges[1], right - edges[1], fields.value(1));
            continue;
        }
        for (std::size_t i = 0; i < columns.size(); ++i)
            text(edges[i], edges[i + 1] - edges[i], fields.value(columns[i]));
    }
    painter.restore();
}

int TablePrint::layOut(QPrinter& printer)
{
    // Measured in pixels at the printer's resolution, the units the fonts are measured in.
    const QRectF paper = printer.pageLayout().paintRectPixels(printer.resolution());
    return layOut(printer, paper.size());
}

namespace {

// Keeps the pages that lie in the asked range, the layout and the dialog's range alike: of 120
// pages, 10 to 50 asked and 40 to 60 in the dialog leave 40 to 50. Ranges that do not meet leave
// first above last, and no page is drawn.
widgets::PageRange PagesOf(const QPrinter& printer, widgets::PageRange range, int pageCount)
{
    range.first = std::max(range.first, 1);
    range.last = std::min(range.last, pageCount);
    // The print dialog's own range, in the pages' numbers.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        range.first = std::max(range.first, printer.fromPage());
        range.last = std::min(range.last, printer.toPage());
    }
    return range;
}

}  // namespace

bool TablePrint::print(QPrinter& printer, widgets::PageRange range,
                       const std::function<bool(int done, int total)>& pageDone)
{
    // The printer's page set-up may have changed since the last call; the range is cut to the new
    // count only after this.
    layOut(printer);
    const widgets::PageRange pages = PagesOf(printer, range, pageCount());
    QPainter painter;
    if (pages.count() <= 0 || !painter.begin(&printer))
        return true;
    bool finished = true;
    for (int p = pages.first; p <= pages.last; ++p) {
        // Beginning to paint opens the first sheet, so only later pages ask for a new one.
        if (p > pages.first)
            printer.newPage();
        paintPage(painter, p - 1);
        // Progress counts within the chosen pages: for 5 to 8, page 5 reports 1 of 4. A false
        // answer stops the run after a page already drawn, and is the one case where this method
        // returns false.
        if (pageDone && !pageDone(p - pages.first + 1, pages.count())) {
            finished = false;
            break;
        }
    }
    painter.end();
    return finished;
}

}  // namespace strivola::app

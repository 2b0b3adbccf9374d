#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

#include "app/table/plain_table.h"
#include "widgets/dialogs.h"
#include "widgets/palette.h"

class QPainter;
class QPaintDevice;
class QPrinter;

namespace strivola::app {

// More pages than this are not laid out for the preview before the user
// has said which of them to print: each page drawn costs time and memory.
inline constexpr int kPagesAskedAbove = 300;

// One table on paper, under its title.
struct PrintSection {
    QString title;
    PlainTable table;
};

// Tables laid out on pages: each section starts on a new page; a table
// longer than a page goes on over as many as it needs, one wider than a
// page is cut into bands of columns; the headings and the first column are
// repeated on every page. A row whose only text after the first column is
// in the second (a refusal) has that text run across the row.
class TablePrint {
public:
    explicit TablePrint(std::vector<PrintSection> sections);

    static inline const QColor& kHeadingFill = widgets::colours::kPrintHeadingGrey;

    // Lays out for pages of `page` device units on `device`, unless laid
    // out for the same already; returns the number of pages.
    int layOut(const QPaintDevice& device, const QSizeF& page);
    int pageCount() const { return static_cast<int>(pages_.size()); }
    void paintPage(QPainter& painter, int page) const;
    // Where the headings of a page are drawn.
    QRectF headingRect(int page) const;

    // Lays out for the printer's page, as it is now.
    int layOut(QPrinter& printer);

    // Lays out for the printer's page and prints the pages of `range` that
    // it still has (and of the printer's own range, when one is set),
    // telling `pageDone` how many are done after each; false from it stops
    // the printing, and print returns false.
    bool print(QPrinter& printer, widgets::PageRange range,
               const std::function<bool(int done, int total)>& pageDone = {});

private:
    struct Band {
        int first = 0;  // the first column or row of the band
        int count = 0;
    };
    struct Layout {
        std::vector<double> widths;     // per column
        std::vector<Band> columnBands;  // without the first column
        int rowsPerPage = 1;
    };
    struct Page {
        int section = 0;
        Band rows;     // table rows, the heading row not counted
        Band columns;  // columns after the first
    };

    std::vector<PrintSection> sections_;
    std::vector<Layout> layouts_;
    std::vector<Page> pages_;
    QFont font_;
    QFont titleFont_;
    double rowHeight_ = 0;
    double titleHeight_ = 0;
    double padding_ = 0;
    QSizeF page_;
    QSize dpi_;
    bool laidOut_ = false;
};

}  // namespace strivola::app

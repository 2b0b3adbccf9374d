// Printing a long table: the question of which pages beyond the limit, the
// pages drawn with their progress and a way to stop, and the print dialog's
// own range.
#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "app/print/print_here.h"
#include "app/print/table_print.h"
#include "support/dialogs.h"
#include "support/print_into_pdf.h"
#include "support/qtest_main.h"

using strivola::app::kPagesAskedAbove;
using strivola::app::PlainTable;
using strivola::app::PrintSection;
using strivola::app::TablePrint;
using strivola::testing::ScriptedDialogs;
using strivola::widgets::PageRange;

// Prints generated tables into PDF files and compares the pages found there with the pages asked
// for. RowsForPages() first works out a table that just reaches a wanted page count, so the cases
// can sit exactly at the limit and one page beyond it. One test goes through PrintTablesHere()
// with scripted answers, the other calls TablePrint directly with a range set on the printer.
// These declarations let the ranges travel through the data columns of the tests.
Q_DECLARE_METATYPE(PageRange)
Q_DECLARE_METATYPE(std::optional<PageRange>)

namespace {

// Returns -1 if the file cannot be opened, which also serves to show that nothing was written.
int PdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // Counts the page objects in the raw bytes. The lookahead passes over /Pages, the node that
    // groups them, and Latin-1 turns each byte into one character, so binary parts do no harm.
    return static_cast<int>(
        QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page(?![s\\w])")));
}

// Two columns, so that the pages go down the rows only.
PlainTable Numbers(int bodyRows)
{
    // One row more than asked for, as row 0 is the heading.
    return {bodyRows + 1, 2, [](int row) {
                return row == 0 ? QStringList{"№", "Текст"}
                                : QStringList{QString::number(row), "строка"};
            }};
}

// The printer the tables are printed on.
void SetUp(QPrinter& printer)
{
    // The orientation decides how many rows fit, so the rows counted in RowsForPages() hold only
    // for a printer set up in the same way.
    printer.setPageOrientation(QPageLayout::Landscape);
}

// The fewest body rows that fill `pages` pages on that printer.
int RowsForPages(int pages)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUp(printer);
    int perPage = 1;
    // Ends when one more row would need a second page, which leaves perPage as the most body rows
    // a single page holds.
    while (TablePrint({{"t", Numbers(perPage + 1)}}).layOut(printer) == 1)
        ++perPage;
    // All pages but the last are full and the last has one row: with 30 to a page, 3 pages take 2
    // * 30 + 1 = 61.
    const int rows = (pages - 1) * perPage + 1;
    // Both sides of it.
    if (TablePrint({{"t", Numbers(rows)}}).layOut(printer) != pages ||
        TablePrint({{"t", Numbers(rows - 1)}}).layOut(printer) != pages - 1)
        return -1;
    return rows;
}

}  // namespace

class PrintTest : public QObject {
    Q_OBJECT

private slots:
    void longTablesAskWhichPages_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<std::optional<PageRange>>("answer");
        QTest::addColumn<int>("stopAfter");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("printed");  // -1: no preview at all
        QTest::addColumn<bool>("kept");

        const int limit = kPagesAskedAbove;
        // An empty optional stands for the question being cancelled.
        const std::optional<PageRange> cancel;
        QTest::newRow("at the limit: not asked") << limit << cancel << 0 << false << limit << true;
        QTest::newRow("one beyond: asked, cancelled")
            << limit + 1 << cancel << 0 << true << -1 << false;
        QTest::newRow("one beyond: all") << limit + 1 << std::optional(PageRange{1, limit + 1}) << 0
                                         << true << limit + 1 << true;
        QTest::newRow("one beyond: pages 2 to 5")
            << limit + 1 << std::optional(PageRange{2, 5}) << 0 << true << 4 << true;
        // Only the pages limit and limit + 1 exist, so the range is cut to two.
        QTest::newRow("one beyond: a range past the end")
            << limit + 1 << std::optional(PageRange{limit, limit + 40}) << 0 << true << 2 << true;
        QTest::newRow("stopped after three pages")
            << limit + 1 << std::optional(PageRange{1, limit + 1}) << 3 << true << 3 << false;
    }
    void longTablesAskWhichPages()
    {
        QFETCH(int, pages);
        QFETCH(std::optional<PageRange>, answer);
        QFETCH(int, stopAfter);
        QFETCH(bool, asked);
        QFETCH(int, printed);
        QFETCH(bool, kept);

        const int rows = RowsForPages(pages);
        QVERIFY(rows > 0);
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        strivola::testing::PrintPreviewsIntoPdf(dialogs, dir.filePath("t.pdf"));
        dialogs.pagesAnswer = answer;
        dialogs.stopAfter = stopAfter;
        strivola::app::PrintTablesHere(nullptr, dialogs, "t", {{"Таблица", Numbers(rows)}});

        QCOMPARE(dialogs.asked.size(), size_t(asked ? 1 : 0));
        if (asked)
            QCOMPARE(dialogs.asked[0], std::make_pair(pages, kPagesAskedAbove));
        // After a cancelled question there must be neither a preview nor any progress, and so no
        // PDF to count.
        if (printed < 0) {
            QCOMPARE(dialogs.previews, 0);
            QVERIFY(dialogs.progressTotals.empty());
            return;
        }
        QCOMPARE(dialogs.previews, 1);
        QCOMPARE(dialogs.previewKept, kept);
        QCOMPARE(PdfPages(dialogs.pdfPath), printed);
        // One progress, told of every page as it was drawn.
        QCOMPARE(dialogs.progressTotals.size(), size_t(1));
        // A stopped run draws fewer pages than it set out to, so the printed count is expected as
        // the total only where nothing was stopped.
        const int total = stopAfter > 0 ? dialogs.progressTotals[0] : printed;
        QCOMPARE(dialogs.progressTotals[0], total);
        QCOMPARE(static_cast<int>(dialogs.progressDone[0].size()), printed);
        // The progress counts pages drawn, not page numbers: for pages 2 to 5 it says 1, 2, 3, 4.
        for (int i = 0; i < printed; ++i)
            QCOMPARE(dialogs.progressDone[0][static_cast<std::size_t>(i)], i + 1);
    }

    // The print dialog of the preview sets a range of its own, in the
    // numbers the pages show.
    void thePrintersOwnRangeIsKept_data()
    {
        QTest::addColumn<PageRange>("chosen");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("printed");
        QTest::newRow("inside") << PageRange{1, 10} << 3 << 4 << 2;
        // The pages printed are those in both ranges: 1 to 10 and 9 to 20 share 9 and 10.
        QTest::newRow("overlapping the end") << PageRange{1, 10} << 9 << 20 << 2;
        QTest::newRow("outside") << PageRange{1, 10} << 11 << 12 << 0;
    }
    void thePrintersOwnRangeIsKept()
    {
        QFETCH(PageRange, chosen);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, printed);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        SetUp(printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("t.pdf"));
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
        // With 20 pages, pages 11 and 12 do exist, so the "outside" case is empty because of the
        // chosen range and not because the table ends.
        TablePrint t({{"t", Numbers(RowsForPages(20))}});
        // Both start at 0, so the case with no pages holds whether or not the callback is called.
        int told = 0;
        int whole = 0;
        QVERIFY(t.print(printer, chosen, [&](int done, int total) {
            told = done;
            whole = total;
            return true;
        }));
        QCOMPARE(told, printed);
        QCOMPARE(whole, printed);
        // With no page in common no readable file is left, hence the -1.
        QCOMPARE(PdfPages(dir.filePath("t.pdf")), printed == 0 ? -1 : printed);
    }
};

STRIVOLA_WINDOW_TEST_MAIN(PrintTest)

#include "print_test.moc"

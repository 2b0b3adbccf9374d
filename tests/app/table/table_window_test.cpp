// The table window against the main window it is opened from: its rows,
// refusals, a long table, copying, saving and printing.
#include "app/table/table_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <sstream>

#include "app/main/main_window.h"
#include "app/print/table_print.h"
#include "app/table/plain_table.h"
#include "app/table/table_export.h"
#include "app/table/table_grid.h"
#include "cli/options.h"
#include "cli/run.h"
#include "forecast/forecast_grid.h"
#include "forecast/progn_frm.h"
#include "lang/translation.h"
#include "support/dialogs.h"
#include "support/print_into_pdf.h"
#include "support/qtest_main.h"
#include "support/window.h"
#include "widgets/string_grid.h"

using strivola::app::TableInputs;
using strivola::app::TableModel;
using strivola::app::TableWindow;
using strivola::app::TForm1;
using strivola::testing::ModalWatchdog;
using strivola::testing::ScriptedDialogs;
using strivola::widgets::StringGrid;

namespace {

// ReadPdf() starts from these defaults, and landscape is only ever cleared, so a file that cannot
// be opened, or one with no media box found, gives landscape true with its page count. A caller
// has to check pages too before landscape says anything.
struct PdfFacts {
    int pages = 0;
    bool landscape = true;  // every page wider than high
};

// Page objects and their media boxes, which the PDF writer leaves uncompressed.
PdfFacts ReadPdf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 turns each byte into one character, so the binary streams between the objects cannot
    // spoil the decoding of the plain text around them.
    const QString pdf = QString::fromLatin1(f.readAll());
    PdfFacts facts;
    // The lookahead keeps out the page tree node "/Type /Pages" and longer names that start with
    // Page; without it the count would be too high by at least the tree's root.
    facts.pages = static_cast<int>(pdf.count(QRegularExpression("/Type\\s*/Page(?![s\\w])")));
    // The four captures are the box's corners in order: left, bottom, right, top.
    auto boxes =
        QRegularExpression("/MediaBox\\s*\\[\\s*([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)")
            .globalMatch(pdf);
    while (boxes.hasNext()) {
        const auto m = boxes.next();
        // Width is the third number less the first, height the fourth less the second. A box of 0
        // 0 842 595 is 842 wide and 595 high and leaves the flag alone; a square one clears it,
        // because equal sides are not landscape.
        if (m.captured(3).toDouble() - m.captured(1).toDouble() <=
            m.captured(4).toDouble() - m.captured(2).toDouble())
            facts.landscape = false;
    }
    return facts;
}

}  // namespace

// Lets a whole TableInputs be a column of test data: addColumn, the row's << and QFETCH all carry
// it in a QVariant-like store that needs the type known to Qt.
Q_DECLARE_METATYPE(TableInputs)

class TableWindowTest : public QObject {
    Q_OBJECT

private:
    // Counts in caught the modal windows it had to deal with; cleanup() demands nought, so a
    // dialog that did not go through the scripted ones fails the test.
    std::unique_ptr<ModalWatchdog> watchdog;
    // The main window gets a bare pointer to this object, so it has to outlive w. cleanup() drops
    // w and leaves the dialogs, and the next init() puts new, empty ones in their place; being
    // declared before w, they also go after it at the end.
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TForm1> w;
    std::unique_ptr<QTemporaryDir> dir;

    // Asked of the main window at each call and not kept, so a test sees the window that TableFrm
    // points to at that moment.
    TableWindow* table() const { return w->TableFrm; }
    TableModel* model() const { return table()->Grid->tableModel(); }
    // Both numbers count from nought and the columns are the calculated ones only: column 0 is the
    // men's 100 m, not the input.
    QString cell(int row, int col) const { return model()->index(row, col).data().toString(); }
    // The results the table is built for are the vertical header of the model, not a column of it,
    // so they are read here and cell() does not reach them.
    QString input(int row) const
    {
        return model()->headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
    }
    QString heading(int col) const
    {
        return model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    }

    void clickButton(QAbstractButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    // A failed QVERIFY in a helper records the failure and returns from the helper alone; the test
    // that called it goes on to its next line.
    void openTable()
    {
        w->MnTable->trigger();
        QVERIFY(table());
        QVERIFY(strivola::testing::Activate(table()));
    }
    // Puts the inputs into the fields and presses the button, so the texts go through the window's
    // own reading and refusals. A refusal is then found in dialogs->errors, with the old table
    // still in the model.
    void buildWith(const TableInputs& in)
    {
        table()->setInputs(in);
        clickButton(table()->BuildButton);
    }
    // The main window given a distance of 5000 m (and the women's grid
    // when asked), then the table opened and built with the inputs.
    void buildAfterAdding5000(const TableInputs& in, bool women)
    {
        // The answer has to be in place before the click, since the button's question is asked and
        // answered within it. The distance and the radio choice come before openTable(), so the
        // table window opens on a main window already set up.
        dialogs->answers = {"5000"};
        clickButton(w->BitBtnAdd);
        if (women)
            clickButton(w->RadBtnW);
        openTable();
        buildWith(in);
    }
    // Types a result into the main window's row as a person does and
    // leaves the cell with Tab.
    void typeIntoMainWindow(StringGrid* grid, int row, const QString& text)
    {
        // The table window was the active one until now, and the keys below go to the
        // application's focus widget, so the main window has to be made active first.
        QVERIFY(strivola::testing::Activate(w.get()));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, row).center());
        // The focus widget is asked for again at each character: if the first key opens an editor
        // in the cell, the rest must go to that editor and not to the grid.
        for (const QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        // Leaving the cell is what makes the main window take the text, so the other cells, or the
        // refusal, can be checked after this.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The table's row as the main window shows its three grids.
    void expectRowAsMainWindow(int row)
    {
        // The grids count from 1, row 0 being their headings, and the table lines them up from
        // column 0: the first grid's rows 1 to 20 are columns 0 to 19, the second's 1 to 16 are
        // columns 20 to 35, and the third's begin at 36. So 1000 m, row 1 of the third grid, is
        // column 36.
        for (int i = 1; i <= 20; ++i)
            QCOMPARE(cell(row, i - 1), w->StringGrid1->cell(1, i));
        for (int i = 1; i <= 16; ++i)
            QCOMPARE(cell(row, 19 + i), w->StringGrid2->cell(1, i));
        // The number of distances is taken from the grid, as tests add their own; after adding
        // 5000 m there are two, columns 36 and 37.
        for (int d = 1; d < w->StringGrid3->rowCount(); ++d)
            QCOMPARE(cell(row, 35 + d), w->StringGrid3->cell(1, d));
    }

private slots:
    // Sends QStandardPaths to separate test locations, so a run neither reads nor changes the
    // user's own settings and files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        // The directory comes first because the scripted print preview below is given a path
        // inside it.
        dir = std::make_unique<QTemporaryDir>();
        watchdog = std::make_unique<ModalWatchdog>();
        dialogs = std::make_unique<ScriptedDialogs>();
        strivola::testing::PrintPreviewsIntoPdf(*dialogs, dir->filePath("table.pdf"));
        // The comma is the decimal separator throughout, which is why the expected texts read
        // "10,00" and the command line is given the same separator when the two are compared.
        strivola::app::MainWindowSettings settings{dialogs.get(), ","};
        w = std::make_unique<TForm1>(settings);
        QVERIFY(strivola::testing::ShowActive(w.get()));
    }
    void cleanup()
    {
        QCOMPARE(watchdog->caught, 0);
        // The window goes while the watchdog is still there to catch a dialog opened by its
        // closing; the directory goes last and takes the files written by the test with it.
        w.reset();
        watchdog.reset();
        dir.reset();
    }

    void opensFromTheMenuWithTheMainWindowsDistances()
    {
        dialogs->answers = {"1500"};
        clickButton(w->BitBtnAdd);
        openTable();
        QCOMPARE(table()->windowTitle(), QString("Таблица равноценных результатов"));
        QCOMPARE(table()->WhoseBox->currentText(), QString("Мужчины"));
        QCOMPARE(table()->EventBox->count(), 20);
        QCOMPARE(table()->EventBox->currentText(), QString("100 м"));
        QVERIFY(!table()->MetresEdit->isEnabled());
        // The window opens with its table built.
        QCOMPARE(model()->rowCount(), 11);
        // 20 men's events, 16 women's and two distances, the 1000 m that is there from the start
        // and the 1500 m just added.
        QCOMPARE(model()->columnCount(), 38);
        QCOMPARE(input(0), QString("10,00"));
        QCOMPARE(input(10), QString("11,00"));
        QCOMPARE(heading(0), QString("100 м (муж.)"));
        // The table's own input heading has the word for input before the event; without it the
        // text is the same as the heading of that event's calculated column, here column 0.
        QCOMPARE(model()->table()->InputHeading(), std::string("Ввод: 100 м (муж.)"));
        QCOMPARE(heading(19), QString("Копье (муж.)"));
        QCOMPARE(heading(20), QString("100 м (жен.)"));
        QCOMPARE(heading(36), QString("1000 м"));
        QCOMPARE(heading(37), QString("1500 м"));
        QCOMPARE(cell(0, 0), QString("10,00"));
        QCOMPARE(cell(0, 20), QString("10,82"));
        QCOMPARE(cell(0, 36), QString("2.13,05"));

        // Index 1 is the women, whose 16 events replace the men's 20 in the list. Index 2 is a
        // distance, which is typed in metres, so the two fields change places in being enabled.
        table()->WhoseBox->setCurrentIndex(1);
        QCOMPARE(table()->EventBox->count(), 16);
        table()->WhoseBox->setCurrentIndex(2);
        QVERIFY(table()->MetresEdit->isEnabled());
        QVERIFY(!table()->EventBox->isEnabled());
        // Opening again shows the same window.
        TableWindow* first = table();
        w->MnTable->trigger();
        QCOMPARE(table(), first);
    }

    // whose is the number behind TableInputs::Whose: 0 men, 1 women, 2 a distance. event counts
    // from 1 and is also the row of the main window's grid where the test types the same result.
    // The step has no sign: the table goes down when from is greater than to.
    void rowsAreTheMainWindowsAnswers_data()
    {
        QTest::addColumn<int>("whose");
        QTest::addColumn<int>("event");
        QTest::addColumn<QString>("metres");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("women");  // the main window's radio choice
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("men's 100 m up")
            << 0 << 1 << ""
            << "10,00"
            << "10,30"
            << "0,10" << false << QStringList{"10,00", "10,10", "10,20", "10,30"};
        QTest::newRow("women's long jump down")
            << 1 << 12 << ""
            << "6,40"
            << "6,00"
            << "0,20" << false << QStringList{"6,40", "6,20", "6,00"};
        // The range need not end on a step: after 2,280 comes 2,320, which is past 2,300, so the
        // table stops there and 2,300 itself gets no row.
        QTest::newRow("men's high jump, step off the grid")
            << 0 << 14 << ""
            << "2,200"
            << "2,300"
            << "0,040" << true << QStringList{"2,200", "2,240", "2,280"};
        // Event 1 here serves the main window's side, where 1000 m is row 1 of the third grid; the
        // radio choice for the women has to affect both windows alike.
        QTest::newRow("1000 m at the women's level")
            << 2 << 1 << "1000"
            << "2.40,00"
            << "2.50,00"
            << "5,00" << true << QStringList{"2.40,00", "2.45,00", "2.50,00"};
    }
    // Builds the table once, then types each of its inputs into the main window in turn and
    // compares all the columns with what the three grids show. The main window is thus the
    // measure, and no calculated number is written down here.
    void rowsAreTheMainWindowsAnswers()
    {
        QFETCH(int, whose);
        QFETCH(int, event);
        QFETCH(QString, metres);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, step);
        QFETCH(bool, women);
        QFETCH(QStringList, rows);
        buildAfterAdding5000(
            {static_cast<TableInputs::Whose>(whose), event, metres, from, to, step}, women);
        QVERIFY(dialogs->errors.empty());
        QCOMPARE(model()->rowCount(), rows.size());
        // The grid that holds the input event, where the same result is to be typed.
        StringGrid* grid = whose == 0   ? w->StringGrid1
                           : whose == 1 ? w->StringGrid2
                                        : w->StringGrid3;
        for (int r = 0; r < rows.size(); ++r) {
            QCOMPARE(input(r), rows[r]);
            typeIntoMainWindow(grid, event, rows[r]);
            QVERIFY(dialogs->errors.empty());
            expectRowAsMainWindow(r);
        }
    }

    void aRowOutsideTheModelShowsTheMessage()
    {
        openTable();
        // From 15,00 in steps of 0,50 gives 15,00, 15,50 and 16,00; only the last is expected to
        // be refused among the rows checked here.
        buildWith({TableInputs::Whose::Men, 1, "", "15,00", "16,00", "0,50"});
        QCOMPARE(model()->rowCount(), 3);
        QVERIFY(!model()->index(0, 0).data(TableModel::kRefusalRole).toBool());
        // The refusal belongs to the whole row, so any column answers for it. The text itself is
        // in column 0 alone, the others are empty, and the tooltip repeats it wherever the mouse
        // is.
        QVERIFY(model()->index(2, 5).data(TableModel::kRefusalRole).toBool());
        QCOMPARE(cell(2, 1), QString());
        QCOMPARE(model()->index(2, 3).data(Qt::ToolTipRole).toString(), cell(2, 0));
        typeIntoMainWindow(w->StringGrid1, 1, "16,00");
        // The table put its refusal in the row without a dialog; the one error counted here is the
        // main window's, and its words must be the same.
        QCOMPARE(dialogs->errors.size(), size_t(1));
        QCOMPARE(cell(2, 0), dialogs->errors.back().second);
        QCOMPARE(cell(2, 0), QString("Результат вне области расчёта: Марафон (жен.)"));
        // The refused row is painted like the others, across the row.
        QVERIFY(strivola::testing::Activate(table()));
        // Grabbing paints the viewport at once, so the painting of the refused row is run; the
        // picture itself is not compared.
        table()->Grid->viewport()->grab();
    }

    // The same question asked of the window and of strivola-calc table, as
    // its command line reads it, gives the same file byte for byte: the same
    // columns, headings and texts, a distance with a fraction named as
    // strivola-calc names metres.
    void theCommandLineWritesTheWindowsTable_data()
    {
        // Each row asks one question twice, as inputs for the window and as args for the program,
        // and the two must be kept in step when a row is changed.
        QTest::addColumn<QStringList>("added");  // distances added in the main window
        QTest::addColumn<bool>("women");         // the main window's radio choice
        QTest::addColumn<TableInputs>("inputs");
        QTest::addColumn<QStringList>("args");  // strivola-calc's, after "table"
        QTest::addColumn<bool>("english");      // both in English
        using W = TableInputs::Whose;
        const QStringList fiveThousand = {"5000"};
        // The main window takes a fraction with a comma. On the command line the comma parts the
        // list of distances, so there the same values have a dot: 1000,5000,21097.5,1609.344, with
        // 1000 first and the added ones in the order of adding.
        const QStringList fractions = {"5000", "21097,5", "1609,344"};
        QTest::newRow("men's 100 m, two rows outside the model")
            << fiveThousand << false << TableInputs{W::Men, 1, "", "15,40", "15,80", "0,10"}
            << QStringList{"--men", "1",      "--from", "15,40",       "--to",
                           "15,80", "--step", "0,10",   "--distances", "1000,5000"}
            << false;
        QTest::newRow("women's high jump, marks with a comma")
            << fiveThousand << false << TableInputs{W::Women, 13, "", "2,000", "1,900", "0,050"}
            << QStringList{"--women", "13",     "--from", "2,000",       "--to",
                           "1,900",   "--step", "0,050",  "--distances", "1000,5000"}
            << false;
        QTest::newRow("a distance not among the rows")
            << fiveThousand << true
            << TableInputs{W::Distance, 1, "1609,344", "4.00,00", "4.10,00", "5,00"}
            << QStringList{"--distance", "1609.344", "--sex",  "women", "--from",      "4.00,00",
                           "--to",       "4.10,00",  "--step", "5,00",  "--distances", "1000,5000"}
            << false;
        QTest::newRow("a distance among the rows")
            << fiveThousand << true
            << TableInputs{W::Distance, 1, "5000", "15.00,00", "14.00,00", "30,00"}
            << QStringList{"--distance", "5000",     "--sex",  "women", "--from",      "15.00,00",
                           "--to",       "14.00,00", "--step", "30,00", "--distances", "1000,5000"}
            << false;
        QTest::newRow("distance rows with fractions")
            << fractions << false << TableInputs{W::Men, 9, "", "2:10.00", "2:12.00", "1.00,00"}
            << QStringList{"--men",       "9",
                           "--from",      "2:10.00",
                           "--to",        "2:12.00",
                           "--step",      "1.00,00",
                           "--distances", "1000,5000,21097.5,1609.344"}
            << false;
        // 21097,50 has to be recognised as the 21097,5 already among the rows, and named the same
        // way in both outputs.
        QTest::newRow("a fractional distance among the rows, with a trailing nought")
            << fractions << false
            << TableInputs{W::Distance, 1, "21097,50", "1:00.00,00", "1:01.00,00", "30,00"}
            << QStringList{"--distance",  "21097.50",
                           "--from",      "1:00.00,00",
                           "--to",        "1:01.00,00",
                           "--step",      "30,00",
                           "--distances", "1000,5000,21097.5,1609.344"}
            << false;
        QTest::newRow("a fractional distance not among the rows")
            << fiveThousand << false
            << TableInputs{W::Distance, 1, "1609,3440", "3.50,00", "4.00,00", "2,50"}
            << QStringList{"--distance", "1609.3440", "--from", "3.50,00",     "--to",
                           "4.00,00",    "--step",    "2,50",   "--distances", "1000,5000"}
            << false;
        QTest::newRow("a fractional distance not among the rows, in English")
            << fiveThousand << false
            << TableInputs{W::Distance, 1, "1609,344", "3.50,00", "4.00,00", "2,50"}
            << QStringList{"--distance", "1609.344", "--from", "3.50,00",     "--to",
                           "4.00,00",    "--step",   "2,50",   "--distances", "1000,5000"}
            << true;
        QTest::newRow("distance rows with fractions, in English")
            << fractions << false << TableInputs{W::Men, 9, "", "2:10.00", "2:12.00", "1.00,00"}
            << QStringList{"--men",       "9",
                           "--from",      "2:10.00",
                           "--to",        "2:12.00",
                           "--step",      "1.00,00",
                           "--distances", "1000,5000,21097.5,1609.344"}
            << true;
    }
    void theCommandLineWritesTheWindowsTable()
    {
        QFETCH(QStringList, added);
        QFETCH(bool, women);
        QFETCH(TableInputs, inputs);
        QFETCH(QStringList, args);
        QFETCH(bool, english);
        // Set before the table window is opened and kept to the end of the test, so that the
        // window's table and the program's are both written under the same language.
        std::optional<strivola::lang::Translation> language;
        if (english) {
            language.emplace(strivola::lang::Language::English);
            QVERIFY(language->loaded());
        }
        for (const QString& metres : added) {
            dialogs->answers = {metres};
            clickButton(w->BitBtnAdd);
        }
        if (women)
            clickButton(w->RadBtnW);
        openTable();
        buildWith(inputs);
        QVERIFY(dialogs->errors.empty());
        const QByteArray window =
            strivola::app::CsvBytes(strivola::app::PlainTableOf(*model()->table()));

        // Laid out as a command line is, with the program's name first; the data row's args follow
        // the options common to all rows.
        std::vector<std::string> line = {"strivola-calc", "table", "--csv", "--decimal-separator",
                                         ","};
        for (const QString& a : args)
            line.push_back(a.toStdString());
        const strivola::cli::ParsedArguments parsed =
            strivola::cli::ParseArguments(line, 2026, ".");
        QVERIFY2(parsed.ok, parsed.error.c_str());
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        const int status = strivola::cli::Run(parsed.options, in, out, err);
        // Status 4 is let through as well as 0, since the output is compared in full in either
        // case; another status fails with what the program wrote to err.
        QVERIFY2(status == 0 || status == 4, err.str().c_str());
        const QByteArray calc = QByteArray::fromStdString(out.str());
        // Comparing by lines first makes a failure name the line that differs. The second
        // comparison is the one that counts, byte for byte.
        QCOMPARE(window.split('\n'), calc.split('\n'));
        QCOMPARE(window, calc);
        // Equal files could both be in the wrong language, so the first line is checked for the
        // word expected. One of the two is enough, as they are equal by now.
        QVERIFY(calc.left(calc.indexOf('\n')).contains(english ? "Input: " : "Ввод: "));
    }

    void itsTextIsTheProgramsAndItsGridHasAName()
    {
        openTable();
        QCOMPARE(table()->font().pixelSize(), 13);
        QCOMPARE(table()->Grid->font().pixelSize(), 13);
        QCOMPARE(table()->FromEdit->font().pixelSize(), 13);
        QCOMPARE(table()->font().family(), w->font().family());
        QCOMPARE(table()->Grid->accessibleName(), table()->windowTitle());
        // The input column's heading is read whole in the corner, short or long.
        for (const int event : {1, 12}) {
            buildWith({TableInputs::Whose::Men, event, "", "10.00,00", "10.10,00", "5,00"});
            const QString heading = QString::fromStdString(model()->table()->InputHeading());
            // The width must be greater than the text's, not equal to it, so a heading that just
            // touches the edges fails. Events 1 and 12 give headings of different lengths, and the
            // header has to fit each after its own build.
            QVERIFY2(table()->Grid->verticalHeader()->width() >
                         table()->Grid->fontMetrics().horizontalAdvance(heading),
                     qPrintable(heading));
        }
    }

    void badTextLeavesTheTableAsItWas_data()
    {
        QTest::addColumn<int>("whose");
        QTest::addColumn<QString>("metres");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");  // where the cursor is put after the message
        const QString format = "Неправильный формат числа!";
        // A well-formed number, but no step.
        const QString step = "Шаг должен быть больше нуля";
        // Turns the plain literals into QString, the type the columns were declared with; test
        // data of another type would not match its column.
        const auto row = [](const char* name, int whose, const char* metres, const char* from,
                            const char* to, const char* stepText, const QString& message,
                            const char* field) {
            QTest::newRow(name) << whose << QString(metres) << QString(from) << QString(to)
                                << QString(stepText) << message << QString(field);
        };
        // The second character is the letter O, not a nought; the same trick is used in the
        // distance further down.
        row("letter in from", 0, "", "1O,00", "11,00", "0,10", format, "from");
        row("empty to", 0, "", "10,00", "", "0,10", format, "to");
        row("zero step", 0, "", "10,00", "11,00", "0,00", step, "step");
        const QString minus = "Шаг пишется без минуса: таблица идёт вниз, когда «От» больше «До»";
        row("negative step", 0, "", "10,00", "11,00", "-1,00", minus, "step");
        // Read by the notation as +0,10, but typed with a minus.
        row("minus nought step", 0, "", "10,00", "11,00", "-0,10", minus, "step");
        // A step above nought but below the smallest one, 0,0001, has a message of its own and not
        // the one for a step of nought.
        row("step finer than a table counts", 0, "", "10,00", "10,01", "0,00005",
            "Шаг мельче, чем записывает таблица: наименьший шаг 0,0001", "step");
        row("empty from", 0, "", "", "0,20", "0,10", format, "from");
        row("from too large for a table", 0, "", "300000:00.00", "11,00", "0,10",
            "Результат слишком велик для таблицы", "from");
        row("distance not a number", 2, "1O00", "2.20,00", "2.30,00", "1,00", format, "metres");
        // A well-formed number this time, refused with the same message as letters are.
        row("distance too short", 2, "150", "2.20,00", "2.30,00", "1,00", format, "metres");
        // 16.50,00 is 1010,00 seconds, which is 1000,00 from the start, or 100000 steps of 0,01.
        // With the first row that makes 100001, one over the limit;
        // aHundredThousandRowsOpenAtOnce() ends one step earlier and is accepted.
        row("too many rows", 0, "", "10,00", "16.50,00", "0,01",
            "В таблице не больше 100000 строк: увеличьте шаг или сузьте диапазон", "step");
    }
    void badTextLeavesTheTableAsItWas()
    {
        QFETCH(int, whose);
        QFETCH(QString, metres);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, step);
        QFETCH(QString, message);
        QFETCH(QString, field);
        openTable();
        const TableModel* before = model();
        // The address of the table built on opening. Finding the same one after the refusal shows
        // that the table was not replaced, even by an equal one.
        const auto* rows = before->table();
        buildWith({static_cast<TableInputs::Whose>(whose), 1, metres, from, to, step});
        QCOMPARE(dialogs->errors.size(), size_t(1));
        QCOMPARE(dialogs->errors[0].second, message);
        // The table window's message, whichever words it has.
        QCOMPARE(dialogs->errorParents[0], table());
        // Of the messages used here only the format one ends with an exclamation mark, so this
        // picks the rows whose title is checked.
        if (message.endsWith('!'))
            QCOMPARE(dialogs->errors[0].first, QString("Ошибка ввода данных"));
        QCOMPARE(model()->table(), rows);
        // Still the table from opening: 10,00 to 11,00 by 0,10.
        QCOMPARE(model()->rowCount(), 11);
        QCOMPARE(input(0), QString("10,00"));
        // The fields keep what was typed.
        QCOMPARE(table()->FromEdit->text(), from);
        const QHash<QString, QWidget*> fields = {{"from", table()->FromEdit},
                                                 {"to", table()->ToEdit},
                                                 {"step", table()->StepEdit},
                                                 {"metres", table()->MetresEdit}};
        // The focus may come back only after some events are handled, so it is waited for and not
        // read once.
        QTRY_COMPARE(QApplication::focusWidget(), fields.value(field));
    }

    void enterInAFieldBuilds()
    {
        openTable();
        table()->StepEdit->setFocus();
        // The field already holds a step, which the typed text has to replace and not lengthen.
        // With 0,50 the rows are 10,00, 10,50 and 11,00.
        table()->StepEdit->selectAll();
        QTest::keyClicks(table()->StepEdit, "0,50");
        QTest::keyClick(table()->StepEdit, Qt::Key_Return);
        QCOMPARE(model()->rowCount(), 3);
        QCOMPARE(input(1), QString("10,50"));
    }

    void aHundredThousandRowsOpenAtOnce()
    {
        openTable();
        // 16.49,99 is 1009,99 seconds; less 10,00 that is 99999 steps of 0,01, so exactly 100000
        // rows with the first.
        buildWith({TableInputs::Whose::Men, 1, "", "10,00", "16.49,99", "0,01"});
        QVERIFY(dialogs->errors.empty());
        QCOMPARE(model()->rowCount(), 100000);
        table()->Grid->viewport()->grab();
        // Rows are calculated when they are asked for, and painting asks for those in view. The
        // bounds hold for one screenful, then for two after the jump to the end; a view that went
        // through all the rows would break them at once.
        QVERIFY(model()->computedRows() > 0);
        QVERIFY(model()->computedRows() < 100);
        table()->Grid->scrollToBottom();
        table()->Grid->viewport()->grab();
        QVERIFY(model()->computedRows() < 200);
        QCOMPARE(input(99999), QString("16.49,99"));
        QCOMPARE(cell(0, 0), QString("10,00"));
        // Row 12345 is 10,00 + 123,45 = 133,45 seconds, written 2.13,45. The count of calculated
        // rows is already checked by now, so reading cells here cannot upset it.
        QCOMPARE(input(12345), QString("2.13,45"));
    }

    void copyGivesTabSeparatedText()
    {
        openTable();
        buildWith({TableInputs::Whose::Men, 1, "", "15,00", "16,00", "0,50"});
        table()->Grid->setFocus();
        // Without this, text left by an earlier test could pass for the copy.
        QApplication::clipboard()->clear();
        QTest::keyClick(table()->Grid, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QApplication::clipboard()->text().split('\n');
        QCOMPARE(lines.size(), 5);  // heading, three rows, the empty rest after the last break
        const QStringList head = lines[0].split('\t');
        // The input column and 37 calculated ones: 20, 16 and the 1000 m. The input comes first,
        // so cell column c is field c + 1 of a line.
        QCOMPARE(head.size(), 38);
        QCOMPARE(head[0], QString("Ввод: 100 м (муж.)"));
        QCOMPARE(head[1], heading(0));
        QCOMPARE(head[37], QString("1000 м"));
        const QStringList first = lines[1].split('\t');
        QCOMPARE(first[0], QString("15,00"));
        for (int c = 0; c < 37; ++c)
            QCOMPARE(first[c + 1], cell(0, c));
        const QStringList refused = lines[3].split('\t');
        // A refused row keeps its full number of fields: the message stands in the first
        // calculated one and the rest are empty, so the columns do not shift.
        QCOMPARE(refused.size(), 38);
        QCOMPARE(refused[1], cell(2, 0));
        QCOMPARE(refused[2], QString());
    }

    void saveWritesTheWholeFileOrNothing()
    {
        openTable();
        buildWith({TableInputs::Whose::Men, 13, "", "7,00", "7,50", "0,10"});
        // Cancel: nothing written, nothing said.
        clickButton(table()->SaveButton);
        // The button did ask for a name; saveAnswer is not set yet, which the scripted dialogs
        // give back as a cancelled choice.
        QCOMPARE(dialogs->saves.size(), size_t(1));
        QCOMPARE(dialogs->saves[0].caption, QString("Сохранить таблицу"));
        QVERIFY(QDir(dir->path()).isEmpty());

        const QString path = dir->filePath("long jump.csv");
        dialogs->saveAnswer = path;
        clickButton(table()->SaveButton);
        QVERIFY(dialogs->errors.empty());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray csv = f.readAll();
        QCOMPARE(csv, strivola::app::CsvBytes(strivola::app::PlainTableOf(*model()->table())));
        QVERIFY(csv.startsWith("Ввод: Длина (муж.),100 м (муж.),"));
        // The comma parts the fields, so a number with a decimal comma has to be in quotes, and
        // lines end with a carriage return and a line feed.
        QVERIFY(csv.contains("\r\n\"7,00\","));
        // Hidden files are counted too, so a temporary file left beside the saved one would be
        // noticed.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

        // Into a directory that cannot exist: the message, no file.
        dialogs->saveAnswer = path + "/table.csv";
        clickButton(table()->SaveButton);
        QCOMPARE(dialogs->errors.size(), size_t(1));
        QCOMPARE(dialogs->errors[0].first, QString("Сохранить таблицу"));
        QCOMPARE(dialogs->errors[0].second, QString("Не удалось записать файл «%1/table.csv»: "
                                                    "нет такой папки")
                                                .arg(path));
        QVERIFY(f.exists());
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void printGoesOverPagesWithTheHeadingOnEach()
    {
        openTable();
        // 2,99 is 299 steps of 0,01, so 300 rows with the first, too many for one page.
        buildWith({TableInputs::Whose::Men, 1, "", "10,00", "12,99", "0,01"});
        QCOMPARE(model()->rowCount(), 300);
        clickButton(table()->PrintButton);
        QCOMPARE(dialogs->previews, 1);
        QCOMPARE(dialogs->orientation, QPageLayout::Landscape);
        const PdfFacts pdf = ReadPdf(dialogs->pdfPath);
        QVERIFY2(pdf.pages > 1, qPrintable(QString::number(pdf.pages)));
        QVERIFY(pdf.landscape);

        // The same layout on an A4 landscape picture: both ways over pages,
        // the headings drawn at the top of every one.
        strivola::app::TablePrint print(
            {{"Таблица", strivola::app::PlainTableOf(*model()->table())}});
        // A4 on its side, 297 by 210 mm, at 96 dots to the inch.
        QImage page(1123, 794, QImage::Format_RGB32);
        const int pages = print.layOut(page, page.size());
        QVERIFY(pages >= 2 * 3);
        for (int p = 0; p < pages; ++p) {
            // Cleared each time, so the ink counted below is from this page and not left by the
            // one before.
            page.fill(Qt::white);
            QPainter painter(&page);
            print.paintPage(painter, p);
            // The painter has to be finished before the picture's pixels are read.
            painter.end();
            const QRect heading = print.headingRect(p).toRect();
            QVERIFY(heading.width() > 100);
            // Two pixels in from the corner, to read the fill and not a line along the edge.
            QCOMPARE(page.pixelColor(heading.topLeft() + QPoint(2, 2)),
                     strivola::app::TablePrint::kHeadingFill);
            // Counts the dark pixels within the heading, again short of its edges. The fill alone
            // could be there with no words on it; more than 50 dark pixels means that text was
            // drawn.
            int ink = 0;
            for (int x = heading.left() + 2; x < heading.right() - 2; ++x)
                for (int y = heading.top() + 2; y < heading.bottom() - 2; ++y)
                    ink += page.pixelColor(x, y).lightness() < 100;
            QVERIFY2(ink > 50, qPrintable(QString("page %1").arg(p)));
        }
    }

    void theMainWindowPrintsItsGridsWithCtrlP()
    {
        QVERIFY(strivola::testing::Activate(w.get()));
        QTest::keyClick(w.get(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(dialogs->previews, 1);
        QCOMPARE(dialogs->orientation, QPageLayout::Landscape);
        const PdfFacts pdf = ReadPdf(dialogs->pdfPath);
        QCOMPARE(pdf.pages, 3);  // one grid a page
        QVERIFY(pdf.landscape);
        QVERIFY(dialogs->errors.empty());

        // A bad pending text is refused as leaving the cell would refuse it.
        for (const QChar c : QString("1x"))
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(w.get(), Qt::Key_P, Qt::ControlModifier);
        // Still the one preview from before: the refusal stops the printing.
        QCOMPARE(dialogs->previews, 1);
        QCOMPARE(dialogs->errors.size(), size_t(1));
        QCOMPARE(dialogs->errors[0].second, QString("Неправильный формат числа!"));
    }

    void theForecastSavesAndPrintsItsShownTable()
    {
        auto* progn = w->PrognFrm;
        QVERIFY(progn);
        // To the right of the period and the chart, in the tab order after them.
        QCOMPARE(progn->BtnSave->text(), QString("Сохранить…"));
        QCOMPARE(progn->BtnPrint->text(), QString("Печать…"));
        QVERIFY(progn->BtnSave->x() > progn->BtnChart->geometry().right());
        QVERIFY(progn->BtnPrint->x() > progn->BtnSave->geometry().right());
        QCOMPARE(progn->BtnSave->y(), progn->BitBtnYear->y());
        QCOMPARE(progn->BtnChart->nextInFocusChain(), progn->BtnSave);

        // Stands in for the time the dialog would be open: it is called while the menu action
        // below runs, so the whole visit to the forecast window happens in here. Other dialogs
        // that come this way are left alone and answered with 0.
        dialogs->onModal = [&](QWidget* dialog) {
            if (dialog != progn)
                return 0;
            progn->show();
            // Not being active is only warned about, as the buttons are clicked directly.
            if (!QTest::qWaitForWindowActive(progn))
                qWarning("the forecast window did not become active");
            // The second page holds StringGrid2, the women's; saving and printing have to take the
            // page shown and not the first one.
            progn->PageControl1->setCurrentIndex(1);
            dialogs->saveAnswer = dir->filePath("women.csv");
            clickButton(progn->BtnSave);
            clickButton(progn->BtnPrint);
            progn->hide();
            return 0;
        };
        w->MnPrognose->trigger();
        // The function holds this test's local variables by reference, so it must not stay in
        // dialogs after the test returns.
        dialogs->onModal = nullptr;
        QVERIFY(dialogs->errors.empty());

        QFile f(dir->filePath("women.csv"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.size(), 18);  // the years, sixteen events, the rest after the last break
        const auto* grid = progn->StringGrid2;
        // Splitting at the line feed leaves the carriage return on the line, and trimmed() takes
        // it off before the last year is compared or counted.
        const QStringList years = QString::fromUtf8(lines[0]).trimmed().split(',');
        QCOMPARE(years.size(), grid->colCount());
        QCOMPARE(years[0], QString("Вид"));
        QCOMPARE(years[1], grid->cell(1, 0));
        QVERIFY(lines[9].startsWith("Марафон,"));
        // Line n of the file is row n of the grid, the headings being row 0 in both. The result
        // has a decimal comma and so is in quotes.
        QVERIFY(lines[12].startsWith("Длина,\"" + grid->cell(1, 12).toUtf8() + "\","));

        QCOMPARE(dialogs->previews, 1);
        QCOMPARE(dialogs->orientation, QPageLayout::Landscape);
        const PdfFacts pdf = ReadPdf(dialogs->pdfPath);
        QCOMPARE(pdf.pages, 1);
        QVERIFY(pdf.landscape);
    }

    void closingTheMainWindowClosesTheTable()
    {
        openTable();
        // QPointer turns null when its object is deleted, so the check below asks for the window
        // to be gone as soon as close() returns, not just hidden. The main window itself lives on
        // until cleanup().
        QPointer<TableWindow> t = table();
        w->close();
        QVERIFY(t.isNull());
    }
};

STRIVOLA_WINDOW_TEST_MAIN(TableWindowTest)

#include "table_window_test.moc"

/*
 * Drives the forecast window with its two tables and the year dialog, from the first opening to
 * copying, focus, wheel and screen reader access. Each test gets a new window on 2026–2035 under
 * an owner that stands for the main window; the last two build the real main window instead.
 * period() sends typed texts through the scripted dialog, after which the tests look at the
 * tables, the stored period and the recorded errors. The stored period and the tables can differ:
 * some inputs are stored although the tables stay as they were.
 */
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <array>
#include <memory>

#include "app/fonts.h"
#include "app/main/main_window.h"
#include "forecast/forecast_grid.h"
#include "forecast/progn_frm.h"
#include "forecast/year_frm.h"
#include "support/dialogs.h"
#include "support/period_fields.h"
#include "support/qtest_main.h"
#include "support/tsv.h"
#include "support/window.h"
#include "widgets/string_grid.h"
#include "widgets/table_text.h"
#include "widgets/up_down.h"

using strivola::forecast::ForecastGrid;
using strivola::forecast::TPrognFrm;
using strivola::forecast::TYearFrm;
using strivola::testing::ModalWatchdog;
using strivola::testing::ScriptedDialogs;

// The members are set anew in init() for every test and data row. The raw pointers belong to the
// owner and are not valid after cleanup().
class ForecastWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ModalWatchdog> watchdog;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<QWidget> owner;
    TPrognFrm* progn = nullptr;
    TYearFrm* years = nullptr;
    // Children of the year dialog, found by init() and replaced with each new dialog.
    std::array<QLineEdit*, 3> fields{};  // first year, last year, step
    strivola::widgets::UpDown* spinner = nullptr;

    // Confirms the period dialog with these texts (OK), or closes it by its
    // close box after typing them (ok = false).
    void period(const QString& first, const QString& last, const QString& step, bool ok = true)
    {
        // Clicking the year button runs this handler in place of a blocking dialog. It captures
        // the arguments by reference, so it is cleared before period() returns.
        dialogs->onModal = [&](QWidget* dialog) {
            dialog->show();  // its activation fills the fields from the period
            strivola::testing::TypePeriod(years, first, last, step);
            dialog->hide();
            return ok ? QDialog::Accepted : QDialog::Rejected;
        };
        progn->BitBtnYear->click();
        dialogs->onModal = nullptr;
    }
    // Tells what the dialog would open with. Showing it refills the fields from the stored period,
    // so texts typed earlier and refused do not appear here.
    QStringList shownInDialog()
    {
        years->show();
        const QStringList texts = strivola::testing::PeriodTexts(years);
        years->hide();
        return texts;
    }
    // A plain wheel turn over the grid's cells, in eighths of a degree.
    static void wheel(ForecastGrid* g, int angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // An angle of 120 is one notch of a common wheel, 15 degrees; a negative angle turns
        // towards the user. The event goes straight to the viewport and has been handled when
        // sendEvent() returns.
        const QPointF at = g->viewport()->rect().center();
        QWheelEvent event(at, g->viewport()->mapToGlobal(at), QPoint(), QPoint(0, angle),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(g->viewport(), &event);
    }
    // An object without an accessible interface gives an empty name, so a comparison fails instead
    // of using a null pointer.
    static QString accessibleName(QObject* object)
    {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(object);
        return a ? a->text(QAccessible::Name) : QString();
    }
    // Both tables must change together. The count passed in leaves out the column of names. A
    // failed comparison returns from this helper only, and the calling test goes on, already
    // marked as failed.
    void expectColumns(int yearColumns, int width)
    {
        for (ForecastGrid* g : {progn->StringGrid1, progn->StringGrid2}) {
            QCOMPARE(g->colCount(), yearColumns + 1);
            QCOMPARE(g->width(), width);
        }
    }

private slots:
    void init()
    {
        watchdog = std::make_unique<ModalWatchdog>();
        dialogs = std::make_unique<ScriptedDialogs>();
        owner = std::make_unique<QWidget>();
        // The forecast window's place is worked out from this one: firstOpening() expects it at
        // (103, 105), 3 to the right and 25 down.
        owner->move(100, 80);
        owner->setFont(strivola::app::WindowFont());  // as the main window sets it
        progn = new TPrognFrm(owner.get(), *dialogs, 2026, ",");
        years = new TYearFrm(owner.get());
        fields = strivola::testing::PeriodFields(years);
        spinner = years->findChild<strivola::widgets::UpDown*>();
        // Tests use these pointers unchecked. A failure here makes QTest skip the test itself.
        QVERIFY(fields[0] && fields[1] && fields[2] && spinner);
        // Needed before the first click on the year button, as the handler in period() types into
        // this dialog and no other.
        progn->setYearDialog(years);
        QVERIFY(strivola::testing::ShowActive(progn));
    }
    void cleanup()
    {
        QCOMPARE(watchdog->caught, 0);
        // Deletes both windows while the scripted dialogs they refer to are still there.
        owner.reset();
        watchdog.reset();
    }

    void firstOpening()
    {
        QCOMPARE(progn->windowTitle(), QString("Прогнозы мировых рекордов"));
        QCOMPARE(progn->size(), QSize(744, 516));
        QCOMPARE(progn->pos(), QPoint(103, 105));
        QCOMPARE(progn->PageControl1->currentIndex(), 0);
        QCOMPARE(progn->PageControl1->tabText(0), QString("Мужские"));
        QCOMPARE(progn->PageControl1->tabText(1), QString("Женские"));
        QCOMPARE(QApplication::focusWidget(), progn->StringGrid1);
        // Row 0 and column 0 hold the headings, so the first cell that can be current is (1, 1).
        QCOMPARE(progn->StringGrid1->col(), 1);
        QCOMPARE(progn->StringGrid1->row(), 1);
        expectColumns(10, 735);
        QCOMPARE(progn->StringGrid1->cell(1, 0), QString("2026"));
        QCOMPARE(progn->StringGrid1->cell(10, 0), QString("2035"));
        QCOMPARE(progn->StringGrid1->cell(0, 0), QString("Вид"));
        QCOMPARE(progn->StringGrid2->cell(0, 16), QString("Копье"));
        QCOMPARE(progn->BitBtnYear->text(), QString("Другие годы"));
        QCOMPARE(progn->BitBtnYear->geometry(), QRect(8, 488, 113, 25));
        // The current cell of the focused grid is light yellow; names are sky blue.
        const QImage img = progn->StringGrid1->grab().toImage();
        const QRect cur = progn->StringGrid1->cellRect(1, 1);
        // cellRect() counts from the viewport, the picture from the whole grid with its headings,
        // so the viewport's corner has to be added.
        const QPoint origin = progn->StringGrid1->viewport()->mapTo(progn->StringGrid1, QPoint());
        // The samples lie a few pixels inside their cells, to read the background and not a grid
        // line. They are, in order, the current cell, the name to its left, the year above it and
        // the corner.
        QCOMPARE(img.pixelColor(origin + QPoint(cur.right() - 3, cur.top() + 3)),
                 QColor(255, 255, 192));
        QCOMPARE(img.pixelColor(QPoint(6, origin.y() + cur.top() + 3)), QColor(166, 202, 240));
        QCOMPARE(img.pixelColor(QPoint(origin.x() + cur.right() - 3, 5)), QColor(255, 204, 153));
        QCOMPARE(img.pixelColor(QPoint(5, 5)), QColor(102, 153, 255));
    }

    void spansRebuildBothTables()
    {
        period("2000", "2030", "1");
        // One year column makes a table 159 wide and each further one adds 64: three give 159 + 2
        // * 64 = 287, ten give 735. The width stops at 736, so 31 columns have to be scrolled.
        expectColumns(31, 736);
        QCOMPARE(progn->StringGrid2->cell(31, 0), QString("2030"));
        period("2000", "2002", "1");
        expectColumns(3, 287);
        // A last year before the first is no error: the first year is shown alone.
        period("2010", "2000", "1");
        expectColumns(1, 159);
        QCOMPARE(progn->StringGrid1->cell(1, 0), QString("2010"));
        // The columns are 2000, 2005 and 2010; the last year belongs to the span when a step lands
        // on it.
        period("2000", "2010", "5");
        QCOMPARE(progn->StringGrid1->cell(3, 0), QString("2010"));
        period("2000", "2010", "0");  // no step: the first year alone
        expectColumns(1, 159);
        QVERIFY(dialogs->errors.empty());
    }

    void typedValuesKeepTheirLowBits()
    {
        // The step is kept in 8 bits, so -1 becomes 255. The columns are 2000, 2255 and 2510, and
        // the next, 2765, is past 2600.
        period("2000", "2600", "-1");
        QCOMPARE(int(progn->period().YearStep), 255);
        expectColumns(3, 287);  // 2000, 2255, 2510
        QCOMPARE(progn->StringGrid1->cell(3, 0), QString("2510"));
        // Years are kept in 16 bits: 70000 - 65536 = 4464, and -1 becomes 65535. The step 256 has
        // no low bits left and becomes 0, which gives a single column.
        period("70000", "-1", "256");
        QCOMPARE(int(progn->period().FirstYear), 4464);
        QCOMPARE(int(progn->period().LastYear), 65535);
        QCOMPARE(int(progn->period().YearStep), 0);
        expectColumns(1, 159);
        QCOMPARE(progn->StringGrid1->cell(1, 0), QString("4464"));
    }

    void badNumbersAreReported()
    {
        // The first year is read first, so when it cannot be read nothing at all is stored.
        period("20a0", "2030", "1");
        QCOMPARE(dialogs->errors.size(), size_t(1));
        QCOMPARE(dialogs->errors[0].first, QString("Настройка периода прогноза"));
        QCOMPARE(dialogs->errors[0].second, QString("Ошибка в формате чисел"));
        QCOMPARE(int(progn->period().FirstYear), 2026);
        expectColumns(10, 735);

        // Here the first year is stored before the empty last year stops the reading. The period
        // is then a mix of new and old, 2000–2035, while the tables still show 2026.
        period("2000", "", "1");
        QCOMPARE(dialogs->errors.size(), size_t(2));
        QCOMPARE(int(progn->period().FirstYear), 2000);  // assigned before the failure
        QCOMPARE(int(progn->period().LastYear), 2035);
        QCOMPARE(progn->StringGrid1->cell(1, 0), QString("2026"));  // tables not rebuilt
        QCOMPARE(shownInDialog(), QStringList({"2000", "2035", "1"}));

        // Hexadecimal is refused for the step too, each refusal adding one message.
        period("2000", "2010", "0x1");
        QCOMPARE(dialogs->errors.size(), size_t(3));
    }

    void firstYearBefore1800ChangesNoTable()
    {
        // The years before 1800 are stored without a message and the dialog shows them again, but
        // the tables are left alone.
        period("1799", "1850", "1");
        QVERIFY(dialogs->errors.empty());
        expectColumns(10, 735);
        QCOMPARE(progn->StringGrid1->cell(1, 0), QString("2026"));
        QCOMPARE(shownInDialog(), QStringList({"1799", "1850", "1"}));
        // 1800 itself is allowed; the bound is the first year the tables take.
        period("1800", "1800", "1");
        expectColumns(1, 159);
        QCOMPARE(progn->StringGrid1->cell(1, 1), QString("11,92"));
    }

    void closeBoxChangesNothing()
    {
        // The texts are typed and then the dialog is rejected, so none of them may reach the
        // period, the tables or the next opening.
        period("2000", "2100", "7", false);
        QCOMPARE(int(progn->period().FirstYear), 2026);
        expectColumns(10, 735);
        QCOMPARE(shownInDialog(), QStringList({"2026", "2035", "1"}));
    }

    // What the window announces, and the settings save: a period confirmed
    // in the dialog and taken, never one it refuses nor its close box.
    void aTakenPeriodIsAnnounced_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<bool>("ok");
        // Whole numbers as they are stored, not as typed: the row with 70000 expects 4464.
        QTest::addColumn<QList<int>>("announced");  // first, last, step; empty: nothing
        QTest::newRow("a span") << QStringList{"2000", "2030", "5"} << true
                                << QList<int>{2000, 2030, 5};
        QTest::newRow("low bits") << QStringList{"70000", "-1", "256"} << true
                                  << QList<int>{4464, 65535, 0};
        QTest::newRow("before 1800, no table changes")
            << QStringList{"1799", "1850", "1"} << true << QList<int>{1799, 1850, 1};
        QTest::newRow("a bad first year")
            << QStringList{"20a0", "2030", "1"} << true << QList<int>{};
        // Both years have been read by the time the empty step fails, and part of the period is
        // stored, but a period that failed must not be announced.
        QTest::newRow("a bad step, the years read")
            << QStringList{"2000", "2030", ""} << true << QList<int>{};
        QTest::newRow("the close box") << QStringList{"2000", "2030", "5"} << false << QList<int>{};
    }
    void aTakenPeriodIsAnnounced()
    {
        QFETCH(QStringList, typed);
        QFETCH(bool, ok);
        QFETCH(QList<int>, announced);
        std::vector<strivola::model::ForecastPeriod> heard;
        // Connected after init(), so only what period() does below is heard.
        connect(progn, &TPrognFrm::periodChanged, this,
                [&](const strivola::model::ForecastPeriod& p) { heard.push_back(p); });
        period(typed[0], typed[1], typed[2], ok);
        if (announced.isEmpty()) {
            QVERIFY(heard.empty());
            return;
        }
        // One OK gives one announcement, even though two tables are rebuilt.
        QCOMPARE(heard.size(), size_t(1));
        QCOMPARE(int(heard[0].FirstYear), announced[0]);
        QCOMPARE(int(heard[0].LastYear), announced[1]);
        QCOMPARE(int(heard[0].YearStep), announced[2]);
        QVERIFY(heard[0] == progn->period());
    }

    // A period set by the program is shown and is what the dialog opens
    // with; it is no user's change, so nothing is announced.
    void aPeriodSetRebuildsTheTables()
    {
        bool heard = false;
        connect(progn, &TPrognFrm::periodChanged, this, [&] { heard = true; });
        // The same path as the dialog's without the dialog: the tables follow, and the dialog
        // opens with these values.
        progn->setPeriod({2000, 2002, 1});
        expectColumns(3, 287);
        QCOMPARE(progn->StringGrid1->cell(3, 0), QString("2002"));
        QCOMPARE(shownInDialog(), QStringList({"2000", "2002", "1"}));
        progn->setPeriod({1799, 2002, 1});  // before 1800: the tables stay
        expectColumns(3, 287);
        QCOMPARE(shownInDialog(), QStringList({"1799", "2002", "1"}));
        QVERIFY(!heard);
    }

    void theActiveTabIsKept()
    {
        progn->PageControl1->setCurrentIndex(1);
        progn->hide();
        // Puts the focus on the table of the hidden tab, so the check below fails if showing
        // merely restores what had the focus before.
        progn->StringGrid1->setFocus();  // wherever the focus was, showing decides it
        progn->show();
        QCOMPARE(progn->PageControl1->currentIndex(), 1);
        // The widget that holds the window's focus whenever it is active.
        QCOMPARE(progn->focusWidget(), progn->StringGrid2);
    }

    void workedColumnsThroughTheWindow()
    {
        // Step 8 gives just the two years of the reference file, 2006 and 2014, hence a width of
        // 159 + 64 = 223.
        period("2006", "2014", "8");
        expectColumns(2, 223);
        const auto rows = strivola::testing::ReadTsv("forecast_2006_2014.tsv");
        for (std::size_t i = 1; i < rows.size(); ++i) {
            ForecastGrid* g = rows[i][0] == "men" ? progn->StringGrid1 : progn->StringGrid2;
            const int r = std::stoi(rows[i][1]);
            QCOMPARE(g->cell(0, r).toStdString(), rows[i][2]);
            QCOMPARE(g->cell(1, r).toStdString(), rows[i][3]);
            QCOMPARE(g->cell(2, r).toStdString(), rows[i][4]);
        }
    }

    void theWidestSpan()
    {
        period("1800", "65535", "1");
        // 65535 - 1800 + 1 = 63736 columns, the most that 16-bit years from 1800 can give. The
        // width stays at its limit.
        expectColumns(63736, 736);
        ForecastGrid* g = progn->StringGrid1;
        QCOMPARE(g->cell(1, 0), QString("1800"));
        QCOMPARE(g->cell(1, 1), QString("11,92"));
        QCOMPARE(g->cell(1, 9), QString("2:53.36"));
        QCOMPARE(g->cell(63736, 0), QString("65535"));
        QCOMPARE(g->cell(63736, 14), QString("2,600"));
        QCOMPARE(progn->StringGrid2->cell(63736, 1), QString("10,05"));
        // Keys walk the columns; there is no horizontal scroll bar.
        g->setFocus();
        // End and Home alone stay in the row and go to the last and the first year; with Ctrl they
        // also go to the last and the first row.
        QTest::keyClick(g, Qt::Key_End);
        QCOMPARE(g->col(), 63736);
        QTest::keyClick(g, Qt::Key_Left);
        QCOMPARE(g->col(), 63735);
        QTest::keyClick(g, Qt::Key_Home);
        QCOMPARE(g->col(), 1);
        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(g->col(), 63736);
        QCOMPARE(g->row(), 20);
        // Moving to a cell must also scroll it into view, not just make it current.
        QVERIFY(g->viewport()->rect().intersects(g->cellRect(63736, 20)));
        QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(g->col(), 1);
        QCOMPARE(g->row(), 1);
    }

    void copyTheActiveTable()
    {
        period("2006", "2014", "8");
        // The shortcut copies the table that has the focus, here the women's, although the men's
        // tab was opened first.
        progn->StringGrid2->setFocus();
        QTest::keyClick(progn->StringGrid2, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QApplication::clipboard()->text().split('\n');
        QCOMPARE(lines[0], QString("Вид\t2006\t2014"));
        QCOMPARE(lines[1], QString("100 м\t10,45\t10,37"));
        QCOMPARE(lines[16], QString("Копье\t79,55\t81,67"));
    }

    // The reference is the table read cell by cell, row by row; the span
    // is wider than the columns the view keeps.
    void copyMatchesTheCellsOverAWideSpan()
    {
        period("1800", "2500", "1");
        for (ForecastGrid* g : {progn->StringGrid1, progn->StringGrid2}) {
            // TableText() asks for the cells one at a time through the function it is given, so
            // the expected text does not depend on how toText() gathers the table.
            const QString expected = strivola::widgets::TableText(
                g->rowCount(), g->colCount(), [g](int c, int r) { return g->cell(c, r); });
            QCOMPARE(g->toText(), expected);
        }
        const QStringList lines = progn->StringGrid1->toText().split('\n');
        QCOMPARE(lines.size(), 22);  // 21 rows, each ending in a line break
        QVERIFY(lines[21].isEmpty());
        QVERIFY(lines[0].startsWith("Вид\t1800\t1801\t"));
        QVERIFY(lines[0].endsWith("\t2499\t2500"));
        // Each of the 701 years from 1800 to 2500 has a tab before it, as the name comes first.
        QCOMPARE(lines[1].count('\t'), 701);
        QVERIFY(lines[1].startsWith("100 м\t11,92\t"));
    }

    void copyTheWidestSpan()
    {
        period("1800", "65535", "1");
        ForecastGrid* g = progn->StringGrid2;
        progn->PageControl1->setCurrentIndex(1);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QApplication::clipboard()->text().split('\n');
        // The women's table has a heading and 16 events; the last line break leaves an empty 18th
        // part after splitting.
        QCOMPARE(lines.size(), 18);
        QCOMPARE(lines[0].count('\t'), 63736);
        QVERIFY(lines[0].endsWith("\t65534\t65535"));
        QVERIFY(lines[1].startsWith("100 м\t" + g->cell(1, 1) + "\t" + g->cell(2, 1) + "\t"));
        QVERIFY(lines[1].endsWith("\t" + g->cell(63736, 1)));
        // The last two cells of the last row show that the text is complete to its very end.
        QVERIFY(lines[16].endsWith("\t" + g->cell(63735, 16) + "\t" + g->cell(63736, 16)));
    }

    // Both windows draw with the font their owner sets, not the toolkit's.
    void theOwnersFont()
    {
        const QFont font = strivola::app::WindowFont();
        QCOMPARE(font.pixelSize(), 13);
        const QList<QWidget*> widgets = {progn,
                                         progn->StringGrid1,
                                         progn->StringGrid2,
                                         progn->PageControl1->tabBar(),
                                         progn->BitBtnYear,
                                         years,
                                         years->GroupBox1,
                                         fields[0],
                                         years->LbInt,
                                         years->BitBtn1};
        for (QWidget* w : widgets) {
            QCOMPARE(w->font().pixelSize(), 13);
            QCOMPARE(w->font().family(), font.family());
        }
        // And the owner's later font too, as its own children would.
        QFont bigger = font;
        bigger.setPixelSize(20);
        // Qt hands a font down to child widgets but by default not to child windows, so the
        // forecast window and the dialog have to take up the change themselves.
        owner->setFont(bigger);
        QCOMPARE(progn->StringGrid1->font().pixelSize(), 20);
        QCOMPARE(fields[2]->font().pixelSize(), 20);
    }

    // However the period dialog ends, the keys reach the table of the tab
    // shown, as they did before it opened.
    void theFocusGoesBackToTheTable_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("result");
        QTest::newRow("men, OK") << 0 << "2000" << int(QDialog::Accepted);
        QTest::newRow("women, OK") << 1 << "2000" << int(QDialog::Accepted);
        QTest::newRow("men, close box") << 0 << "2000" << int(QDialog::Rejected);
        // The bad number is reported after the dialog has closed with OK, and even then the keys
        // must return to the table.
        QTest::newRow("women, bad number") << 1 << "20a0" << int(QDialog::Accepted);
    }
    void theFocusGoesBackToTheTable()
    {
        QFETCH(int, tab);
        QFETCH(QString, first);
        QFETCH(int, result);
        progn->PageControl1->setCurrentIndex(tab);
        ForecastGrid* g = tab == 0 ? progn->StringGrid1 : progn->StringGrid2;
        bool dialogHadFocus = false;
        dialogs->onModal = [&](QWidget* dialog) {
            // A transient window counts as active while its owner is, so
            // wait for the dialog itself to hold the keys.
            strivola::testing::ShowActive(dialog);
            // Records that the dialog really took the keys. Without that, finding the focus on the
            // table afterwards would prove nothing.
            dialogHadFocus =
                QTest::qWaitFor([&] { return QApplication::focusWidget() == fields[0]; });
            strivola::testing::TypePeriod(years, first, "2040", "1");
            dialog->hide();
            return result;
        };
        // A click, as a user opens it, gives the button the focus.
        QTest::mouseClick(progn->BitBtnYear, Qt::LeftButton);
        dialogs->onModal = nullptr;
        QCOMPARE(dialogs->modals.size(), size_t(1));
        // Checked outside the handler, because a failed check inside it would only leave the
        // handler.
        QVERIFY(dialogHadFocus);
        QVERIFY(strivola::testing::Activate(progn));
        QTRY_COMPARE(QApplication::focusWidget(), g);
        // Both keys are sent without naming a widget, so they reach whatever has the focus. The
        // current column and the copied text then show that it is the right table.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_End);
        QCOMPARE(g->col(), g->colCount() - 1);
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), g->toText());
    }

    void thePlainWheelTurnsTheYears()
    {
        period("2000", "2100", "1");
        ForecastGrid* g = progn->StringGrid1;
        // This local name hides the member for the year dialog; here it is the scroll bar, whose
        // value counts columns.
        QScrollBar* years = g->horizontalScrollBar();
        QCOMPARE(g->verticalScrollBar()->maximum(), 0);  // every row in view
        const int lines = QApplication::wheelScrollLines();
        const int current = g->col();
        struct Turn {
            int angle;
            int first;  // the first year column in view after it
        };
        // The rows follow on from each other. With 3 lines a notch the first column in view goes
        // 3, 6, 3, 3, 6, 0, 0: the first half notch moves nothing, the second completes it, and
        // turning back stops at 0.
        const Turn turns[] = {
            {-120, lines},                    // a notch down: later years
            {-120, 2 * lines}, {120, lines},  // up: back
            {-60, lines},                     // half a notch waits for its other half
            {-60, 2 * lines},  {240, 0},      // never before the first year
            {120, 0},
        };
        for (const Turn& t : turns) {
            wheel(g, t.angle);
            QCOMPARE(years->value(), t.first);
            // The column at the left edge is the same as the scroll value, so a turn leaves no
            // column partly cut off there.
            QCOMPARE(g->columnAt(0), t.first);
        }
        QCOMPARE(g->col(), current);  // the wheel scrolls, it does not move the cell
        // There are 101 year columns, so 100 notches reach the end even at one column a notch. The
        // bar must stop with the last year in view.
        for (int i = 0; i < 100; ++i)
            wheel(g, -120);
        QCOMPARE(years->value(), years->maximum());
        QVERIFY(g->viewport()->rect().intersects(g->cellRect(g->colCount() - 1, 1)));
        // A wheel with a modifier keeps the view's own meaning.
        wheel(g, 120, Qt::ControlModifier);
        // The bar stands at its end and this turn points back, so a plain wheel would have moved
        // it.
        QCOMPARE(years->value(), years->maximum());
    }

    void screenReaderNames()
    {
        QCOMPARE(accessibleName(progn->StringGrid1), QString("Прогноз: мужчины"));
        QCOMPARE(accessibleName(progn->StringGrid2), QString("Прогноз: женщины"));
        QCOMPARE(accessibleName(fields[0]), QString("Первый год"));
        QCOMPARE(accessibleName(fields[1]), QString("Последний год"));
        QCOMPARE(accessibleName(fields[2]), QString("Интервал"));
        QCOMPARE(accessibleName(spinner), QString("Изменить интервал"));
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(progn->StringGrid1);
        QCOMPARE(grid->role(), QAccessible::Table);
    }

    // The spinner as a screen reader drives it: its actions step the edit
    // within 1 to 100, its value is the edit's.
    void theSpinnersActions()
    {
        years->show();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(spinner);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::SpinBox);
        QAccessibleActionInterface* actions = a->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames(),
                 QStringList({QAccessibleActionInterface::increaseAction(),
                              QAccessibleActionInterface::decreaseAction()}));
        QAccessibleValueInterface* value = a->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->minimumValue().toInt(), 1);
        QCOMPARE(value->maximumValue().toInt(), 100);
        struct Step {
            QString typed;  // empty: leave the edit as it is
            QString action;
            QString after;
        };
        const QString up = QAccessibleActionInterface::increaseAction();
        const QString down = QAccessibleActionInterface::decreaseAction();
        // Each row starts from what the one before left unless it types a text. Steps stop at 1
        // and 100, and typed numbers are brought into that range first: 250 counts as 100, and a
        // step down gives 99. The unreadable text then expects 100, one above that 99.
        const Step steps[] = {
            {"1", up, "2"},     {"", up, "3"},    {"", down, "2"},     {"1", down, "1"},
            {"100", up, "100"}, {"0", down, "1"}, {"250", down, "99"}, {"abc", up, "100"},
        };
        for (const Step& s : steps) {
            if (!s.typed.isEmpty())
                strivola::testing::TypeOver(fields[2], s.typed);
            actions->doAction(s.action);
            QCOMPARE(fields[2]->text(), s.after);
            QCOMPARE(value->currentValue().toInt(), s.after.toInt());
        }
        // Setting the value directly, as assistive tools can, must write to the edit as the steps
        // do.
        value->setCurrentValue(7);
        QCOMPARE(fields[2]->text(), QString("7"));
        years->hide();
    }

    void theMainWindowsSheetIsUntouched()
    {
        // Declared before the main window, which keeps a pointer to it, so it is destroyed after
        // it.
        ScriptedDialogs mainDialogs;
        strivola::app::TForm1 main({&mainDialogs, ",", 2026});
        QVERIFY(strivola::testing::ShowActive(&main));
        // A copy, not a reference, so it keeps the results as they were before the forecast was
        // opened.
        const auto before = main.sheetState().MenRes;
        const double level = main.sheetState().MenLevel;
        QVERIFY(main.PrognFrm);
        TPrognFrm* forecast = main.PrognFrm;
        // This handler runs twice, one call inside the other. The menu opens the forecast window,
        // which takes the lower part; the click there opens the year dialog, which comes back in
        // and takes the upper part.
        mainDialogs.onModal = [&](QWidget* dialog) {
            if (dialog == main.YearFrm) {
                dialog->show();
                // Only the first year is typed; the other two fields keep what the dialog filled
                // in when shown.
                strivola::testing::TypeOver(strivola::testing::PeriodFields(dialog)[0], "1900");
                dialog->hide();
                return int(QDialog::Accepted);
            }
            forecast->show();
            forecast->BitBtnYear->click();
            forecast->hide();
            return int(QDialog::Accepted);
        };
        main.MnPrognose->trigger();
        QCOMPARE(int(forecast->period().FirstYear), 1900);
        QVERIFY(strivola::testing::Activate(&main));
        QCOMPARE(main.PrognFrm, forecast);  // no second forecast window
        QCOMPARE(main.sheetState().MenLevel, level);
        // The menu item and the new period may touch the forecast only: all 20 men's results and
        // the level must read as before.
        for (int i = 1; i <= 20; ++i)
            QCOMPARE(main.sheetState().MenRes[i].Text, before[i].Text);
        QCOMPARE(main.StringGrid1->cell(1, 1), QString("10,00"));
    }

    void theMainWindowsFont()
    {
        ScriptedDialogs mainDialogs;
        strivola::app::TForm1 main({&mainDialogs, ",", 2026});
        QVERIFY(strivola::testing::ShowActive(&main));
        QVERIFY(main.PrognFrm && main.YearFrm);
        // The casts give the list one element type, since a grid, a button and an edit have only
        // the base class in common.
        for (QWidget* w :
             {static_cast<QWidget*>(main.PrognFrm->StringGrid1),
              static_cast<QWidget*>(main.PrognFrm->BitBtnYear),
              static_cast<QWidget*>(strivola::testing::PeriodFields(main.YearFrm)[0])}) {
            // The whole font must match the main window's, not just its size.
            QCOMPARE(w->font(), main.font());
            QCOMPARE(w->font().pixelSize(), 13);
        }
    }
};

// The .moc below belongs to the Q_OBJECT class above and has to be included after its definition.
STRIVOLA_WINDOW_TEST_MAIN(ForecastWindowTest)

#include "forecast_window_test.moc"

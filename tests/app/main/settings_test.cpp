// What the program remembers between runs: a round trip through the file,
// the first start with no file, and files that are damaged or hold values
// out of range. Every test has a settings file of its own in a temporary
// directory; the user's own settings are never read or written.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/journal/journal_module.h"
#include "app/main/main_window.h"
#include "app/main/settings_store.h"
#include "app/table/table_grid.h"
#include "app/table/table_window.h"
#include "forecast/forecast_grid.h"
#include "forecast/progn_frm.h"
#include "forecast/year_frm.h"
#include "model/notation.h"
#include "model/running.h"
#include "support/accessibility.h"
#include "support/dialogs.h"
#include "support/period_fields.h"
#include "support/qtest_main.h"
#include "support/window.h"
#include "widgets/string_grid.h"

using strivola::app::SettingsStore;
using strivola::app::TableInputs;
using strivola::app::TForm1;
using strivola::testing::ModalWatchdog;
using strivola::testing::ScriptedDialogs;
namespace model = strivola::model;

// Every key the program writes.
const QStringList kOwnKeys = {
    "sheet/distances", "sheet/men",   "forecast/first",   "forecast/last",   "forecast/step",
    "forecast/tab",    "table/whose", "table/event",      "table/metres",    "table/from",
    "table/to",        "table/step",  "journal/location", "program/language"};

class SettingsTest : public QObject {
    Q_OBJECT

private:
    // Handed to the window by start(), so the default period of 2006 to 2015 does not move with
    // the calendar.
    static constexpr int kYear = 2006;
    // The order of these members matters: they are destroyed from last to first, so the window
    // goes before the store and the dialogs whose pointers it was given.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ModalWatchdog> watchdog;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<TForm1> w;

    QString path() const { return dir->filePath("strivola.ini"); }
    // A check that fails in here returns from this helper alone; the test that called it records
    // the failure but runs on.
    void start()
    {
        // The old window must go before the next line replaces the store it was given.
        w.reset();
        store = std::make_unique<SettingsStore>(path());
        strivola::app::MainWindowSettings settings{dialogs.get(), ",", kYear};
        settings.store = store.get();
        w = std::make_unique<TForm1>(settings);
        QVERIFY(strivola::testing::ShowActive(w.get()));
        // The wait keeps the event loop running, so work that the window puts off until it is
        // shown can finish before a test reads the cells.
        QTRY_VERIFY(w->sheetState().Started());
    }
    void writeFile(const QByteArray& bytes)
    {
        // Opening for writing empties an existing file, and the destructor closes it, so the bytes
        // are on disk before the caller goes on to start().
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void clickButton(QAbstractButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    QStringList distanceTexts() const
    {
        QStringList texts;
        // Row 0 is the heading, so the distances begin at row 1.
        for (int r = 1; r < w->StringGrid3->rowCount(); ++r)
            texts.push_back(w->StringGrid3->cell(0, r));
        return texts;
    }
    // Exactly what the program shows at its first start.
    void expectTodaysStart()
    {
        QCOMPARE(w->StringGrid1->cell(1, 1), QString("10,00"));
        QCOMPARE(w->StringGrid2->cell(1, 1), QString("10,82"));
        QCOMPARE(distanceTexts(), QStringList{"1000"});
        QCOMPARE(w->StringGrid3->cell(1, 1), QString("2.13,05"));
        QVERIFY(w->RadBtnM->isChecked());
        const auto& period = w->PrognFrm->period();
        QCOMPARE(int(period.FirstYear), kYear);
        QCOMPARE(int(period.LastYear), kYear + 9);
        QCOMPARE(int(period.YearStep), 1);
        QCOMPARE(w->PrognFrm->PageControl1->currentIndex(), 0);
        // Ten years, 2006 to 2015, and one heading column.
        QCOMPARE(w->PrognFrm->StringGrid1->colCount(), 11);
        w->MnTable->trigger();
        QVERIFY(w->TableFrm);
        QVERIFY(w->TableFrm->inputs() == TableInputs());
        QVERIFY(dialogs->errors.empty());
    }

private slots:
    // Runs once before the tests and moves the standard paths to Qt's test locations, for code
    // that asks for one instead of using path().
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        watchdog = std::make_unique<ModalWatchdog>();
        dialogs = std::make_unique<ScriptedDialogs>();
    }
    void cleanup()
    {
        // Counts real dialogs that opened past the script; a test that passed its own checks still
        // fails here.
        QCOMPARE(watchdog->caught, 0);
        w.reset();
        store.reset();
        watchdog.reset();
        dir.reset();
    }

    // The file is looked for after expectTodaysStart() has also opened the table window, so
    // neither starting nor opening that window may write the defaults.
    void noFileStartsAsToday()
    {
        start();
        expectTodaysStart();
        // Nothing changed, nothing written.
        QVERIFY(!QFile::exists(path()));
    }

    void everyChangeIsKeptAndComesBack()
    {
        start();
        // The answer has to be in place before the click, because the click itself brings up the
        // question.
        dialogs->answers = {"1500"};
        clickButton(w->BitBtnAdd);
        // Written at once: a crash now would lose nothing.
        QCOMPARE(SettingsStore(path()).distances(","), (QStringList{"1000", "1500"}));
        dialogs->answers = {"1609,344"};
        clickButton(w->BitBtnAdd);
        // Row 1 holds 1000. Editing replaces it where it stands, so 42195 stays first, and the
        // list expected after the restart is in entry order, not sorted.
        w->StringGrid3->setCurrentCell(1, 1);
        dialogs->answers = {"42195"};
        clickButton(w->BitBtnEdit);
        clickButton(w->RadBtnW);
        QCOMPARE(SettingsStore(path()).menChecked(), std::optional<bool>(false));

        // Called for both nested dialogs: the forecast window comes first, and clicking its year
        // button brings the year dialog through this same function before the outer call returns.
        dialogs->onModal = [this](QWidget* dialog) {
            if (dialog == w->PrognFrm) {
                clickButton(w->PrognFrm->BitBtnYear);
                return 0;
            }
            auto* years = dynamic_cast<strivola::forecast::TYearFrm*>(dialog);
            if (!years)
                return 0;
            years->setPeriod({1990, 2030, 5});
            return int(QDialog::Accepted);
        };
        w->MnPrognose->trigger();
        dialogs->onModal = nullptr;
        // From 1990 to 2030 in steps of 5 gives 40 / 5 + 1 = 9 years, and the heading column makes
        // 10.
        QCOMPARE(w->PrognFrm->StringGrid1->colCount(), 10);
        w->PrognFrm->PageControl1->setCurrentIndex(1);

        w->MnTable->trigger();
        auto* table = w->TableFrm;
        table->WhoseBox->setCurrentIndex(1);
        // The box counts from 0 and the stored event from 1, so index 11 is read back below as
        // event 12.
        table->EventBox->setCurrentIndex(11);
        table->FromEdit->setText("6,00");
        table->ToEdit->setText("7,00");
        table->StepEdit->setText("0,05");
        // A copy, so that it can still be compared after start() has destroyed this window.
        const TableInputs typed = table->inputs();
        QCOMPARE(typed.event, 12);
        QVERIFY(dialogs->errors.empty());

        start();  // the next run
        QCOMPARE(distanceTexts(), (QStringList{"42195", "1500", "1609,344"}));
        QVERIFY(w->RadBtnW->isChecked());
        // The start-up result is the usual one, the distances at the women's level.
        QCOMPARE(w->StringGrid1->cell(1, 1), QString("10,00"));
        const double level = w->sheetState().WomenLevel;
        // The model takes distances in hundreds of metres: 1609.344 m is 16.09344.
        QCOMPARE(w->StringGrid3->cell(1, 3).toStdString(),
                 model::FormatTimeRes(model::TimeForLevel(16.09344, level)));
        QCOMPARE(w->StringGrid3->cell(1, 1), w->StringGrid2->cell(1, 9));  // the marathon
        const auto& period = w->PrognFrm->period();
        QCOMPARE(int(period.FirstYear), 1990);
        QCOMPARE(int(period.LastYear), 2030);
        QCOMPARE(int(period.YearStep), 5);
        QCOMPARE(w->PrognFrm->StringGrid1->colCount(), 10);
        QCOMPARE(w->PrognFrm->StringGrid1->cell(1, 0), QString("1990"));
        QCOMPARE(w->PrognFrm->PageControl1->currentIndex(), 1);
        w->MnTable->trigger();
        QVERIFY(w->TableFrm->inputs() == typed);
        QCOMPARE(w->TableFrm->EventBox->currentText(), QString("Длина"));
        // From 6,00 to 7,00 by 0,05 is 20 steps, so 21 rows with both ends.
        QCOMPARE(w->TableFrm->Grid->model()->rowCount(), 21);
        QVERIFY(dialogs->errors.empty());
    }

    // Many distances come back as one change of the grid for a screen
    // reader, not one per row.
    void restoredDistancesAreOneChangeForAScreenReader()
    {
        if (!strivola::testing::AccessibilityActive())
            QSKIP("accessibility is active only on a real X server with a screen reader's bus");
        constexpr int kRows = 20000;
        QStringList many;
        for (int i = 0; i < kRows; ++i)
            many.push_back(QString::number(200 + i));
        SettingsStore(path()).setDistances(many);
        // Must exist before start(), since the changes to be counted happen while the window is
        // being filled.
        strivola::testing::AccessibleEvents events;
        start();
        QCOMPARE(w->StringGrid3->rowCount(), kRows + 1);
        // The row count, the distances and the times: a handful of changes.
        const long told = events.tableChanges(w->StringGrid3);
        QVERIFY2(told > 0 && told < 10, qPrintable(QString::number(told)));
        // The last distance is 200 + 19999 = 20199, and it stands in row 20000 because of the
        // heading row.
        QCOMPARE(w->StringGrid3->cell(0, kRows), many.last());
    }

    // Only a period the window took is written: one the dialog refuses
    // leaves the saved period as it was, for this run's file and the next.
    void aRefusedPeriodIsNotSaved()
    {
        start();
        // Types the three texts into the year dialog and accepts it. The fields are typed into
        // because setPeriod() takes numbers and could not carry "x" or an empty text.
        const auto confirm = [this](const QStringList& typed) {
            dialogs->onModal = [this, typed](QWidget* dialog) {
                if (dialog == w->PrognFrm) {
                    clickButton(w->PrognFrm->BitBtnYear);
                    return 0;
                }
                dialog->show();
                strivola::testing::TypePeriod(dialog, typed[0], typed[1], typed[2]);
                dialog->hide();
                return int(QDialog::Accepted);
            };
            w->MnPrognose->trigger();
            dialogs->onModal = nullptr;
        };
        const auto saved = [this] {
            // Reads the file afresh on each call, not the period held by the window.
            const auto p = SettingsStore(path()).forecastPeriod({});
            return QList<int>{p.FirstYear, p.LastYear, p.YearStep};
        };
        confirm({"1990", "2030", "5"});
        QVERIFY(dialogs->errors.empty());
        QCOMPARE(saved(), (QList<int>{1990, 2030, 5}));
        confirm({"2000", "2040", "x"});
        QCOMPARE(dialogs->errors.size(), size_t(1));
        // The window's own period has already taken 2000 when the step "x" is refused, so memory
        // and file differ here; the file is what the next run sees.
        QCOMPARE(int(w->PrognFrm->period().FirstYear), 2000);  // read before the refusal
        QCOMPARE(saved(), (QList<int>{1990, 2030, 5}));
        confirm({"", "2040", "1"});
        // The messages add up over the test, so the second refusal makes two.
        QCOMPARE(dialogs->errors.size(), size_t(2));
        QCOMPARE(saved(), (QList<int>{1990, 2030, 5}));
        start();
        QCOMPARE(int(w->PrognFrm->period().FirstYear), 1990);
        QCOMPARE(w->PrognFrm->StringGrid1->cell(1, 0), QString("1990"));
    }

    void aDamagedFileIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QRandomGenerator random(20061222);
        QByteArray noise(4096, '\0');
        for (char& c : noise)
            c = static_cast<char>(random.bounded(256));
        QTest::newRow("random bytes") << noise;
        // With NUL bytes inside: the length is the literal's own.
        static const char sections[] =
            "[sheet]\ndistances=\xff\xfe\x00\x01\n[forecast\nfirst==\n\"\n[table]\nwhose\n";
        QTest::newRow("sections of noise") << QByteArray(sections, sizeof sections - 1);
        QTest::newRow("variants of the wrong types") << QByteArray(
            "[sheet]\ndistances=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\xff)\nmen=@Invalid()\n"
            "[forecast]\nfirst=@ByteArray(1990)\ntab=@Rect(0 0 1 1)\n"
            "[table]\nfrom=@Size(1 2)\nwhose=@Point(1 1)\n");
        QTest::newRow("empty") << QByteArray();
    }
    void aDamagedFileIsIgnored()
    {
        QFETCH(QByteArray, bytes);
        writeFile(bytes);
        start();
        expectTodaysStart();
        // And the program goes on remembering.
        dialogs->answers = {"1500"};
        clickButton(w->BitBtnAdd);
        QVERIFY(SettingsStore(path()).distances(",").contains("1500"));
        // A save that worked says nothing, though the file read before it was damaged.
        QVERIFY2(dialogs->errors.empty(),
                 dialogs->errors.empty() ? "" : qPrintable(dialogs->errors[0].second));
        clickButton(w->RadBtnW);
        QVERIFY(dialogs->errors.empty());
        QCOMPARE(SettingsStore(path()).menChecked(), std::optional<bool>(false));
        // Of what the file held, nothing the program does not write is left.
        const QStringList kept = QSettings(path(), QSettings::IniFormat).allKeys();
        for (const QString& key : kept)
            QVERIFY2(kOwnKeys.contains(key), key.toUtf8().toPercentEncoding().constData());
        QVERIFY(kept.contains("sheet/distances"));
        QVERIFY(kept.contains("sheet/men"));
        // A key of the program's with a value it never writes goes too.
        if (QTest::currentDataTag() == QLatin1String("variants of the wrong types"))
            QCOMPARE(kept.size(), 2);
    }

    // A result the journal shows over a distance the rows lack adds the row,
    // which is remembered as one the button added.
    void aRowTheJournalAddsIsKept()
    {
        start();
        strivola::app::JournalShown shown;
        shown.event = {strivola::sheet::Grid::Dist, 0, 5000};
        shown.value = 900;
        shown.men = false;
        w->showJournalResult(shown);
        QCOMPARE(distanceTexts(), (QStringList{"1000", "5000"}));
        QCOMPARE(SettingsStore(path()).distances(","), (QStringList{"1000", "5000"}));
        QCOMPARE(SettingsStore(path()).menChecked(), std::optional<bool>(false));
        QVERIFY(dialogs->errors.empty());
    }

    // Two windows on one settings file (the program started twice): each
    // keeps the rows the other added, whichever saves last.
    void twoWindowsKeepEachOthersRows()
    {
        start();
        SettingsStore secondStore(path());
        strivola::app::MainWindowSettings settings{dialogs.get(), ",", kYear};
        settings.store = &secondStore;
        TForm1 second(settings);
        QVERIFY(strivola::testing::ShowActive(&second));
        QTRY_VERIFY(second.sheetState().Started());

        dialogs->answers = {"1500"};
        clickButton(w->BitBtnAdd);
        dialogs->answers = {"3000"};
        clickButton(second.BitBtnAdd);
        QCOMPARE(SettingsStore(path()).distances(","), (QStringList{"1000", "1500", "3000"}));
        // A change made where the row stands, to what the file holds by then.
        second.StringGrid3->setCurrentCell(1, 2);
        dialogs->answers = {"5000"};
        clickButton(second.BitBtnEdit);
        dialogs->answers = {"800"};
        clickButton(w->BitBtnAdd);
        QCOMPARE(SettingsStore(path()).distances(","),
                 (QStringList{"1000", "1500", "5000", "800"}));
        // The radio choice is one value: the last change of it holds, and
        // leaves the rows alone.
        clickButton(second.RadBtnW);
        QCOMPARE(SettingsStore(path()).menChecked(), std::optional<bool>(false));
        QVERIFY(dialogs->errors.empty());

        start();  // the next run
        QCOMPARE(distanceTexts(), (QStringList{"1000", "1500", "5000", "800"}));
        QVERIFY(w->RadBtnW->isChecked());
    }

    void badValuesFallBackOneByOne()
    {
        // Bare commas separate the items of the distances, while the quotes around 11,00 keep its
        // comma inside a single value. Each section mixes good and bad values, so a bad one must
        // not take its neighbours with it.
        writeFile(
            "[sheet]\n"
            "distances=abc, 50, 1500, 200000, 1609.344, 3000\n"
            "men=purple\n"
            "[forecast]\n"
            "first=1700\n"
            "last=2020\n"
            "step=300\n"
            "tab=7\n"
            "[table]\n"
            "whose=9\n"
            "event=0\n"
            "metres=5000\n"
            "from=\"11,00\"\n");
        start();
        // Of the distances, the two the sheet accepts; the rest default.
        QCOMPARE(distanceTexts(), (QStringList{"1500", "3000"}));
        QVERIFY(w->RadBtnM->isChecked());
        // The 1500 m kept in row 1 must show the same time as row 5 of the men's sheet.
        QCOMPARE(w->StringGrid3->cell(1, 1), w->StringGrid1->cell(1, 5));
        const auto& period = w->PrognFrm->period();
        QCOMPARE(int(period.FirstYear), kYear);
        // The good last year survives although the first year and the step beside it were replaced
        // by their defaults.
        QCOMPARE(int(period.LastYear), 2020);
        QCOMPARE(int(period.YearStep), 1);
        QCOMPARE(w->PrognFrm->PageControl1->currentIndex(), 0);
        w->MnTable->trigger();
        const TableInputs in = w->TableFrm->inputs();
        QCOMPARE(in.whose, TableInputs::Whose::Men);
        QCOMPARE(in.event, 1);
        QCOMPARE(in.metres, QString("5000"));
        QCOMPARE(in.from, QString("11,00"));
        QCOMPARE(in.to, QString("11,00"));
        // The stored start of 11,00 equals the default end, so the table has exactly one row.
        QCOMPARE(w->TableFrm->Grid->model()->rowCount(), 1);
        QVERIFY(dialogs->errors.empty());
    }

    // A stored text of the longest length a field takes is read; one character more is a
    // damaged file and gives the default.
    void theLongestStoredTextsOnBothSides()
    {
        const QString longest = QString(996, '0') + "1500";  // 1000 characters
        const QString tooLong = "0" + longest;
        // The limit is tried on both list items and single fields: 1000 characters pass and 1001
        // do not. No window is needed, as the store alone decides.
        writeFile(QString("[sheet]\ndistances=%1, %2, 3000\n[table]\nfrom=%3\nto=%4\n")
                      .arg(longest, tooLong, QString(1000, '9'), QString(1001, '9'))
                      .toUtf8());
        const SettingsStore read(path());
        // The kept text still has its leading zeros, so the store hands back what was written and
        // not a reformatted number. The item that is too long drops out alone.
        QCOMPARE(read.distances(","), (QStringList{longest, "3000"}));
        const TableInputs in = read.tableInputs();
        QCOMPARE(in.from, QString(1000, '9'));
        QCOMPARE(in.to, TableInputs().to);
    }

    // Text of a permitted length is restored even when it is no result, so the user finds "abc" in
    // the field again, with no rows and no message.
    void storedTableFieldsThatDoNotReadOpenAnEmptyTable()
    {
        writeFile("[table]\nfrom=abc\n");
        start();
        w->MnTable->trigger();
        QCOMPARE(w->TableFrm->inputs().from, QString("abc"));
        QCOMPARE(w->TableFrm->Grid->model()->rowCount(), 0);
        QVERIFY(dialogs->errors.empty());
    }
};

STRIVOLA_WINDOW_TEST_MAIN(SettingsTest)

#include "settings_test.moc"

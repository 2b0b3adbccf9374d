// The main window's "Журнал": the journal window from its module, loaded on
// first use, one instance, and a result sent back to the main window.
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/journal/support_journal_files.h"
#include "app/main/main_window.h"
#include "app/main/settings_store.h"
#include "support/dialogs.h"
#include "support/input.h"
#include "support/qtest_main.h"
#include "support/window.h"
#include "widgets/string_grid.h"

using strivola::app::TForm1;
using strivola::testing::ModalWatchdog;
using strivola::testing::ScriptedDialogs;
using strivola::testing::TypeKeys;

namespace {

// Tells whether a library is loaded by looking for its name in the process's memory map, which
// Linux keeps in /proc. Asking this way does not load it. An unreadable map also gives false, so
// the checks that expect true matter as much as those that expect false.
bool Mapped(const char* library)
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// Finds the window by its title among all top-level widgets, hidden ones included, without going
// through the main window. Null while there is none.
QWidget* JournalWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == "Журнал спортсменов")
            return w;
    return nullptr;
}

// Finds the first descendant of the given type by its accessible name, at any depth, or null. The
// names searched for are thus part of what these tests hold fixed, along with what a screen reader
// reads.
template <typename T>
T* Named(QWidget* window, const QString& name)
{
    for (T* child : window->findChildren<T*>())
        if (child->accessibleName() == name)
            return child;
    return nullptr;
}

}  // namespace

// Drives the journal from the main window's side. The journal window is reached through the menu
// or MnJournalClick() and handled as a plain QWidget, with its parts found by accessible name,
// button text or tooltip. Each test starts with a new main window on a journal path in a temporary
// folder, and cleanup() also demands that no modal window was caught and no error shown.
class JournalMenuTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ModalWatchdog> watchdog;
    std::unique_ptr<ScriptedDialogs> dialogs;
    // The store and the files are made only by the test that restarts the main window; in the
    // others they stay null, and resetting them does nothing.
    std::unique_ptr<strivola::app::SettingsStore> store;
    std::unique_ptr<strivola::testing::ScriptedJournalFiles> files;
    std::unique_ptr<TForm1> w;

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        watchdog = std::make_unique<ModalWatchdog>();
        dialogs = std::make_unique<ScriptedDialogs>();
        strivola::app::MainWindowSettings settings{dialogs.get(), ","};
        // Only the path is given here; no file is made at it, which the first test relies on.
        settings.journalLocation = dir->filePath("j.sqlite").toStdString();
        w = std::make_unique<TForm1>(settings);
        QVERIFY(strivola::testing::ShowActive(w.get()));
    }
    void cleanup()
    {
        // Checked after each test, so an unexpected message fails a test that never looks for one
        // itself.
        QCOMPARE(watchdog->caught, 0);
        QCOMPARE(dialogs->errors.size(), 0u);
        // The main window holds plain pointers to the store and the files and writes to the store
        // as it closes, so it has to go first.
        w.reset();
        store.reset();
        files.reset();
    }

    // The first test of the program: nothing of the journal is loaded yet.
    void theMenuLoadsTheJournalOnFirstUseOnly()
    {
        // Qt Test runs the slots in the order they are declared, so this one must stay first: once
        // another test had opened the journal, its libraries would already be mapped into the
        // process.
        const QList<QAction*> menu = w->menuBar()->actions();
        QCOMPARE(menu.size(), 5);
        QCOMPARE(menu[3]->text(), QString("Таблица"));
        QCOMPARE(menu[4]->text(), QString("Журнал"));
        QVERIFY(!Mapped("libstrivola_journal_window.so"));
        QVERIFY(!Mapped("libQt6Sql"));
        QVERIFY(!JournalWindow());

        // The action is triggered directly, without opening the menu. The window must exist as
        // soon as this returns, since it is looked up with no waiting.
        menu[4]->trigger();
        QWidget* journal = JournalWindow();
        QVERIFY(journal);
        QVERIFY(journal == w->JournalFrm);
        QVERIFY(QTest::qWaitForWindowExposed(journal));
        QVERIFY(!journal->isModal());
        QVERIFY(Mapped("libstrivola_journal_window.so"));
        QVERIFY(Mapped("libQt6Sql"));
        // Opening reads only: the first change makes the journal.
        QVERIFY(!QFile::exists(dir->filePath("j.sqlite")));

        // One instance: the menu raises the window it made.
        menu[4]->trigger();
        // Each window with the title adds 1, shown or hidden, so a second one made and hidden
        // would be counted too.
        int titled = 0;
        for (QWidget* t : QApplication::topLevelWidgets())
            titled += t->windowTitle() == "Журнал спортсменов";
        QCOMPARE(titled, 1);
    }

    // The journal the user opens is remembered in the settings and shown
    // again at the next start.
    void theJournalOpenedComesBackAtTheNextStart()
    {
        const QString other = dir->filePath("other.sqlite");
        files = std::make_unique<strivola::testing::ScriptedJournalFiles>();
        files->answers = {other};
        // A new run: the window closes (writing to its store) before the
        // store goes.
        const auto start = [&] {
            w.reset();
            store = std::make_unique<strivola::app::SettingsStore>(dir->filePath("s.ini"));
            // No journalLocation is set here, unlike in init(): the path has to come from the
            // store. Each start makes a new SettingsStore on the same s.ini, so only what was
            // written to that file passes from one run to the next.
            strivola::app::MainWindowSettings settings{dialogs.get(), ","};
            settings.store = store.get();
            settings.journalFiles = files.get();
            w = std::make_unique<TForm1>(settings);
            w->MnJournalClick();
            return w->JournalFrm;
        };
        QWidget* journal = start();
        QVERIFY(journal);
        QVERIFY(store->journalLocation().empty());  // the default is not written down
        // The button is found by its text. Should none match, nothing is clicked and the count of
        // captions below fails.
        for (QPushButton* b : journal->findChildren<QPushButton*>())
            if (b->text() == "Открыть журнал…")
                QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(files->captions.size(), 1u);
        QCOMPARE(QString::fromStdString(store->journalLocation()), other);

        // The second start clicks nothing, so the other path can only have come from the settings.
        journal = start();
        QVERIFY(journal);
        QStringList shown;
        for (QLabel* l : journal->findChildren<QLabel*>())
            shown << l->toolTip();
        QVERIFY2(shown.contains(other), qPrintable(shown.join('|')));
    }

    void escapeWhileTypingLeavesTheWindowOpen()
    {
        w->MnJournalClick();
        QWidget* journal = w->JournalFrm;
        QVERIFY(strivola::testing::Activate(journal));
        auto* filter = Named<QLineEdit>(journal, "Фильтр по имени");
        QVERIFY(filter);
        filter->setFocus();
        TypeKeys(filter, "Ив");
        QTest::keyClick(filter, Qt::Key_Escape);
        // The key is sent to the window as well as to the field, so that neither way of receiving
        // Escape closes it.
        QTest::keyClick(journal, Qt::Key_Escape);
        // A close put off to the event loop would happen within this wait, before the window is
        // checked.
        QTest::qWait(50);
        QVERIFY(journal->isVisible());
        QCOMPARE(filter->text(), QString("Ив"));
    }

    // Through the module's own copy of the window: Enter on a result shows
    // its equivalents in the main window, as typed there.
    void enterOnAResultShowsItInTheMainWindow()
    {
        const QString csv = dir->filePath("in.csv");
        QFile f(csv);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The result is quoted because its decimal comma would otherwise split it into two fields.
        f.write("athlete,sex,date,event,result\r\nИванов,men,2024-05-01,m1,\"10,50\"\r\n");
        // Closing writes out what is buffered; the other program must find the whole file.
        f.close();
        QProcess calc;
        calc.start(STRIVOLA_CALC, {"journal", "--db", dir->filePath("j.sqlite"), "import", csv});
        // False if the program did not start or took longer than 30 seconds. The import must be
        // over before the journal window opens, because the window is expected to show the athlete
        // without a reload.
        QVERIFY(calc.waitForFinished(30000));
        QCOMPARE(calc.exitCode(), 0);

        w->MnJournalClick();
        QWidget* journal = w->JournalFrm;
        QVERIFY(strivola::testing::Activate(journal));
        auto* results = Named<QAbstractItemView>(journal, "Результаты спортсмена");
        QVERIFY(results);
        auto* athletes = Named<QAbstractItemView>(journal, "Спортсмены");
        QVERIFY(athletes);
        QCOMPARE(athletes->model()->rowCount(), 1);
        QCOMPARE(results->model()->rowCount(), 0);  // none chosen yet
        athletes->setCurrentIndex(athletes->model()->index(0, 0));
        QCOMPARE(results->model()->rowCount(), 2);  // the result and the row for a new one
        results->setFocus();
        results->setCurrentIndex(results->model()->index(0, 2));
        QTest::keyClick(results, Qt::Key_Return);
        QCOMPARE(w->StringGrid1->cell(1, 1), QString("10,50"));
        // The cell's text and the state behind it are checked apart, since a cell could be painted
        // without the sheet taking the value.
        QCOMPARE(w->sheetState().MenRes[1].Text, std::string("10,50"));
        QVERIFY(w->StringGrid1->cell(1, 2) != QString("19,92"));  // the others followed
    }
};

STRIVOLA_WINDOW_TEST_MAIN(JournalMenuTest)

#include "journal_menu_test.moc"

// The journal window as a person meets it on a desktop: its buttons pressed
// with the mouse through the X server when there is one (xdotool), the
// results typed with the keyboard, and what a screen reader sees.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/journal/athlete_dialog.h"
#include "app/journal/athlete_model.h"
#include "app/journal/journal_window.h"
#include "app/journal/rank_model.h"
#include "app/journal/result_model.h"
#include "app/journal/result_sort_model.h"
#include "app/journal/results_view.h"
#include "app/journal/support_journal_files.h"
#include "app/main/main_window.h"
#include "sheet/messages.h"
#include "support/atspi.h"
#include "support/dialogs.h"
#include "support/input.h"
#include "support/print_into_pdf.h"
#include "support/qtest_main.h"
#include "support/window.h"
#include "widgets/string_grid.h"

using strivola::app::JournalWindow;
using strivola::journal::Journal;
using strivola::model::Sex;
using strivola::testing::ScriptedDialogs;
using strivola::testing::ScriptedJournalFiles;
using strivola::testing::UserInput;

// Runs the journal window against a real journal file in a temporary folder. Before each test
// init() stores one athlete, Иванов, with the result 10,50, then shows a main window and a journal
// window linked to it. The tests act through UserInput, with the dialogs answered by
// ScriptedDialogs and the file to import given by ScriptedJournalFiles. They then look at the
// window's models, and where storage matters they open the same file with a second Journal.
class JournalDesktopTest : public QObject {
    Q_OBJECT

    UserInput input;
    // The windows further down are given raw pointers to the dialogs and files held here, so these
    // have to outlive them. Keep the windows declared last, since members are destroyed in reverse
    // order.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ScriptedJournalFiles> files;
    std::unique_ptr<strivola::app::TForm1> main;
    std::unique_ptr<JournalWindow> w;

    // A hidden or disabled button fails here instead of swallowing the click. QVERIFY returns from
    // this helper only, so the calling test still runs on to its next line.
    void press(QPushButton* button)
    {
        QVERIFY(button->isVisible() && button->isEnabled());
        input.click(button, button->rect().center());
    }
    // Rows count as the view shows them, in its own model, which may be sorted. scrollTo() has to
    // come first: visualRect() is in viewport coordinates, and a row out of sight would give a
    // point outside the viewport.
    void clickRow(QTableView* table, int row, int column = 0)
    {
        const QModelIndex at = table->model()->index(row, column);
        table->scrollTo(at);
        input.click(table->viewport(), table->visualRect(at).center());
    }

    // A second athlete, to click on the way out.
    void addPetrov()
    {
        {
            // A Journal of its own writes to the file behind the window's back, and the block ends
            // it before the window reads again. The window's list learns of Петров only through
            // reloadAthletes().
            Journal j = Journal::Open(w->journal()->Location());
            // The athlete is handed over with id 0; the result has to be added under the id in the
            // returned record.
            const auto a = j.AddAthlete({0, "Петров", Sex::Men, {}, "", ""});
            QVERIFY(
                j.AddResult(a.id, {{2024, 5, 2}, {strivola::sheet::Grid::Men, 1, 0}, "10,90", ""})
                    .result);
        }
        w->reloadAthletes();
        QCOMPARE(w->athletes()->rowCount(), 2);
    }
    // What is being typed is read from the focused line edit, and only when it lies inside the
    // results table. The marker text keeps "no editor" apart from an editor that is open but
    // empty. With nothing focused the cast gives null and the marker is returned.
    QString editorText() const
    {
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return editor && w->Results->isAncestorOf(editor) ? editor->text()
                                                          : QStringLiteral("<no editor>");
    }

private slots:
    // Qt's standard locations point to test folders from here on, so the person's own settings and
    // data are not touched.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        dialogs = std::make_unique<ScriptedDialogs>();
        files = std::make_unique<ScriptedJournalFiles>();
        main = std::make_unique<strivola::app::TForm1>(
            strivola::app::MainWindowSettings{dialogs.get(), ","});
        // The main window is shown first and the journal window last, so that a test starts with
        // the journal window active and receiving the keys.
        QVERIFY(strivola::testing::ShowActive(main.get()));
        const std::string path = dir->filePath("j.sqlite").toStdString();
        {
            // The athlete and the result are stored before the JournalWindow is made, so it shows
            // them from the start with no reload. The block ends this Journal before the window
            // opens the same path.
            Journal j = Journal::Open(path);
            const auto a = j.AddAthlete({0, "Иванов", Sex::Men, {}, "Спринт", ""});
            QVERIFY(
                j.AddResult(a.id, {{2024, 5, 1}, {strivola::sheet::Grid::Men, 1, 0}, "10,50", ""})
                    .result);
        }
        strivola::app::JournalWindowLinks links;
        // Plain pointers: the fixture keeps ownership of both, and they must stay alive as long as
        // the window does.
        links.dialogs = dialogs.get();
        links.files = files.get();
        links.location = path;
        // The lambda reaches for main at the moment a result is sent, not now, so main has to
        // exist for as long as w can call it.
        links.showInMain = [this](const strivola::app::JournalShown& s) {
            main->showJournalResult(s);
        };
        w = std::make_unique<JournalWindow>(links);
        w->resize(1000, 640);
        QVERIFY(strivola::testing::ShowActive(w.get()));
    }
    void cleanup()
    {
        // The journal window goes before the main window, which its showInMain link dereferences.
        // Both are gone before the next init() replaces the dialogs, the files and the temporary
        // folder they were working with.
        w.reset();
        main.reset();
    }

    // One long session in which each step builds on what the last one left: the athlete added is
    // the one edited, Иванов is deleted and restored, and the two results then in the journal are
    // ranked, exported and imported. Moving a step changes the counts expected after it.
    void theButtonsAnswerTheMouse()
    {
        // "Добавить…"
        dialogs->onModal = [](QWidget* d) {
            // The handler stands in for the person at the dialog: it fills the fields and returns
            // the code the dialog would have ended with. It must be set before the button is
            // pressed, because the dialog comes up during the click.
            auto* dialog = qobject_cast<strivola::app::AthleteDialog*>(d);
            dialog->NameEdit->setText("Петрова");
            dialog->SexBox->setCurrentIndex(1);
            return int(QDialog::Accepted);
        };
        press(w->AddButton);
        QCOMPARE(w->athletes()->rowCount(), 2);
        // The athlete just added is also the chosen one, which the typing below relies on.
        QCOMPARE(QString::fromStdString(w->currentAthlete()->name), QString("Петрова"));

        // A result typed into the row for a new one, with the keyboard.
        clickRow(w->Results, 0, strivola::app::ResultModel::Mark);
        // Петрова has no results yet, so row 0 is the empty row for a new one. Return stores the
        // text.
        input.type("11,90");
        input.key("Return");
        // Keys sent through the X server arrive later, by the event loop, so the count is polled
        // instead of being compared once. resultCount() leaves out the row for a new result.
        QTRY_COMPARE(w->results()->resultCount(), 1);
        QCOMPARE(w->results()->result(0).text, std::string("11,90"));

        // "Изменить…": every detail, the note shown in the list.
        dialogs->onModal = [](QWidget* d) {
            auto* dialog = qobject_cast<strivola::app::AthleteDialog*>(d);
            dialog->NameEdit->setText("Петрова-Смирнова");
            dialog->YearEdit->setText("2004");
            dialog->GroupEdit->setText("Прыжки");
            dialog->NoteEdit->setPlainText("после травмы");
            return int(QDialog::Accepted);
        };
        press(w->EditButton);
        QCOMPARE(QString::fromStdString(w->currentAthlete()->name), QString("Петрова-Смирнова"));
        QCOMPARE(w->currentAthlete()->birthYear, std::optional<int>(2004));
        QCOMPARE(QString::fromStdString(w->currentAthlete()->note), QString("после травмы"));
        QCOMPARE(w->AthleteNote->text(), QString("после травмы"));

        // "В главное окно", on the first athlete's result.
        clickRow(w->AthleteList, 0);
        QCOMPARE(QString::fromStdString(w->currentAthlete()->name), QString("Иванов"));
        clickRow(w->Results, 0, strivola::app::ResultModel::Date);
        press(w->ToMainButton);
        // The result was stored in init() under {Grid::Men, 1, 0}, and it turns up in cell (1, 1)
        // of the main window's grid.
        QCOMPARE(main->StringGrid1->cell(1, 1), QString("10,50"));
        // Keys go to the active window, so the journal window must be active again before Ctrl+Z
        // is sent below.
        QVERIFY(strivola::testing::Activate(w.get()));

        // "Удалить", answered "Да"; Ctrl+Z brings the athlete back.
        dialogs->confirmations = {true};
        press(w->DeleteButton);
        QCOMPARE(w->athletes()->rowCount(), 1);
        // Only the other athlete is left in the list. The click puts the keyboard in it for
        // Ctrl+Z, and the check after the undo then shows that the choice moves to the athlete
        // brought back.
        clickRow(w->AthleteList, 0);
        input.key("ctrl+z");
        QTRY_COMPARE(w->athletes()->rowCount(), 2);
        QCOMPARE(QString::fromStdString(w->currentAthlete()->name), QString("Иванов"));
        QCOMPARE(w->results()->resultCount(), 1);

        // The ranking's tab and buttons.
        input.click(w->Tabs->tabBar(), w->Tabs->tabBar()->tabRect(3).center());
        QCOMPARE(w->Tabs->currentIndex(), 3);
        press(w->RankButton);
        // Two results are in the journal by now, the restored 10,50 and the 11,90 typed above, and
        // the ranking is to have a row for each.
        QTRY_COMPARE(w->ranking()->rowCount(), 2);
        // The scripted save dialog answers with this path, so it is set before the press that asks
        // for it.
        dialogs->saveAnswer = dir->filePath("rank.csv");
        press(w->SaveButton);
        QVERIFY(QFile::exists(dir->filePath("rank.csv")));
        strivola::testing::PrintPreviewsIntoPdf(*dialogs, dir->filePath("rank.pdf"));
        press(w->PrintButton);
        QCOMPARE(dialogs->previews, 1);

        // "Экспорт…" and "Импорт…" of what was exported: nothing new.
        dialogs->saveAnswer = dir->filePath("out.csv");
        press(w->ExportButton);
        files->answers = {dir->filePath("out.csv")};
        press(w->ImportButton);
        // Both exported results are in the journal already, so importing the same file has to
        // count 2 as repeats and add nothing.
        QTRY_VERIFY(w->StatusLabel->text().contains("пропущено повторов: 2"));
        QCOMPARE(dialogs->errors.size(), 0u);
    }

    // A refused text keeps the user on its cell whatever the way out, as in
    // the main window: one message, the same athlete, page and window, and
    // what was typed still in the cell, once; mended, it is stored and the
    // way out is free again.
    void aRefusedTextKeepsTheUserOnItsCell_data()
    {
        // The word picks a branch in leave(). After "key:" comes the key itself: for
        // "key:ctrl+Tab", mid(4) drops the four characters of the prefix and sends ctrl+Tab.
        // "close" has no branch of its own and falls to the last two.
        QTest::addColumn<QString>("way");
        QTest::newRow("a click on another athlete") << "athlete";
        QTest::newRow("a click on the profile's tab") << "tab";
        QTest::newRow("a click on a button") << "button";
        QTest::newRow("closing the window") << "close";
        QTest::newRow("Ctrl+Tab to the next page") << "key:ctrl+Tab";
        // Next is the X server's name for the PageDown key.
        QTest::newRow("Ctrl+PageDown to the next page") << "key:ctrl+Next";
    }
    void aRefusedTextKeepsTheUserOnItsCell()
    {
        QFETCH(QString, way);
        // Leaving by another athlete needs a second row in the list to click.
        addPetrov();
        clickRow(w->AthleteList, 0);
        QCOMPARE(QString::fromStdString(w->currentAthlete()->name), QString("Иванов"));
        clickRow(w->Results, 0, strivola::app::ResultModel::Mark);
        // No Return follows, so the text is still in the open editor and not stored when the way
        // out is tried.
        input.type("abc");
        QTRY_COMPARE(editorText(), QString("abc"));
        // Used twice in the same form: first with the refused text in the cell, then once the text
        // is mended. The one action must be held back the first time and go through the second.
        const auto leave = [&] {
            if (way == "athlete") {
                clickRow(w->AthleteList, 1);
            } else if (way == "tab") {
                input.click(w->Tabs->tabBar(), w->Tabs->tabBar()->tabRect(1).center());
            } else if (way == "button") {
                // Deleting makes a good probe because it asks first: if the refusal did not come
                // before the button's action, a question would be recorded.
                press(w->DeleteButton);
            } else if (way.startsWith("key:")) {
                input.key(way.mid(4));
            } else if (qgetenv("STRIVOLA_XCB_WM") == "openbox") {
                input.key("alt+F4");  // the window manager's close
            } else {
                w->close();  // as a window manager asks it
                input.settle();
            }
        };
        leave();
        QTRY_COMPARE(dialogs->errors.size(), 1u);
        QCOMPARE(dialogs->errors[0].second,
                 QString::fromUtf8(strivola::sheet::kBadFormatText.data(),
                                   qsizetype(strivola::sheet::kBadFormatText.size())));
        QTRY_COMPARE(editorText(), QString("abc"));
        // Time is given for a second message to turn up, such as one raised when the focus moves
        // again; the count must still be 1 afterwards.
        input.settle(200);
        QCOMPARE(dialogs->errors.size(), 1u);
        QVERIFY(w->isVisible());
        // The window's choice and the athlete of the results model are checked separately, since a
        // switch carried out halfway would leave them on different people.
        QCOMPARE(QString::fromStdString(w->currentAthlete()->name), QString("Иванов"));
        QCOMPARE(QString::fromStdString(w->results()->athlete()->name), QString("Иванов"));
        QCOMPARE(w->Tabs->currentIndex(), 0);
        QVERIFY(dialogs->questions.empty());
        QCOMPARE(w->results()->result(0).text, std::string("10,50"));

        // Mended, it is stored; then the same way out goes through.
        input.key("ctrl+a");
        // Ctrl+A has selected the old text, so this replaces it. Without it the cell would still
        // hold the refused letters along with the new digits.
        input.type("10,40");
        input.key("Return");
        QTRY_COMPARE(w->results()->result(0).text, std::string("10,40"));
        QCOMPARE(dialogs->errors.size(), 1u);
        leave();
        if (way == "athlete") {
            QTRY_COMPARE(QString::fromStdString(w->currentAthlete()->name), QString("Петров"));
        } else if (way == "tab") {
            QTRY_COMPARE(w->Tabs->currentIndex(), 1);
        } else if (way.startsWith("key:")) {
            // From the grid those keys move within it; what matters is above.
            QCOMPARE(QString::fromStdString(w->currentAthlete()->name), QString("Иванов"));
        } else if (way == "button") {
            // No confirmation is scripted, so the question is answered "Нет" and Иванов stays,
            // which the last lines need in order to find his result.
            QTRY_COMPARE(dialogs->questions.size(), 1u);
        } else {
            QTRY_VERIFY(!w->isVisible());
            // Opened again, nothing of the old text waits in a cell.
            QVERIFY(strivola::testing::ShowActive(w.get()));
            QVERIFY(!w->Results->editing());
            QCOMPARE(editorText(), QString("<no editor>"));
        }
        QCOMPARE(dialogs->errors.size(), 1u);
        // A second Journal on the same file shows that the mended text was stored there and not
        // merely held in the window's model.
        Journal other = Journal::Open(w->journal()->Location());
        QCOMPARE(other.Results(other.AthletesNamed("Иванов")[0].id)[0].text, std::string("10,40"));
    }

    // "Удалить результат" asks as "Удалить" does; Ctrl+Z brings back the
    // deleted, the last first, results and athletes alike.
    void deletingAResultAsksAndCtrlZBringsItBack()
    {
        addPetrov();
        clickRow(w->AthleteList, 0);
        clickRow(w->Results, 0, strivola::app::ResultModel::Date);
        // With no confirmation scripted the answer is "Нет": the question is recorded and the
        // result must still be there.
        press(w->DeleteResultButton);  // "Нет"
        QCOMPARE(dialogs->questions.size(), 1u);
        QCOMPARE(dialogs->questions[0].first, QString("Удалить результат"));
        QVERIFY(dialogs->questions[0].second.contains("10,50"));
        QVERIFY(dialogs->questions[0].second.contains("Иванов"));
        QCOMPARE(w->results()->resultCount(), 1);
        dialogs->confirmations = {true};
        press(w->DeleteResultButton);
        QCOMPARE(w->results()->resultCount(), 0);
        {
            Journal other = Journal::Open(w->journal()->Location());
            QVERIFY(other.Results(other.AthletesNamed("Иванов")[0].id).empty());
        }
        // A "yes" is scripted afresh before each deletion that is meant to go through.
        dialogs->confirmations = {true};
        clickRow(w->AthleteList, 1);
        press(w->DeleteButton);
        QCOMPARE(w->athletes()->rowCount(), 1);

        // The athlete was deleted last and so returns first; the second Ctrl+Z returns the result
        // deleted before him. Each time the choice moves to the athlete concerned.
        input.key("ctrl+z");
        QTRY_COMPARE(w->athletes()->rowCount(), 2);
        QCOMPARE(QString::fromStdString(w->currentAthlete()->name), QString("Петров"));
        input.key("ctrl+z");
        QTRY_COMPARE(QString::fromStdString(w->currentAthlete()->name), QString("Иванов"));
        QCOMPARE(w->results()->resultCount(), 1);
        QCOMPARE(w->results()->result(0).text, std::string("10,50"));
        // The table shows the results through a sorting model, so its current row has to be mapped
        // back before it can be compared with a row of the result model.
        QCOMPARE(w->sortedResults()->mapToSource(w->Results->currentIndex()).row(), 0);
        input.key("ctrl+z");  // nothing more
        QCOMPARE(w->athletes()->rowCount(), 2);
        QCOMPARE(w->results()->resultCount(), 1);
        QCOMPARE(dialogs->errors.size(), 0u);
    }

    void aScreenReaderFindsTheListsAndTables()
    {
        // QSKIP leaves the test at once, so nothing below runs without a screen reader's
        // connection.
        if (!strivola::testing::ScreenReaderAvailable())
            QSKIP("only a real X server carries AT-SPI");
        // The script walks the tree depth first and prints the role of the first node bearing each
        // name. The name is tested before the role, so a table is itself found but its cells are
        // not walked. A name not found, or one whose search raised an exception, prints as None.
        const QStringList seen = strivola::testing::ScreenReader(R"(
window = find(me, "frame", "Журнал спортсменов")
def named(node, name):
    try:
        if node.name == name:
            return node.getRoleName()
        if node.getRoleName() in ("table", "menu bar"):
            return None
        for child in node:
            role = named(child, name)
            if role is not None:
                return role
    except Exception:
        pass
    return None
for name in ["Спортсмены", "Результаты спортсмена", "Фильтр по имени", "Страницы журнала",
             "Рейтинг", "Профиль"]:
    print("%s: %s" % (name, named(window, name)))
# A combo box is read by what it chooses.
print("combo box: %s" % named(window, "Фильтр по группе"))
)");
        // Each expected string has to equal a whole printed line, so a wrong role fails just as a
        // missing name does. The message then lists all that was seen.
        for (const char* seenAs : {"Спортсмены: table", "Результаты спортсмена: table",
                                   "Фильтр по имени: text", "Страницы журнала: filler",
                                   "Рейтинг: table", "Профиль: table", "combo box: combo box"})
            QVERIFY2(seen.contains(seenAs), qPrintable(seen.join(" | ")));
    }
};

STRIVOLA_WINDOW_TEST_MAIN(JournalDesktopTest)

#include "journal_desktop_test.moc"

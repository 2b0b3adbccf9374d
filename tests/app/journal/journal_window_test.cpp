// The journal window over a journal of its own: the athletes and their
// filters, deleting and undoing, results typed into the grid and refused as
// the main window refuses them, sorting, the profile, the chart, the
// ranking, import and export, a result sent to the main window, and the
// journal's faults.
#include "app/journal/journal_window.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>

#include "app/journal/athlete_dialog.h"
#include "app/journal/athlete_model.h"
#include "app/journal/group_box.h"
#include "app/journal/import_problems_dialog.h"
#include "app/journal/profile_model.h"
#include "app/journal/rank_model.h"
#include "app/journal/result_model.h"
#include "app/journal/result_sort_model.h"
#include "app/journal/results_view.h"
#include "app/journal/support_journal_files.h"
#include "app/main/main_window.h"
#include "forecast/dated_chart_view.h"
#include "sheet/messages.h"
#include "support/damaged_journal.h"
#include "support/dialogs.h"
#include "support/input.h"
#include "support/print_into_pdf.h"
#include "support/qtest_main.h"
#include "support/window.h"
#include "widgets/string_grid.h"

using strivola::app::JournalWindow;
using strivola::app::ResultModel;
using strivola::app::TForm1;
using strivola::journal::Athlete;
using strivola::journal::Journal;
using strivola::model::Sex;
using strivola::testing::ModalWatchdog;
using strivola::testing::ScriptedDialogs;
using strivola::testing::ScriptedJournalFiles;
using strivola::testing::TypeKeys;

namespace {

// The columns are in the order ManyRows writes them, and the CRLF belongs to the head. The text is
// plain ASCII, so its size in characters is also its size in bytes, which makeClub counts on when
// it cuts the head off.
const QString kCsvHead = "athlete,sex,date,event,result,group\r\n";

// Opening for writing empties a file that is already there. The file is closed when f goes out of
// scope, so the bytes can be read back once the call returns. A failed QVERIFY marks the test
// failed but returns from this helper alone; the caller's next lines still run.
void WriteText(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as an empty array, the same as an empty file. Callers
// therefore compare with a known content, count or beginning, which an absent file does not meet.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// n rows for one athlete, 100 m times 11,00, 11,01, ... on successive days.
QByteArray ManyRows(const QString& name, int n)
{
    QByteArray csv = kCsvHead.toUtf8();
    // Row 0 is 2000-01-01 with 11,00, row 1 is 2000-01-02 with 11,01, row 399 has 14,99 and row
    // 400 starts again at 11,00. The date differs in every row, so no row repeats another. The
    // mark is quoted because its decimal comma would otherwise split the CSV field.
    for (int i = 0; i < n; ++i)
        csv += QStringLiteral("%1,men,%2,m1,\"%3\",Г\r\n")
                   .arg(name)
                   .arg(QDate(2000, 1, 1).addDays(i).toString(Qt::ISODate))
                   .arg(QString::number(11.0 + (i % 400) * 0.01, 'f', 2).replace('.', ','))
                   .toUtf8();
    return csv;
}

// Takes a mount away when the test leaves its scope, also when a failed check returns early.
// Create it right after the mount succeeds and before any journal that is opened on it, so that
// locals close first. MNT_DETACH detaches the mount even if something still holds a file there,
// and it is gone before the temporary directory around it is removed.
struct Unmount {
    QByteArray at;
    ~Unmount() { umount2(at.constData(), MNT_DETACH); }
};

}  // namespace

// A journal window in a process of its own (journal_window_driver),
// asked one line at a time.
class WindowProgram {
public:
    // The child gets a copy of the whole environment with just the platform changed, so it needs
    // no display while its other settings stay. The start is not checked here: if it fails, the
    // first ask() gets no line and returns a text beginning with "?", which fails the caller's
    // comparison.
    explicit WindowProgram(const QString& path)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p_.setProcessEnvironment(env);
        p_.setStandardErrorFile(QProcess::nullDevice());
        p_.start(STRIVOLA_WINDOW_DRIVER, {path});
        p_.waitForStarted();
    }
    ~WindowProgram()
    {
        // The driver reads commands until its input ends, so closing the channel lets it leave its
        // loop and close the window and the journal in order. It is killed if that takes more than
        // 10 seconds.
        p_.closeWriteChannel();
        if (!p_.waitForFinished(10000))
            p_.kill();
    }
    // Sends one command and blocks until its one answer line is there, so when it returns the
    // other window has handled the command. The line must hold no newline of its own: the driver
    // would answer twice and every later answer would be one behind.
    QString ask(const QString& line)
    {
        p_.write(line.toUtf8() + '\n');
        QByteArray got;
        // Bytes already buffered are taken before waiting, since waitForReadyRead waits for new
        // ones. readLine may hand over part of a line, so the loop goes on to the newline, or
        // until 30 seconds pass with nothing new.
        while (!got.endsWith('\n') && (p_.bytesAvailable() > 0 || p_.waitForReadyRead(30000)))
            got += p_.readLine();
        const QString answer = QString::fromUtf8(got).trimmed();
        // "= 10,60" becomes "10,60". An empty answer arrives as "= " and is trimmed to "=", which
        // stands for the empty string. Anything else, a timeout included, comes back with "?" in
        // front, so it cannot be taken for an empty answer.
        return answer.startsWith("= ") ? answer.mid(2) : answer == "=" ? QString() : "?" + answer;
    }

private:
    QProcess p_;
};

// Each test gets a fresh directory, scripted dialogs and a main window from init(), but no journal
// window: it fills the journal first, with seed() or a file of its own, and then calls open(). The
// window holds plain pointers to dialogs and files and reaches main through a callback, so those
// three have to outlive it; the members are declared in that order.
class JournalWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Made anew for each test; cleanup() requires that it caught nothing.
    std::unique_ptr<ModalWatchdog> watchdog;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ScriptedJournalFiles> files;
    std::unique_ptr<TForm1> main;
    std::unique_ptr<JournalWindow> w;
    // What seed() and open() work on. Tests that need another disk change it before they call
    // open(), and init() sets it back for the next test.
    QString path;
    int helpAsked = 0;

    // A journal with two men and a woman, in two groups.
    void seed()
    {
        // The journal is local to this function, so it is closed before open() gives the same file
        // to the window.
        Journal j = Journal::Open(path.toStdString());
        // The 0 stands in the id's place; the results below use the id of the athlete that
        // AddAthlete returns.
        const auto ivanov = j.AddAthlete({0, "Иванов", Sex::Men, 1990, "Спринт", ""});
        const auto petrov = j.AddAthlete({0, "Петров", Sex::Men, {}, "Выносливость", ""});
        const auto sidorova = j.AddAthlete({0, "Сидорова", Sex::Women, {}, "Спринт", ""});
        using strivola::sheet::Grid;
        // Иванов's results are chosen so that orders differ: by date they run 7,20, 10,50, 21,00,
        // by event 10,50, 21,00, 7,20. Other tests count on the totals too: three results for him,
        // one for each of the others, five in all.
        QVERIFY(j.AddResult(ivanov.id, {{2024, 5, 1}, {Grid::Men, 1, 0}, "10,50", ""}).result);
        QVERIFY(j.AddResult(ivanov.id, {{2024, 6, 1}, {Grid::Men, 2, 0}, "21,00", ""}).result);
        QVERIFY(j.AddResult(ivanov.id, {{2023, 7, 1}, {Grid::Men, 13, 0}, "7,20", ""}).result);
        QVERIFY(
            j.AddResult(petrov.id, {{2024, 5, 2}, {Grid::Dist, 0, 1500}, "4.00,00", ""}).result);
        QVERIFY(j.AddResult(sidorova.id, {{2024, 5, 3}, {Grid::Women, 1, 0}, "11,50", ""}).result);
    }

    // The ranking and the import end off the window's thread: their
    // outcome is there once the window has taken it.
    void settle() { QTRY_VERIFY_WITH_TIMEOUT(!w->working(), 60000); }

    // Call it after the journal is filled and path is final, for the location is copied into the
    // links here. A window that fails to show fails the test, but the return is from this function
    // alone.
    void open()
    {
        strivola::app::JournalWindowLinks links;
        links.dialogs = dialogs.get();
        links.files = files.get();
        links.location = path.toStdString();
        // The lambda keeps this and looks main up when a result is sent, so the main window need
        // only exist by then; init() has made it.
        links.showInMain = [this](const strivola::app::JournalShown& s) {
            main->showJournalResult(s);
        };
        links.help = [this] { ++helpAsked; };
        w = std::make_unique<JournalWindow>(links);
        QVERIFY(strivola::testing::ShowActive(w.get()));
    }

    // 600 athletes of 20 results each: every table spans many pages.
    void makeClub(const QString& at)
    {
        QByteArray csv = kCsvHead.toUtf8();
        // 600 athletes with 20 rows each make 12000 rows. ManyRows puts a head on every batch, and
        // mid() cuts it off so that the one head at the top remains.
        for (int a = 0; a < 600; ++a)
            csv += ManyRows(QStringLiteral("Спортсмен %1 из клуба «Олимп»").arg(a), 20)
                       .mid(kCsvHead.size());
        Journal j = Journal::Open(at.toStdString());
        // The reader hands the import at most n bytes a call and keeps its place in pos, which is
        // why the lambda is mutable. At the end csv.size() - pos is 0, so it copies nothing and
        // returns 0, the end of the input.
        const auto report = j.Import([&, pos = qsizetype(0)](char* b, std::size_t n) mutable {
            const auto k = std::min<qsizetype>(qsizetype(n), csv.size() - pos);
            std::memcpy(b, csv.constData() + pos, std::size_t(k));
            pos += k;
            return std::ptrdiff_t(k);
        });
        QVERIFY(report.imported);
    }

    // The names of the rows the model has read so far, in the order shown. The model reads a page
    // at a time, so in a list longer than one page an athlete further down is missing here; the
    // tests with long lists use selectAthlete() instead.
    QStringList athleteNames() const
    {
        QStringList names;
        for (int r = 0; r < w->athletes()->rowCount(); ++r)
            names << w->athletes()->index(r, 0).data().toString();
        return names;
    }

    void choose(const QString& name)
    {
        // The name has to match whole and be among the rows already read, otherwise indexOf gives
        // -1. Of equal names the first is taken.
        const int row = athleteNames().indexOf(name);
        QVERIFY(row >= 0);
        w->AthleteList->setCurrentIndex(w->athletes()->index(row, 0));
        QCOMPARE(QString::fromStdString(w->currentAthlete()->name), name);
    }

    // Row and column are those of the sorted view, which is what the grid takes as its current
    // index. They differ from the rows of results(), so going between the two needs mapFromSource
    // or mapToSource.
    QModelIndex cell(int row, int column) const { return w->sortedResults()->index(row, column); }
    // The row for a new result stays last in either sort order. Ask for it anew each time: once a
    // result is stored the draft row has moved down by one.
    int draftRow() const { return w->sortedResults()->rowCount() - 1; }

    // Types into a results cell as a person does: the first key opens it,
    // Enter leaves it.
    void type(const QModelIndex& at, const QString& text)
    {
        w->Results->setFocus();
        w->Results->setCurrentIndex(at);
        // Only the first key goes to the grid, which opens the editor and passes it the focus; the
        // rest must go to the editor. The check between them stops the helper if no editor opened,
        // as in a cell that cannot be edited.
        TypeKeys(w->Results, text.left(1));
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != w->Results);
        TypeKeys(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the view commits a closing editor when it turns
    }

    QString openEditorText(const QModelIndex& at) const
    {
        // Gives the text of the editor open on that cell. "<closed>" keeps a cell without an
        // editor apart from one whose editor is empty, which a refused empty text could leave.
        auto* editor = qobject_cast<QLineEdit*>(w->Results->indexWidget(at));
        return editor ? editor->text() : QStringLiteral("<closed>");
    }

private slots:
    // Sends the paths that QStandardPaths gives to test locations, so that a run leaves the
    // settings and data of the user alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        path = dir->filePath("journal.sqlite");
        watchdog = std::make_unique<ModalWatchdog>();
        // The scripted dialogs come before the two lines that use them: the previews are routed
        // into rank.pdf through them, and the main window keeps their pointer.
        dialogs = std::make_unique<ScriptedDialogs>();
        strivola::testing::PrintPreviewsIntoPdf(*dialogs, dir->filePath("rank.pdf"));
        files = std::make_unique<ScriptedJournalFiles>();
        main = std::make_unique<TForm1>(strivola::app::MainWindowSettings{dialogs.get(), ","});
        QVERIFY(strivola::testing::ShowActive(main.get()));
    }
    void cleanup()
    {
        // A test that passed all its own checks still fails here if the watchdog caught something
        // while it ran.
        QCOMPARE(watchdog->caught, 0);
        // The journal window goes first, because its callback reaches into the main window.
        w.reset();
        main.reset();
        helpAsked = 0;
    }

    // F1, Ctrl+S and Ctrl+P as in every window, from any control; Esc gives
    // a cell back its text and closes nothing.
    void theKeysEveryWindowShares()
    {
        seed();
        open();
        w->NameFilter->setFocus();
        QTest::keyClick(w->NameFilter, Qt::Key_F1);
        QCOMPARE(helpAsked, 1);
        // A ranking is made first so that there is one to save, then the test goes back to the
        // first tab. Ctrl+S pressed in the results grid must still save the ranking.
        QTest::mouseClick(w->RankButton, Qt::LeftButton);
        settle();
        w->Tabs->setCurrentIndex(0);
        choose("Иванов");
        w->Results->setFocus();
        dialogs->saveAnswer = dir->filePath("keys.csv");
        QTest::keyClick(w->Results, Qt::Key_S, Qt::ControlModifier);
        // Four line ends: the head and the three athletes.
        QCOMPARE(ReadBytes(dir->filePath("keys.csv")).count("\r\n"), 4);  // the ranking
        // The key goes to whatever holds the focus after the save, not to a control picked by the
        // test.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(dialogs->previews, 1);
        w->Tabs->setCurrentIndex(0);
        const QModelIndex at = cell(0, ResultModel::Mark);
        const QString before = at.data().toString();
        w->Results->setFocus();
        w->Results->setCurrentIndex(at);
        // The 9 opens an editor over the stored mark. The first Esc goes to that editor and drops
        // the text; the second goes to the grid with nothing open, where it must not close the
        // window.
        TypeKeys(w->Results, "9");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(w->Results, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(w->isVisible());
        QCOMPARE(at.data().toString(), before);
        QCOMPARE(dialogs->errors.size(), 0u);
    }

    void listsTheAthletesFilteredByNameAndGroup_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("everyone") << ""
                                  << "" << QStringList{"Иванов", "Петров", "Сидорова"};
        // All three names contain "ов", and the upper-case part finds them, so case is ignored for
        // Cyrillic letters as well.
        QTest::newRow("a part of a name, any case")
            << "ОВ"
            << "" << QStringList{"Иванов", "Петров", "Сидорова"};
        QTest::newRow("a name's start") << "пет"
                                        << "" << QStringList{"Петров"};
        QTest::newRow("a group") << ""
                                 << "Спринт" << QStringList{"Иванов", "Сидорова"};
        // The two filters apply together: Иванов is in the group too, but his name lacks "сид".
        QTest::newRow("both") << "сид"
                              << "Спринт" << QStringList{"Сидорова"};
        QTest::newRow("nobody") << "Ш"
                                << "" << QStringList{};
    }
    void listsTheAthletesFilteredByNameAndGroup()
    {
        QFETCH(QString, name);
        QFETCH(QString, group);
        QFETCH(QStringList, listed);
        seed();
        open();
        QVERIFY(!w->currentAthlete());  // none chosen for the user
        choose("Сидорова");
        QCOMPARE(w->GroupFilter->count(), 3);  // every group, and "Все группы", before it opens
        // With no group given the box keeps its first entry, which lists everyone.
        if (!group.isEmpty())
            w->GroupFilter->setCurrentText(group);
        w->NameFilter->setFocus();
        TypeKeys(w->NameFilter, name);
        QCOMPARE(athleteNames(), listed);
        // The chosen athlete stays chosen while listed.
        const bool kept = listed.contains("Сидорова");
        // Сидорова was chosen before the filters were set. A filter that drops her from the list
        // must also end the choice, instead of leaving the results of an athlete who is not
        // listed.
        QCOMPARE(w->currentAthlete().has_value(), kept);
        // Two rows are her one stored result and the row for a new one. With nobody chosen there
        // is no row for a new result either, hence 0.
        QCOMPARE(w->Results->model()->rowCount(), kept ? 2 : 0);
    }

    // The list reads the journal a page at a time, in the order and with the
    // matching of Athletes(): names of either case and script, equal names.
    void theListsPagesAreTheJournalsList_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");
        QTest::newRow("everyone") << ""
                                  << "";
        QTest::newRow("a group") << ""
                                 << "Г1";
        QTest::newRow("a name part, any case") << "ЁЖ"
                                               << "";
        QTest::newRow("both") << "z"
                              << "Г2";
        // No athlete has this group, so the expected list is empty and the part that chooses the
        // last athlete is skipped.
        QTest::newRow("nobody") << ""
                                << "нет такой";
    }
    void theListsPagesAreTheJournalsList()
    {
        QFETCH(QString, name);
        QFETCH(QString, group);
        // Three full pages and a short one of five, so the unfiltered list ends in the middle of a
        // page.
        const int n = 3 * strivola::app::AthleteModel::kPage + 5;
        {
            Journal j = Journal::Open(path.toStdString());
            // The stems mix both cases, two scripts and letters such as ё and Ä, where a plain
            // comparison of bytes would order or match differently. Every fifth name gets no
            // number and the stems repeat every seven, so i = 0 and i = 35 both give plain "ёж".
            const QStringList stems = {"ёж", "Ёжик", "Zebra", "zed", "Äsa", "ежевика", "Ива"};
            for (int i = 0; i < n; ++i) {
                const QString nm =
                    stems[i % stems.size()] + (i % 5 == 0 ? QString() : QString::number(i % 97));
                j.AddAthlete({0,
                              nm.toStdString(),
                              i % 2 ? Sex::Men : Sex::Women,
                              {},
                              QStringLiteral("Г%1").arg(i % 3).toStdString(),
                              ""});
            }
        }
        open();
        w->GroupFilter->refill();
        // On a box that cannot be edited setCurrentText does nothing for a text it does not list,
        // and the filter would stay on everyone. So the group nobody has is put into the box
        // first.
        if (!group.isEmpty() && w->GroupFilter->findText(group) < 0)
            w->GroupFilter->addItem(group);
        w->GroupFilter->setCurrentText(group.isEmpty() ? "Все группы" : group);
        w->NameFilter->setText(name);
        Journal j = Journal::Open(path.toStdString());
        // The expected list is read in one go through a second connection, with the same name and
        // group.
        const auto expected = j.Athletes({name.toStdString(), group.toStdString()});
        auto* model = w->athletes();
        // The count covers the whole filtered list at once, while the rows present are still those
        // of the first page at most.
        QCOMPARE(model->listedCount(), std::int64_t(expected.size()));
        QVERIFY(model->rowCount() <= strivola::app::AthleteModel::kPage);
        while (model->canFetchMore({}))
            model->fetchMore({});
        QCOMPARE(model->rowCount(), int(expected.size()));
        // Compared by id, because equal names would hide two athletes that changed places.
        for (int r = 0; r < model->rowCount(); ++r)
            QCOMPARE(model->athlete(r).id, expected[std::size_t(r)].id);
        // Choosing one far down reads the pages up to it.
        if (!expected.empty()) {
            // All pages have been read by now. Changing the filter and changing it back makes the
            // list start over, for setText with the same text would report no change. Only then
            // does choosing the last athlete show that the pages before it get read.
            w->NameFilter->setText(name + " ");
            w->NameFilter->setText(name);
            QVERIFY(w->selectAthlete(expected.back().id));
            QCOMPARE(w->currentAthlete()->id, expected.back().id);
        }
    }

    void addsRenamesAndDeletesWithUndo()
    {
        seed();
        open();
        // The handler stands in for the user: it gets the open dialog, fills it in, and the code
        // it returns is how the dialog ends.
        dialogs->onModal = [](QWidget* d) {
            auto* dialog = qobject_cast<strivola::app::AthleteDialog*>(d);
            dialog->NameEdit->setText("Кузнецова");
            dialog->SexBox->setCurrentIndex(1);
            dialog->YearEdit->setText("2001");
            dialog->GroupEdit->setText("Прыжки");
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(w->AddButton, Qt::LeftButton);
        // The athlete just added is the chosen one, without a click in the list.
        QCOMPARE(QString::fromStdString(w->currentAthlete()->name), QString("Кузнецова"));
        QCOMPARE(w->currentAthlete()->sex, Sex::Women);
        QCOMPARE(w->currentAthlete()->birthYear, std::optional<int>(2001));
        w->GroupFilter->refill();
        // Index 0 is the entry for all groups, so a real group is found above it; -1 would mean it
        // is not listed.
        QVERIFY(w->GroupFilter->findText("Прыжки") > 0);

        // "Изменить…" shows the athlete's details and changes every one of
        // them; the list shows the note.
        choose("Иванов");
        // If a field does not show what is stored, the dialog is rejected. Nothing changes then,
        // and the comparison of names below fails.
        dialogs->onModal = [](QWidget* d) {
            auto* dialog = qobject_cast<strivola::app::AthleteDialog*>(d);
            if (dialog->NameEdit->text() != "Иванов" || dialog->YearEdit->text() != "1990" ||
                dialog->GroupEdit->text() != "Спринт" || dialog->SexBox->currentIndex() != 0)
                return int(QDialog::Rejected);
            dialog->NameEdit->setText("Иванов-Старший");
            dialog->YearEdit->setText("1989");
            dialog->GroupEdit->setText("Ветераны");
            dialog->NoteEdit->setPlainText("капитан команды");
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(w->EditButton, Qt::LeftButton);
        QCOMPARE(athleteNames(),
                 (QStringList{"Иванов-Старший", "Кузнецова", "Петров", "Сидорова"}));
        {
            // A second connection shows that the change is in the file and not just in the window.
            Journal other = Journal::Open(path.toStdString());
            const auto changed = other.AthletesNamed("Иванов-Старший");
            QCOMPARE(changed.size(), 1u);
            QCOMPARE(changed[0].birthYear, std::optional<int>(1989));
            QCOMPARE(QString::fromStdString(changed[0].group), QString("Ветераны"));
            QCOMPARE(QString::fromStdString(changed[0].note), QString("капитан команды"));
        }
        QCOMPARE(w->AthleteNote->text(), QString("капитан команды"));
        QCOMPARE(w->athletes()->index(0, 0).data(Qt::ToolTipRole).toString(),
                 QString("капитан команды"));
        // A blank name or a year out of range is refused and changes nothing.
        dialogs->onModal = [](QWidget* d) {
            // The dialog itself is accepted with 99, so the refusal has to come from the window:
            // one error, and the year stays 1989.
            qobject_cast<strivola::app::AthleteDialog*>(d)->YearEdit->setText("99");
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(w->EditButton, Qt::LeftButton);
        QCOMPARE(dialogs->errors.size(), 1u);
        QCOMPARE(w->currentAthlete()->birthYear, std::optional<int>(1989));
        // Cleared so that the check for no errors at the end covers just the steps from here on.
        dialogs->errors.clear();

        // "Нет" keeps the athlete; "Да" deletes with the results; Ctrl+Z brings both back.
        choose("Иванов-Старший");
        // No confirmation has been queued yet, and the scripted question is then answered with no:
        // it is asked, names the athlete, and all four stay.
        QTest::mouseClick(w->DeleteButton, Qt::LeftButton);
        QCOMPARE(dialogs->questions.size(), 1u);
        QVERIFY(dialogs->questions[0].second.contains("Иванов-Старший"));
        QCOMPARE(athleteNames().size(), 4);
        dialogs->confirmations = {true};
        QTest::mouseClick(w->DeleteButton, Qt::LeftButton);
        QCOMPARE(athleteNames(), (QStringList{"Кузнецова", "Петров", "Сидорова"}));
        {
            Journal other = Journal::Open(path.toStdString());
            QVERIFY(other.AthletesNamed("Иванов-Старший").empty());
        }
        // The focus goes to the list because a text field would take Ctrl+Z for its own text.
        w->AthleteList->setFocus();
        QTest::keySequence(w.get(), QKeySequence::Undo);
        QCOMPARE(athleteNames().size(), 4);
        QCOMPARE(QString::fromStdString(w->currentAthlete()->name), QString("Иванов-Старший"));
        // The undo restores the three results along with the athlete.
        QCOMPARE(w->results()->resultCount(), 3);
        QTest::keySequence(w.get(), QKeySequence::Undo);  // nothing more to undo
        QCOMPARE(athleteNames().size(), 4);
        QCOMPARE(dialogs->errors.size(), 0u);
    }

    // The athlete that takes a deleted one's place in the list is chosen:
    // the next one, or the new last one after the last; also far down a
    // list longer than the pages it is read in.
    void deletingAnAthleteChoosesTheOneInItsPlace_data()
    {
        QTest::addColumn<int>("athletes");
        QTest::addColumn<int>("deleted");  // the row, -1 the last
        QTest::addColumn<int>("chosen");   // the row chosen once it is gone
        // With p for kPage, the list has 2p + 44 rows. Row many - 50 is then row 2p - 6, near the
        // end of the second page, and the last row lies on the third.
        const int many = 2 * strivola::app::AthleteModel::kPage + 44;
        QTest::newRow("the first") << 3 << 0 << 0;
        QTest::newRow("one in the middle") << 3 << 1 << 1;
        QTest::newRow("the last") << 3 << -1 << 1;
        QTest::newRow("one on a later page") << many << many - 50 << many - 50;
        QTest::newRow("the last of a long list") << many << -1 << many - 2;
    }
    void deletingAnAthleteChoosesTheOneInItsPlace()
    {
        QFETCH(int, athletes);
        QFETCH(int, deleted);
        QFETCH(int, chosen);
        {
            // Rows with no date, event or result add athletes alone. The numbers are padded to
            // four digits, so alphabetical order is numeric order and row i holds name(i); without
            // the zeros 10 would come before 2.
            QByteArray csv = "athlete,sex,date,event,result\r\n";
            for (int i = 0; i < athletes; ++i)
                csv += QStringLiteral("Спортсмен %1,men,,,\r\n").arg(i, 4, 10, QChar('0')).toUtf8();
            WriteText(dir->filePath("many.csv"), csv);
            Journal j = Journal::Open(path.toStdString());
            QFile in(dir->filePath("many.csv"));
            QVERIFY(in.open(QIODevice::ReadOnly));
            const auto report = j.Import([&](char* buffer, std::size_t size) {
                return static_cast<std::ptrdiff_t>(in.read(buffer, qint64(size)));
            });
            QVERIFY(report.imported);
        }
        open();
        const int row = deleted < 0 ? athletes - 1 : deleted;
        const auto name = [](int i) {
            return QStringLiteral("Спортсмен %1").arg(i, 4, 10, QChar('0'));
        };
        // Chosen by id, since the row may lie on a page that has not been read, where choose()
        // would not find the name.
        QVERIFY(w->selectAthlete(
            Journal::Open(path.toStdString()).AthletesNamed(name(row).toStdString()).at(0).id));
        QCOMPARE(w->AthleteList->currentIndex().row(), row);
        dialogs->confirmations = {true};
        QTest::mouseClick(w->DeleteButton, Qt::LeftButton);
        // Of three athletes, deleting row 1 leaves row 1 chosen, which now holds name(2), as
        // chosen is not below row. Deleting the last, row 2, makes row 1 the choice; it lies above
        // the gap and is still name(1).
        QVERIFY(w->currentAthlete());
        // The rows after the deleted one moved up by one.
        QCOMPARE(QString::fromStdString(w->currentAthlete()->name),
                 name(chosen < row ? chosen : chosen + 1));
        QCOMPARE(w->AthleteList->currentIndex().row(), chosen);
        // The results shown must belong to the newly chosen athlete, not to the deleted one.
        QCOMPARE(w->results()->athlete()->id, w->currentAthlete()->id);
    }

    // Another program on the same file saves the result being typed in
    // first: the window's commit is refused with the message and shows the
    // stored value, for the result and for its note, and a delete made
    // from the old copy is refused the same way.
    void aChangeAnotherProgramMadeFirstIsRefusedAndShown_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("theirs");
        // The two texts differ so that the cell tells whose change was kept.
        QTest::addColumn<QString>("mine");
        QTest::newRow("result") << int(ResultModel::Mark) << "10,60"
                                << "10,70";
        QTest::newRow("note") << int(ResultModel::Note) << "их"
                              << "моё";
    }
    void aChangeAnotherProgramMadeFirstIsRefusedAndShown()
    {
        QFETCH(int, column);
        QFETCH(QString, theirs);
        QFETCH(QString, mine);
        seed();
        open();
        choose("Иванов");
        // Row 0 of the unsorted model is the same result as Results(id).at(0) below. The sorted
        // view may show it elsewhere, so its row is mapped.
        const int row = w->sortedResults()->mapFromSource(w->results()->index(0, 0)).row();
        const QModelIndex at = cell(row, column);
        w->Results->setFocus();
        w->Results->setCurrentIndex(at);
        // Typed by hand instead of with type(), which would end with Enter: the editor has to stay
        // open while the other connection writes.
        TypeKeys(w->Results, mine.left(1));
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != w->Results);
        TypeKeys(editor, mine.mid(1));

        Journal other = Journal::Open(path.toStdString());
        const std::int64_t id = w->currentAthlete()->id;
        const strivola::journal::Result seen = other.Results(id).at(0);
        // The edit carries the version that was read, and storing it gives the result a new one.
        // The window still holds the old version, and that is how its later commit is recognised
        // as made from an old copy.
        strivola::journal::ResultFields f{seen.date, seen.event, seen.text, seen.note,
                                          seen.version};
        (column == ResultModel::Mark ? f.typed : f.note) = theirs.toStdString();
        QVERIFY(other.EditResult(seen.id, f).result);
        // The user comes back to the window and ends the typing.
        QEvent activate(QEvent::WindowActivate);
        // The event is sent directly, so no window manager is needed. The editor has to survive
        // it, for Return goes to that same editor.
        QCoreApplication::sendEvent(w.get(), &activate);
        QTest::keyClick(editor, Qt::Key_Return);
        // Waited for, because the commit and its message need turns of the event loop after the
        // key.
        QTRY_COMPARE(dialogs->errors.size(), 1u);
        QCOMPARE(dialogs->errors[0].second, QString(strivola::journal::kConflictMessage));
        const strivola::journal::Result stored = other.Results(id).at(0);
        QCOMPARE(QString::fromStdString(column == ResultModel::Mark ? stored.text : stored.note),
                 theirs);
        // The grid has to drop the refused text and show what the file holds.
        QCOMPARE(cell(row, column).data().toString(), theirs);

        // Changed by the other program again, the result is not deleted
        // from the copy the window shows.
        f.version = stored.version;
        f.note = "ещё раз";
        QVERIFY(other.EditResult(seen.id, f).result);
        // The row is chosen through its date cell, with no editor open, so the button acts on a
        // plain selection.
        w->Results->setCurrentIndex(cell(row, ResultModel::Date));
        dialogs->confirmations = {true};
        QTest::mouseClick(w->DeleteResultButton, Qt::LeftButton);
        QTRY_COMPARE(dialogs->errors.size(), 2u);
        QCOMPARE(dialogs->errors[1].second, QString(strivola::journal::kConflictMessage));
        // All three results are still there although the question was answered with yes.
        QCOMPARE(other.Results(id).size(), 3u);
        QCOMPARE(cell(row, ResultModel::Note).data().toString(), QString("ещё раз"));
    }

    // Two window programs on one journal file: the second is typing in a
    // result when the first stores it; the second's commit is refused with
    // the message and shows what the first stored, for the result and for
    // its note; and a delete from the old copy is refused too.
    void twoWindowProgramsOnOneFile_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("mine");
        QTest::newRow("result") << int(ResultModel::Mark) << "10,60"
                                << "10,70";
        QTest::newRow("note") << int(ResultModel::Note) << "их"
                              << "моё";
    }
    void twoWindowProgramsOnOneFile()
    {
        QFETCH(int, column);
        QFETCH(QString, theirs);
        QFETCH(QString, mine);
        seed();
        // Each has a process, a window and a connection of its own, so they share nothing but the
        // file.
        WindowProgram first(path), second(path);
        QCOMPARE(first.ask("choose Иванов"), "ok");
        QCOMPARE(second.ask("choose Иванов"), "ok");
        // One row number serves both programs, since both show the same athlete in the same order.
        const QString row = second.ask("row 100 м");
        const QString at = row + ' ' + QString::number(column);
        // The second program opens its editor before the first one stores, so what it holds is the
        // older copy. Starting to type after the first had stored would not make a conflict.
        QCOMPARE(second.ask("type " + at + ' ' + mine), "ok");
        QCOMPARE(first.ask("type " + at + ' ' + theirs), "ok");
        QCOMPARE(first.ask("enter"), "ok");
        QCOMPARE(first.ask("errors"), "");
        QCOMPARE(second.ask("activate"), "ok");
        QCOMPARE(second.ask("enter"), "ok");
        // The driver keeps every message it has shown, so the answer covers the whole run so far.
        // That is why the same message is expected twice after the delete.
        QCOMPARE(second.ask("errors"), QString(strivola::journal::kConflictMessage));
        QCOMPARE(second.ask("cell " + at), theirs);
        Journal j = Journal::Open(path.toStdString());
        const auto ivanov = j.AthletesNamed("Иванов").at(0);
        // Reads the file again at every call, so it shows the state after each step. A missing
        // result gives an empty one, and the comparison fails instead of reading past the list.
        const auto stored = [&] {
            for (const auto& r : j.Results(ivanov.id))
                if (strivola::sheet::EventId(r.event) == "m1")
                    return r;
            return strivola::journal::Result{};
        };
        QCOMPARE(
            QString::fromStdString(column == ResultModel::Mark ? stored().text : stored().note),
            theirs);

        QCOMPARE(first.ask("type " + row + ' ' + QString::number(ResultModel::Note) + " снова"),
                 "ok");
        QCOMPARE(first.ask("enter"), "ok");
        // The second window is not activated after the first stored the new note, so it deletes
        // from the copy it had. "ok" says just that the button was clicked; the refusal is read
        // with "errors".
        QCOMPARE(second.ask("delete " + row), "ok");
        QCOMPARE(second.ask("errors"), QString(strivola::journal::kConflictMessage) + " | " +
                                           strivola::journal::kConflictMessage);
        QCOMPARE(j.Results(ivanov.id).size(), 3u);
        QCOMPARE(QString::fromStdString(stored().note), QString("снова"));
    }

    void aTypedResultIsStoredAtOnce()
    {
        seed();
        open();
        choose("Иванов");
        // The mark comes last because a mark is what stores the row; date and event typed after it
        // would be edits of a stored result or go into the next draft.
        type(cell(draftRow(), ResultModel::Date), "02.06.2024");
        type(cell(draftRow(), ResultModel::Event), "400 м");
        type(cell(draftRow(), ResultModel::Mark), "48,5");
        QCOMPARE(dialogs->errors.size(), 0u);
        QCOMPARE(w->results()->resultCount(), 4);
        // Another program sees it: nothing waits for a save.
        Journal other = Journal::Open(path.toStdString());
        const auto results = other.Results(w->currentAthlete()->id);
        QCOMPARE(results.size(), 4u);
        // The typed 48,5 is stored as 48,50, with both decimals.
        QCOMPARE(results.back().text, std::string("48,50"));
        QCOMPARE(strivola::sheet::DateText(results.back().date), std::string("2024-06-02"));
        QCOMPARE(strivola::sheet::EventId(results.back().event), std::string("m3"));
        // The grid shows the canonical text and the journal's level.
        const int row = w->sortedResults()->mapFromSource(w->results()->index(3, 0)).row();
        QCOMPARE(cell(row, ResultModel::Mark).data().toString(), QString("48,50"));
        QCOMPARE(cell(row, ResultModel::Level).data().toString(),
                 QString::number(results.back().level, 'f', 2).replace('.', ','));
        // An edit of a stored result is stored too.
        type(cell(row, ResultModel::Mark), "48,00");
        QCOMPARE(other.Results(w->currentAthlete()->id).back().text, std::string("48,00"));
        // An event's name in English, as people type it, in a Russian window;
        // a distance with the comma the window writes.
        for (const auto& [typed, id] : {std::pair{"long jump", "m13"}, {"21097,5", "d21097.5"}}) {
            type(cell(draftRow(), ResultModel::Date), "03.06.2024");
            type(cell(draftRow(), ResultModel::Event), typed);
            // The jump takes a length and the distance a time, as each event needs a mark of its
            // own kind. The typed comma in 21097,5 ends up as the point in the id d21097.5.
            type(cell(draftRow(), ResultModel::Mark), id[0] == 'm' ? "7,01" : "1:05.00");
            QCOMPARE(dialogs->errors.size(), 0u);
            QCOMPARE(strivola::sheet::EventId(other.Results(w->currentAthlete()->id).back().event),
                     std::string(id));
        }
    }

    void aRefusedResultKeepsItsCellAndText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a result") << "10,5x"
                                      << QString::fromUtf8(strivola::sheet::kBadFormatText.data(),
                                                           strivola::sheet::kBadFormatText.size());
        // The expected message is taken from the evaluation itself, so the test follows its
        // wording and checks that the window passes it on unchanged.
        const auto range =
            strivola::sheet::EvaluateMark(Sex::Men, {strivola::sheet::Grid::Men, 1, 0}, "16,00");
        QTest::newRow("outside the model") << "16,00" << QString::fromStdString(range.message);
    }
    void aRefusedResultKeepsItsCellAndText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // If 16,00 were accepted, the evaluation would give no message and the test would compare
        // with nothing.
        QVERIFY(!message.isEmpty());
        seed();
        open();
        choose("Иванов");
        // The row depends on the sort order, so it is looked up by the event's name. The search
        // has no bound of its own: it ends because seed() gave Иванов a 100 м result.
        int hundred = 0;
        while (cell(hundred, ResultModel::Event).data().toString() != "100 м")
            ++hundred;
        const QModelIndex at = cell(hundred, ResultModel::Mark);
        const QString before = at.data().toString();
        type(at, typed);
        QTRY_COMPARE(dialogs->errors.size(), 1u);
        QCOMPARE(dialogs->errors[0].first, QString(strivola::sheet::kInputCaption));
        QCOMPARE(dialogs->errors[0].second, message);
        // After the message the cell opens again with the refused text, so the user can correct it
        // instead of typing it anew. This happens in a later turn of the event loop, hence the
        // wait.
        QTRY_COMPARE(openEditorText(at), typed);
        QCOMPARE(w->Results->currentIndex(), at);
        Journal other = Journal::Open(path.toStdString());
        // Results() is in the order of the unsorted model, so the row of the view is mapped back
        // before it is used as an index.
        QCOMPARE(
            QString::fromStdString(
                other.Results(w->currentAthlete()->id)[w->sortedResults()->mapToSource(at).row()]
                    .text),
            before);
        // Esc gives the cell back what it showed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(at.data().toString(), before);
    }

    // The same text typed into the main window's row gets the same message.
    void aBadTextHasTheMainWindowsMessage()
    {
        seed();
        open();
        choose("Иванов");
        // The second character is the letter O, not a zero.
        type(cell(draftRow(), ResultModel::Mark), "1O,5");
        QTRY_COMPARE(dialogs->errors.size(), 1u);
        // Closes the editor that opened again with the bad text, so that it cannot be committed a
        // second time while the main window is tested.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        main->StringGrid1->setCurrentCell(1, 1);
        main->StringGrid1->setCell(1, 1, "1O,5");
        // Moving to the next column leaves the cell, and leaving it is what makes the main window
        // check the text.
        main->StringGrid1->setCurrentCell(1, 2);
        QTRY_COMPARE(dialogs->errors.size(), 2u);
        // Caption and text are compared together.
        QCOMPARE(dialogs->errors[1], dialogs->errors[0]);
    }

    void sortsByEachColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending");  // the result column, top down
        QTest::newRow("date") << int(ResultModel::Date) << QStringList{"7,20", "10,50", "21,00"};
        // Events sort by their place in the table, 1, 2 and 13, not by name.
        QTest::newRow("event") << int(ResultModel::Event) << QStringList{"10,50", "21,00", "7,20"};
        // Marks sort by value: 7,20 comes first, while as text it would come after 10,50 and
        // 21,00.
        QTest::newRow("result") << int(ResultModel::Mark) << QStringList{"7,20", "10,50", "21,00"};
        // The levels come from the model, so no order is written down here; the empty list leaves
        // just the check that the sort keys run one way.
        QTest::newRow("level") << int(ResultModel::Level) << QStringList{};
    }
    void sortsByEachColumn()
    {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        seed();
        open();
        choose("Иванов");
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            w->Results->sortByColumn(column, order);
            QStringList shown;
            std::vector<double> keys;
            // Rows 0 to 2 are the stored results; row 3 is the one for a new result, which has no
            // part in the order.
            for (int r = 0; r < 3; ++r) {
                shown << cell(r, ResultModel::Mark).data().toString();
                keys.push_back(cell(r, column).data(ResultModel::kSortRole).toDouble());
            }
            for (int r = 1; r < 3; ++r)
                QVERIFY(order == Qt::AscendingOrder ? keys[r - 1] <= keys[r]
                                                    : keys[r - 1] >= keys[r]);
            if (!ascending.isEmpty()) {
                QStringList expected = ascending;
                if (order == Qt::DescendingOrder)
                    std::reverse(expected.begin(), expected.end());
                QCOMPARE(shown, expected);
            }
            // The row for a new result stays last.
            QVERIFY(cell(3, 0).data(ResultModel::kDraftRole).toBool());
        }
    }

    void theProfileHasTheBestPerEventAndItsBar()
    {
        seed();
        open();
        choose("Иванов");
        Journal other = Journal::Open(path.toStdString());
        const auto best = other.Profile(w->currentAthlete()->id);
        QCOMPARE(w->profile()->rowCount(), int(best.size()));
        QCOMPARE(w->profile()->rowCount(), 3);
        for (int r = 0; r < 3; ++r) {
            const QModelIndex share = w->profile()->index(r, strivola::app::ProfileModel::Percent);
            const double from = w->profile()->scaleFrom();
            // The bar's share is the percentage measured from where the scale starts: with the
            // start at 85, an event at 90 % fills (90 - 85) / (100 - 85), a third of the bar.
            QCOMPARE(share.data(strivola::app::ProfileModel::kShareRole).toDouble(),
                     (best[r].percent - from) / (100 - from));
        }
        // The first row is the athlete's best event at 100 %, so its bar is full wherever the
        // scale starts.
        QCOMPARE(w->profile()->index(0, 0).data(strivola::app::ProfileModel::kShareRole).toDouble(),
                 1.0);
        // A better result moves the profile at once.
        type(cell(draftRow(), ResultModel::Mark), "9,90");
        // Just the mark was typed, so the date and event are those the draft row came with. 9,90
        // beats the stored 10,50 in the 100 м and takes the first row.
        const auto typed =
            strivola::sheet::EvaluateMark(Sex::Men, {strivola::sheet::Grid::Men, 1, 0}, "9,90");
        QCOMPARE(w->profile()->index(0, strivola::app::ProfileModel::Mark).data().toString(),
                 QString::fromStdString(typed.mark->text));
    }

    void theChartDrawsEveryLevelWithItsHoverText()
    {
        seed();
        open();
        choose("Иванов");
        QVERIFY(!w->chart());  // not before the tab is shown
        w->Tabs->setCurrentWidget(w->ChartPage);
        QVERIFY(w->chart());
        // The chart comes from the module: it is reached through the toolkit's own classes.
        auto* view = w->ChartPage->findChild<QChartView*>();
        QVERIFY(view);
        // Asked for again at each use, since choosing another athlete changes the curves and
        // pointers kept from before could be stale. Series of other kinds are left out.
        const auto curves = [view] {
            QList<QLineSeries*> out;
            for (QAbstractSeries* s : view->chart()->series())
                if (auto* line = qobject_cast<QLineSeries*>(s))
                    out << line;
            return out;
        };
        QCOMPARE(curves().size(), 3);  // one per event
        QTRY_VERIFY(view->isVisible());
        QLineSeries* hundred = nullptr;
        for (QLineSeries* s : curves())
            if (s->name() == "100 м")
                hundred = s;
        QVERIFY(hundred);
        // One point for the one 100 м result.
        QCOMPARE(hundred->count(), 1);
        // Builds the mouse move by hand and sends it to the viewport, where the view gets its
        // mouse events, so the real pointer does not matter.
        const auto moveTo = [view](QPoint at) {
            QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &move);
        };
        // The point goes from the curve's values to a place in the chart, then to the scene, then
        // to the view's pixels. Leaving a step out would put the pointer beside the point.
        const QPointF onPlot = view->chart()->mapToPosition(hundred->at(0), hundred);
        const QPoint at = view->mapFromScene(view->chart()->mapToScene(onPlot));
        moveTo(at);
        int hundredRow = 0;
        while (w->results()->result(hundredRow).text != "10,50")
            ++hundredRow;
        const QString level =
            QString::number(w->results()->result(hundredRow).level, 'f', 2).replace('.', ',');
        QCOMPARE(w->chart()->hoverText(),
                 QString("01.05.2024 — 100 м: 10,50, уровень %1").arg(level));
        // Forty pixels away in both directions is off the point, and the text must go away again.
        moveTo(at + QPoint(40, 40));
        QCOMPARE(w->chart()->hoverText(), QString());
        // Another athlete's chart follows the choice.
        choose("Петров");
        // Петров has a single result, so one curve is left and none of Иванов's remain.
        QCOMPARE(curves().size(), 1);
        QCOMPARE(curves()[0]->name(), QString("1500 м"));
    }

    void ranksAGroupOverAPeriodAndCopiesSavesPrints()
    {
        seed();
        open();
        w->Tabs->setCurrentIndex(3);
        QTest::mouseClick(w->RankButton, Qt::LeftButton);
        settle();
        QCOMPARE(w->ranking()->rowCount(), 3);
        w->RankGroup->refill();
        w->RankGroup->setCurrentText("Спринт");
        // The period leaves out Иванов's 7,20 of 2023; he still ranks with his results of 2024.
        // With the group, two of the three athletes are left.
        w->FromEdit->setText("01.01.2024");
        QTest::mouseClick(w->RankButton, Qt::LeftButton);
        settle();
        QCOMPARE(w->ranking()->rowCount(), 2);
        Journal other = Journal::Open(path.toStdString());
        // The same question put to the journal directly; fields not set keep their defaults, as
        // the window's untouched fields do.
        strivola::journal::RankQuery q;
        q.group = "Спринт";
        q.from = strivola::sheet::JournalDate{2024, 1, 1};
        const auto expected = other.Rank(q);
        QCOMPARE(w->ranking()->index(0, 1).data().toString(),
                 QString::fromStdString(expected[0].name));
        // The birth year tells namesakes apart.
        for (int row = 0; row < 2; ++row)
            QCOMPARE(
                w->ranking()->index(row, strivola::app::RankModel::BirthYear).data().toString(),
                expected[row].birthYear ? QString::number(*expected[row].birthYear) : QString());
        QCOMPARE(
            w->ranking()
                ->headerData(strivola::app::RankModel::BirthYear, Qt::Horizontal, Qt::DisplayRole)
                .toString(),
            QString("Год рожд."));

        w->RankTable->setFocus();
        // Emptied first, so that text left from earlier cannot pass for the copy.
        QApplication::clipboard()->clear();
        QTest::keySequence(w->RankTable, QKeySequence::Copy);
        const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        // The head and the two athletes, one line each with tabs between the cells.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].startsWith("Место\tСпортсмен"));
        QVERIFY(lines[1].startsWith("1\t" + QString::fromStdString(expected[0].name)));

        dialogs->saveAnswer = dir->filePath("rank.csv");
        QTest::mouseClick(w->SaveButton, Qt::LeftButton);
        const QByteArray csv = ReadBytes(dir->filePath("rank.csv"));
        QCOMPARE(csv.count("\r\n"), 3);
        QTest::mouseClick(w->PrintButton, Qt::LeftButton);
        QCOMPARE(dialogs->previews, 1);
        QVERIFY(ReadBytes(dir->filePath("rank.pdf")).startsWith("%PDF"));

        // January has no day 32. The date is refused with a message, and the ranking shown before
        // is not cleared.
        w->FromEdit->setText("32.01.2024");
        QTest::mouseClick(w->RankButton, Qt::LeftButton);
        settle();
        QCOMPARE(dialogs->errors.size(), 1u);
        QCOMPARE(w->ranking()->rowCount(), 2);  // as it was
    }

    void sendsAResultToTheMainWindow_data()
    {
        // The row is where the result must land in that grid. In the third one the test also looks
        // at column 0, as the distance itself has to be written there.
        QTest::addColumn<QString>("athlete");
        QTest::addColumn<int>("grid");  // 1..3: the main window's grids
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::newRow("a man's classic event") << "Иванов" << 1 << 2 << "21,00";
        QTest::newRow("a woman's classic event") << "Сидорова" << 2 << 1 << "11,50";
        QTest::newRow("a distance the main window lacks") << "Петров" << 3 << 2 << "4.00,00";
    }
    void sendsAResultToTheMainWindow()
    {
        QFETCH(QString, athlete);
        QFETCH(int, grid);
        QFETCH(int, row);
        QFETCH(QString, text);
        seed();
        open();
        choose(athlete);
        int at = 0;
        while (cell(at, ResultModel::Mark).data().toString() != text)
            ++at;
        w->Results->setFocus();
        w->Results->setCurrentIndex(cell(at, ResultModel::Date));
        // There are two ways to send a result, Enter in the grid and the button. The first case
        // takes Enter, the other two the button.
        if (grid == 1) {
            QTest::keyClick(w->Results, Qt::Key_Return);
        } else {
            QTest::mouseClick(w->ToMainButton, Qt::LeftButton);
        }
        strivola::widgets::StringGrid* g = grid == 1   ? main->StringGrid1
                                           : grid == 2 ? main->StringGrid2
                                                       : main->StringGrid3;
        QCOMPARE(g->cell(1, row), text);
        if (grid == 3) {
            QCOMPARE(g->cell(0, row), QString("1500"));
            // The third grid's rows do not say whose distance it is, so the choice of sex has to
            // follow the athlete.
            QVERIFY(main->RadBtnM->isChecked());
        }
        QCOMPARE(dialogs->errors.size(), 0u);
        QVERIFY(
            !w->Results->indexWidget(cell(at, ResultModel::Date)));  // Enter did not open the cell
    }

    // The report's list as the import fills it: the first rows, and a line
    // for the rest, which the summary counts.
    void importProblemsListTheFirstAndCountTheRest_data()
    {
        QTest::addColumn<int>("refused");
        const int limit = int(strivola::journal::kMaxReportedProblems);
        QTest::newRow("as many as are listed") << limit;
        // One over the limit is the edge: the list is full, and one more line says that 1 row is
        // left, limit + 1 lines in all.
        QTest::newRow("one more") << limit + 1;
        QTest::newRow("many more") << 3 * limit;
    }
    void importProblemsListTheFirstAndCountTheRest()
    {
        QFETCH(int, refused);
        strivola::journal::ImportReport report;
        // The count covers all refused rows, while the list of problems stops at the limit, as in
        // a real report.
        report.problemCount = refused;
        const int listed = std::min(refused, int(strivola::journal::kMaxReportedProblems));
        for (int i = 0; i < listed; ++i)
            report.problems.push_back({i + 2, "result", strivola::sheet::Refusal::Format, "x"});
        strivola::app::ImportProblemsDialog dialog(QStringLiteral("bad.csv"), report, nullptr);
        QVERIFY(dialog.Summary->text().contains(QString::number(refused)));
        QCOMPARE(dialog.Problems->count(), listed + (refused > listed ? 1 : 0));
        QCOMPARE(dialog.Problems->item(listed - 1)->text(),
                 QStringLiteral("Строка %1, result: x").arg(listed + 1));
        if (refused > listed) {
            QCOMPARE(dialog.Problems->item(listed)->text(),
                     QStringLiteral("и ещё строк с ошибками: %1").arg(refused - listed));
        }
    }

    void importsAllOrNothingAndListsTheBadRows()
    {
        seed();
        open();
        const QString bad = dir->filePath("bad.csv");
        WriteText(bad, (kCsvHead + "Орлов,men,2024-01-01,m1,\"10,9\",А\r\n"
                                   "Орлов,men,2024-13-01,m1,\"10,9\",А\r\n"
                                   "Орлов,men,2024-01-02,m1,abc,А\r\n")
                           .toUtf8());
        files->answers = {bad};
        // After the import the pointer is just compared with null and not followed, for the dialog
        // it belonged to may be gone.
        QListWidget* listed = nullptr;
        dialogs->onModal = [&listed](QWidget* d) {
            auto* report = qobject_cast<strivola::app::ImportProblemsDialog*>(d);
            listed = report ? report->Problems : nullptr;
            return report ? report->Problems->count() : -1;
        };
        QTest::mouseClick(w->ImportButton, Qt::LeftButton);
        settle();
        QCOMPARE(dialogs->modals.size(), 1u);
        QVERIFY(listed);
        QVERIFY(!athleteNames().contains("Орлов"));

        int count = 0;
        QStringList texts;
        // The second run copies the texts while the dialog is still open, so they can be checked
        // after the import has ended.
        dialogs->onModal = [&](QWidget* d) {
            auto* report = qobject_cast<strivola::app::ImportProblemsDialog*>(d);
            count = report->Problems->count();
            for (int i = 0; i < count; ++i)
                texts << report->Problems->item(i)->text();
            return 0;
        };
        files->answers = {bad};
        QTest::mouseClick(w->ImportButton, Qt::LeftButton);
        settle();
        QCOMPARE(count, 2);
        QVERIFY(texts[0].startsWith("Строка 3, date"));
        QVERIFY(texts[1].startsWith("Строка 4, result"));
        QVERIFY(texts[1].endsWith(QString::fromUtf8(strivola::sheet::kBadFormatText.data(),
                                                    strivola::sheet::kBadFormatText.size())));

        const QString good = dir->filePath("good.csv");
        WriteText(good, (kCsvHead + "Орлов,men,2024-01-01,m1,\"10,9\",А\r\n").toUtf8());
        files->answers = {good};
        QTest::mouseClick(w->ImportButton, Qt::LeftButton);
        settle();
        QVERIFY(athleteNames().contains("Орлов"));
        QVERIFY(w->StatusLabel->text().contains("Импортировано результатов: 1"));
        files->answers = {good};
        QTest::mouseClick(w->ImportButton, Qt::LeftButton);  // twice changes nothing
        settle();
        QVERIFY(w->StatusLabel->text().contains("пропущено повторов: 1"));
        // A row equal to the stored one in everything is a repeat and does not count as differing.
        QVERIFY(!w->StatusLabel->text().contains("оставлены записанные"));
        // Another group and another note keep the stored ones, counted.
        const QString other = dir->filePath("other.csv");
        // The head loses its line end and gains a note column. The first row repeats a stored
        // result with another group and a note; the second is new and leaves both blank. The
        // expected count of 1 shows that blanks are not taken for a difference.
        WriteText(other,
                  (kCsvHead.trimmed() + ",note\r\nОрлов,men,2024-01-01,m1,\"10,9\",Б,финал\r\n"
                                        "Орлов,men,2024-01-05,long jump,\"7,10\",,\r\n")
                      .toUtf8());
        files->answers = {other};
        QTest::mouseClick(w->ImportButton, Qt::LeftButton);
        settle();
        QVERIFY2(w->StatusLabel->text().endsWith(
                     "; строк с другим годом рождения, группой или примечанием (оставлены "
                     "записанные): 1"),
                 qPrintable(w->StatusLabel->text()));
        QVERIFY(w->StatusLabel->text().contains("Импортировано результатов: 1"));
        QCOMPARE(dialogs->errors.size(), 0u);
    }

    void exportsWhatImportReadsBack()
    {
        seed();
        open();
        dialogs->saveAnswer = dir->filePath("out.csv");
        QTest::mouseClick(w->ExportButton, Qt::LeftButton);
        QCOMPARE(dialogs->errors.size(), 0u);
        const QString copy = dir->filePath("copy.sqlite");
        {
            // The block closes this journal before the window opens the same file.
            Journal fresh = Journal::Open(copy.toStdString());
            QFile in(dir->filePath("out.csv"));
            QVERIFY(in.open(QIODevice::ReadOnly));
            const auto report = fresh.Import(
                [&in](char* b, std::size_t n) -> std::ptrdiff_t { return in.read(b, qint64(n)); });
            QVERIFY(report.imported);
            // All five results from seed(): three, one and one.
            QCOMPARE(report.added, 5);
        }
        files->answers = {copy};
        QTest::mouseClick(w->OpenButton, Qt::LeftButton);
        QCOMPARE(w->PathLabel->text(), copy);
        QCOMPARE(athleteNames(), (QStringList{"Иванов", "Петров", "Сидорова"}));
    }

    void aFileThatIsNoJournalIsNamedAndLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("text") << QByteArray("athlete,sex\nnot a database at all, no\n") << "";
        // The text is the 15 visible characters that begin an SQLite file. The literal's own
        // terminator is not part of the array, so the zero byte is added. With 4080 more bytes
        // that makes 4096: it begins like a database, but nothing after that is one.
        QByteArray damaged("SQLite format 3");
        damaged.append('\0');
        damaged.append(QByteArray(4080, '\x7f'));
        QTest::newRow("a damaged database") << damaged << "";
    }
    void aFileThatIsNoJournalIsNamedAndLeftAlone()
    {
        QFETCH(QByteArray, bytes);
        seed();
        open();
        const QString other = dir->filePath("other.sqlite");
        WriteText(other, bytes);
        files->answers = {other};
        QTest::mouseClick(w->OpenButton, Qt::LeftButton);
        QCOMPARE(dialogs->errors.size(), 1u);
        QVERIFY(dialogs->errors[0].second.startsWith("Журнал " + other + ": "));
        // The wording of the reason is left open, but there must be some text after the file's
        // name.
        QVERIFY(dialogs->errors[0].second.size() > QString("Журнал " + other + ": ").size());
        QCOMPARE(ReadBytes(other), bytes);
        // The journal shown stays, and usable.
        QCOMPARE(w->PathLabel->text(), path);
        QCOMPARE(athleteNames().size(), 3);
        choose("Иванов");
        type(cell(draftRow(), ResultModel::Mark), "10,40");
        QCOMPARE(w->results()->resultCount(), 4);
    }

    void aNewerSchemaOpensReadOnly()
    {
        seed();
        {
            // Sets the schema number in the file from outside, with the sqlite3 tool, which has to
            // be installed for this test.
            QProcess sqlite;
            sqlite.start("sqlite3", {path, "PRAGMA user_version = 99"});
            QVERIFY(sqlite.waitForFinished(10000));
            QCOMPARE(sqlite.exitCode(), 0);
        }
        const QByteArray before = ReadBytes(path);
        open();
        QCOMPARE(dialogs->errors.size(), 1u);
        QVERIFY(dialogs->errors[0].second.startsWith("Журнал " + path + ": "));
        QVERIFY(dialogs->errors[0].second.contains("только для чтения"));
        QCOMPARE(athleteNames().size(), 3);
        QVERIFY(!w->AddButton->isEnabled());
        QVERIFY(!w->ImportButton->isEnabled());
        choose("Иванов");
        QVERIFY(!(w->sortedResults()->flags(cell(0, ResultModel::Mark)) & Qt::ItemIsEditable));
        // The window is closed before the bytes are compared, so that writing on closing would
        // show too.
        w.reset();
        QCOMPARE(ReadBytes(path), before);
    }

    // A small disk, full: a message, the journal as it was, and the window
    // goes on.
    void aFullDiskIsReportedAndNothingHalfWritten()
    {
        const QString disk = dir->filePath("disk");
        QVERIFY(QDir().mkpath(disk));
        // Mounting needs rights that an ordinary user may lack; the test is skipped then.
        if (mount("tmpfs", disk.toLocal8Bit().constData(), "tmpfs", 0, "size=1m") != 0)
            QSKIP("no tmpfs mount here");
        // Declared before the journal opened at the end, which is therefore closed before the disk
        // is detached.
        const Unmount unmount{disk.toLocal8Bit()};
        path = disk + "/j.sqlite";
        seed();
        open();
        choose("Иванов");
        // The CSV file lies outside the small disk, so it takes none of its room.
        const QString big = dir->filePath("big.csv");
        // Each row is about 33 bytes, so 40000 rows are some 1.3 MB of text, more than the whole
        // disk of 1 MB.
        WriteText(big, ManyRows("Б", 40000));
        files->answers = {big};
        QTest::mouseClick(w->ImportButton, Qt::LeftButton);
        settle();
        QCOMPARE(dialogs->errors.size(), 1u);
        QCOMPARE(dialogs->errors[0].second, "Журнал " + path + ": нет места на диске");
        QVERIFY(!athleteNames().contains("Б"));
        // Still usable: a typed result is stored.
        type(cell(draftRow(), ResultModel::Mark), "10,40");
        // Still the one message of the import: storing the typed result added none.
        QCOMPARE(dialogs->errors.size(), 1u);
        QCOMPARE(w->results()->resultCount(), 4);
        w.reset();
        strivola::journal::OpenOptions look;
        look.readOnly = true;
        Journal after = Journal::Open(path.toStdString(), look);
        QCOMPARE(after.Athletes().size(), 3u);
    }

    // The journal's folder on read-only storage (a read-only view of it):
    // opened read-only, the reason said and shown in the status line as for
    // a newer schema, every athlete there, and its bytes as they were.
    void aJournalOnReadOnlyStorageOpensReadOnly()
    {
        seed();
        const QString view = dir->filePath("view");
        QVERIFY(QDir().mkpath(view));
        const QByteArray from = dir->path().toLocal8Bit(), to = view.toLocal8Bit();
        if (mount(from.constData(), to.constData(), nullptr, MS_BIND, nullptr) != 0)
            QSKIP("no bind mount here");
        const Unmount unmount{to};
        // A bind mount does not take the read-only flag when it is made; it needs this second
        // call, which remounts it.
        QCOMPARE(mount(nullptr, to.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr),
                 0);
        // Read through the ordinary path, which stays writable. From the next line on the window
        // gets the same file through the read-only view.
        const QByteArray before = ReadBytes(path);
        path = view + "/journal.sqlite";
        open();
        QCOMPARE(dialogs->errors.size(), 1u);
        QCOMPARE(dialogs->errors[0].second, "Журнал " + path + ": диск доступен только для чтения");
        QCOMPARE(w->StatusLabel->text(), "Только для чтения: диск доступен только для чтения");
        QCOMPARE(athleteNames(), (QStringList{"Иванов", "Петров", "Сидорова"}));
        QVERIFY(w->journal()->ReadOnly());
        QVERIFY(!w->AddButton->isEnabled());
        QVERIFY(!w->ImportButton->isEnabled());
        // Exporting reads the journal and writes elsewhere, so it stays possible.
        QVERIFY(w->ExportButton->isEnabled());
        choose("Иванов");
        QCOMPARE(w->results()->resultCount(), 3);
        QVERIFY(!(w->sortedResults()->flags(cell(0, ResultModel::Mark)) & Qt::ItemIsEditable));
        w.reset();
        QCOMPARE(ReadBytes(dir->filePath("journal.sqlite")), before);
        // Opening must not leave a write-ahead log beside the journal, not even through the path
        // that can be written.
        QVERIFY(!QFile::exists(dir->filePath("journal.sqlite-wal")));
    }

    // A journal that cannot be read whole is not opened: the message says
    // why, the journal shown stays and takes changes, and the file's bytes
    // never change.
    void aJournalThatCannotBeReadWholeIsNotOpened_data()
    {
        QTest::addColumn<int>("damage");
        QTest::addColumn<QString>("reason");
        // The rows carry an index into this list, and the test asks for the list again. A zeroed
        // header has a reason of its own, as the file no longer looks like a database; the other
        // kinds are reported as damage.
        const auto all = strivola::testing::JournalDamages();
        for (std::size_t i = 0; i < all.size(); ++i)
            QTest::newRow(all[i].name)
                << int(i)
                << (all[i].kind == strivola::testing::JournalDamage::Kind::ZeroedHeader
                        ? "это не файл журнала (не база SQLite)"
                        : "файл повреждён");
    }
    void aJournalThatCannotBeReadWholeIsNotOpened()
    {
        QFETCH(int, damage);
        QFETCH(QString, reason);
        const QString club = dir->filePath("club.sqlite");
        // Damage is done to a page of a table, so the journal has to be large enough for its
        // tables to span many pages.
        makeClub(club);
        const QByteArray bytes = strivola::testing::DamagedJournal(
            club, strivola::testing::JournalDamages()[std::size_t(damage)]);
        // An empty array means that no page to damage was found, so there would be nothing to
        // test.
        QVERIFY2(!bytes.isEmpty(), "no page of the table (sqlite3's dbstat)");
        const QString damaged = dir->filePath("damaged.sqlite");
        WriteText(damaged, bytes);
        // Taken before the window sees the file and compared after the window is closed.
        const QByteArray sum = strivola::testing::Sha256(damaged);
        seed();
        open();
        files->answers = {damaged};
        QTest::mouseClick(w->OpenButton, Qt::LeftButton);
        QCOMPARE(dialogs->errors.size(), 1u);
        QCOMPARE(dialogs->errors[0].second, "Журнал " + damaged + ": " + reason);
        QCOMPARE(w->PathLabel->text(), path);
        QCOMPARE(athleteNames(), (QStringList{"Иванов", "Петров", "Сидорова"}));
        QVERIFY(w->AddButton->isEnabled());
        choose("Иванов");
        type(cell(draftRow(), ResultModel::Mark), "10,40");
        QCOMPARE(w->results()->resultCount(), 4);
        w.reset();
        QCOMPARE(strivola::testing::Sha256(damaged), sum);
        QVERIFY(!QFile::exists(damaged + "-wal"));
    }

    // The journal the window opens with is checked once the window shows: a
    // damaged one is closed with the reason, and its bytes stay.
    void aDamagedJournalAtStartIsClosedWithTheReason()
    {
        const QString club = dir->filePath("club.sqlite");
        makeClub(club);
        // Any damage whose reason is a damaged file would do; the text expected below rules out a
        // zeroed header.
        const QByteArray bytes =
            strivola::testing::DamagedJournal(club, strivola::testing::JournalDamages()[1]);
        QVERIFY2(!bytes.isEmpty(), "no page of the table (sqlite3's dbstat)");
        WriteText(path, bytes);
        const QByteArray sum = strivola::testing::Sha256(path);
        open();
        // Waited for, as the check comes after the window is shown, unlike with the open button,
        // where the message is there when the click returns.
        QTRY_COMPARE(dialogs->errors.size(), 1u);
        QCOMPARE(dialogs->errors[0].second, "Журнал " + path + ": файл повреждён");
        QVERIFY(!w->journal());
        QVERIFY(athleteNames().isEmpty());
        QVERIFY(!w->AddButton->isEnabled());
        QVERIFY(!w->ImportButton->isEnabled());
        QCOMPARE(w->StatusLabel->text(), "Журнал не открыт");
        w.reset();
        QCOMPARE(strivola::testing::Sha256(path), sum);
    }

    // A 0-byte file opens as an empty journal and stays 0 bytes until the
    // first change makes it a journal.
    void anEmptyFileOpensAsAnEmptyJournal()
    {
        WriteText(path, "");
        open();
        QCOMPARE(dialogs->errors.size(), 0u);
        QVERIFY(athleteNames().isEmpty());
        QVERIFY(w->AddButton->isEnabled());
        QVERIFY(w->StatusLabel->text().isEmpty());
        QCOMPARE(QFileInfo(path).size(), 0);
        // Added through the window's own journal behind its back, so the list has to be told to
        // read again.
        w->journal()->AddAthlete({0, "Новиков", Sex::Men, {}, "", ""});
        w->reloadAthletes();
        QCOMPARE(athleteNames(), QStringList{"Новиков"});
        QVERIFY(QFileInfo(path).size() > 0);
    }

    // The window and strivola-calc import into one journal at once: both
    // finish, or the later says the journal is busy; nothing is lost.
    void theWindowAndACommandLineImportAtOnce()
    {
        seed();
        open();
        const QString theirs = dir->filePath("theirs.csv"), ours = dir->filePath("ours.csv");
        WriteText(theirs, ManyRows("Командная", 60000));
        WriteText(ours, ManyRows("Оконная", 60000));
        QProcess calc;
        calc.start(STRIVOLA_CALC, {"journal", "--db", path, "import", theirs});
        QVERIFY(calc.waitForStarted());
        // Gives the other program a moment to get started, so that the two imports are likely to
        // overlap. The checks below hold whichever comes first.
        QTest::qWait(100);
        QVERIFY(w->importFile(ours));
        settle();
        const bool windowDone = dialogs->errors.empty();
        // waitForFinished returns false for a process that has already ended, so that case is
        // asked about first. The exit code means something only afterwards.
        QVERIFY(calc.state() == QProcess::NotRunning || calc.waitForFinished(60000));
        const bool calcDone = calc.exitCode() == 0;
        if (!calcDone)
            QVERIFY(QString::fromUtf8(calc.readAllStandardError()).contains("занят"));
        if (!windowDone) {
            QCOMPARE(dialogs->errors.size(), 1u);
            QVERIFY(dialogs->errors[0].second.contains("занят"));
        }
        // Each may find the journal busy, but not both.
        QVERIFY(windowDone || calcDone);
        Journal after = Journal::Open(path.toStdString());
        // An athlete who is not there counts as 0 results, which is what a refused import must
        // leave.
        const auto count = [&after](const char* name) {
            const auto a = after.AthletesNamed(name);
            return a.empty() ? 0 : int(after.Results(a[0].id).size());
        };
        // All 60000 or none: a number in between would be an import stored in part.
        QCOMPARE(count("Командная"), calcDone ? 60000 : 0);
        QCOMPARE(count("Оконная"), windowDone ? 60000 : 0);
        QCOMPARE(athleteNames().contains("Оконная"), windowDone);
    }
};

STRIVOLA_WINDOW_TEST_MAIN(JournalWindowTest)

#include "journal_window_test.moc"

// "Новый журнал…" in the journal window: a file is made a journal only when
// nothing of worth is in it; a journal there is opened as it is, and a file
// that is no journal is refused with why and left alone. The button is
// pressed with the mouse, through the X server when there is one.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/journal/athlete_model.h"
#include "app/journal/journal_window.h"
#include "app/journal/support_journal_files.h"
#include "support/dialogs.h"
#include "support/input.h"
#include "support/qtest_main.h"
#include "support/window.h"

using strivola::app::JournalWindow;
using strivola::journal::Journal;
using strivola::model::Sex;
using strivola::testing::ScriptedDialogs;
using strivola::testing::ScriptedJournalFiles;
using strivola::testing::UserInput;

namespace {

// An empty result means either an empty file or one that could not be opened. Compared with bytes
// known not to be empty, a vanished file therefore fails too.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Anything already in the file is replaced, and empty bytes leave an empty file behind. The file
// is closed on return, so the window reads finished contents.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

}  // namespace

// Presses "Новый журнал…" with different things lying at the chosen path. Each test calls open()
// for a window on a journal holding Иванов, prepares the path, sets it as the save dialog's answer
// and calls pressNew(). It then checks the path and athletes shown, the errors, and what is on the
// disk.
class JournalNewTest : public QObject {
    Q_OBJECT

    UserInput input;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ScriptedJournalFiles> files;
    std::unique_ptr<JournalWindow> w;
    QString shown;  // the journal the window opens with
    // The paths the window asked to have remembered, in order, gathered by the link set in open().
    std::vector<std::string> remembered;

    void open()
    {
        {
            // The block ends this Journal before the window opens the same file, so the athlete is
            // there from the start.
            Journal j = Journal::Open(shown.toStdString());
            j.AddAthlete({0, "Иванов", Sex::Men, 1990, "Спринт", ""});
        }
        strivola::app::JournalWindowLinks links;
        links.dialogs = dialogs.get();
        links.files = files.get();
        links.location = shown.toStdString();
        // The lambda writes into the fixture, which outlives the window.
        links.remember = [this](const std::string& p) { remembered.push_back(p); };
        w = std::make_unique<JournalWindow>(links);
        QVERIFY(strivola::testing::ShowActive(w.get()));
    }

    QStringList athleteNames() const
    {
        QStringList names;
        for (int r = 0; r < w->athletes()->rowCount(); ++r)
            names << w->athletes()->index(r, 0).data().toString();
        return names;
    }

    void pressNew()
    {
        QVERIFY(w->NewButton->isVisible() && w->NewButton->isEnabled());
        input.click(w->NewButton, w->NewButton->rect().center());
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        // Only a path so far; the file appears when open() adds the athlete.
        shown = dir->filePath("shown.sqlite");
        dialogs = std::make_unique<ScriptedDialogs>();
        files = std::make_unique<ScriptedJournalFiles>();
        // The same fixture object serves all the tests, so paths left from the last one would
        // spoil the comparison.
        remembered.clear();
    }
    void cleanup() { w.reset(); }

    void makesANewJournalAndShowsIt_data()
    {
        QTest::addColumn<bool>("emptyFileThere");
        QTest::newRow("no file") << false;
        QTest::newRow("an empty file") << true;
    }
    void makesANewJournalAndShowsIt()
    {
        QFETCH(bool, emptyFileThere);
        open();
        const QString made = dir->filePath("club.sqlite");
        if (emptyFileThere)
            WriteBytes(made, {});
        dialogs->saveAnswer = made;
        pressNew();
        QCOMPARE(dialogs->errors.size(), 0u);
        QCOMPARE(dialogs->saves.size(), 1u);
        QCOMPARE(dialogs->saves[0].caption, QString("Новый журнал"));
        QCOMPARE(dialogs->saves[0].kinds.at(0).suffix, QString("sqlite"));
        QCOMPARE(w->PathLabel->text(), made);
        QVERIFY(athleteNames().isEmpty());
        // Comparing the whole list also shows that the path was remembered once and that the first
        // journal's was not.
        QCOMPARE(remembered, std::vector<std::string>{made.toStdString()});
        // Made on the disk by the button, not by a first change: another
        // program finds a journal there at once.
        QVERIFY(QFileInfo(made).size() > 0);
        {
            strivola::journal::OpenOptions look;
            // Opened for reading only, so that the look cannot itself make the journal it is
            // looking for.
            look.readOnly = true;
            Journal other = Journal::Open(made.toStdString(), look);
            QVERIFY(other.SchemaVersion() > 0);
            QVERIFY(other.Athletes({}).empty());
        }
        QVERIFY(!w->journal()->ReadOnly());
        // Added straight to the journal, past the window's models, hence the reload before the
        // names are read. It also shows that the new journal can be written to at once.
        w->journal()->AddAthlete({0, "Петрова", Sex::Women, {}, "", ""});
        w->reloadAthletes();
        QCOMPARE(athleteNames(), QStringList{"Петрова"});
        // The journal shown before keeps its one athlete: Петрова went into the new file alone.
        QCOMPARE(Journal::Open(shown.toStdString()).Athletes({}).size(), 1u);
    }

    void aJournalThereIsOpenedNeverOverwritten()
    {
        open();
        const QString there = dir->filePath("there.sqlite");
        {
            Journal j = Journal::Open(there.toStdString());
            j.AddAthlete({0, "Сидорова", Sex::Women, {}, "", ""});
        }
        // Taken after the block has ended the Journal that wrote the file, and compared byte for
        // byte at the end, so even a rewrite with the same athletes would show.
        const QByteArray before = ReadBytes(there);
        dialogs->saveAnswer = there;
        pressNew();
        QCOMPARE(dialogs->errors.size(), 0u);
        QCOMPARE(w->PathLabel->text(), there);
        QCOMPARE(athleteNames(), QStringList{"Сидорова"});
        QVERIFY2(w->StatusLabel->text().contains("уже был журнал"),
                 qPrintable(w->StatusLabel->text()));
        QCOMPARE(ReadBytes(there), before);
    }

    void aFileThatIsNoJournalIsRefusedWithWhy_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("text") << QByteArray("athlete,sex\nnot a database\n")
                              << "это не файл журнала (не база SQLite)";
        // The first 16 bytes are those of a genuine SQLite file: 15 characters and a zero byte,
        // appended as a char because a string literal would end at it. With 4080 more bytes the
        // file is 4096 long, but what follows the opening is no database.
        QByteArray damaged("SQLite format 3");
        damaged.append('\0');
        damaged.append(QByteArray(4080, '\x7f'));
        // The empty reason means that the wording is not fixed for this case; the test then asks
        // only that some reason follows the path.
        QTest::newRow("a damaged database") << damaged << "";
        QTest::newRow("another program's database")
            << QByteArray() << "в файле не журнал, а другая база SQLite";
    }
    void aFileThatIsNoJournalIsRefusedWithWhy()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        open();
        const QString other = dir->filePath("other.sqlite");
        if (bytes.isEmpty()) {
            {
                // The connection object and its queries must be gone before removeDatabase() is
                // called, or Qt warns that the connection is still in use. The inner block sees to
                // that.
                auto db = QSqlDatabase::addDatabase("QSQLITE", "other");
                db.setDatabaseName(other);
                QVERIFY(db.open());
                QVERIFY(QSqlQuery(db).exec("CREATE TABLE notes (t TEXT)"));
                QVERIFY(QSqlQuery(db).exec("INSERT INTO notes VALUES ('keep')"));
            }
            QSqlDatabase::removeDatabase("other");
            // The row's empty bytes only marked this case; from here on they hold the real
            // contents, for the comparison after the refusal.
            bytes = ReadBytes(other);
        } else {
            WriteBytes(other, bytes);
        }
        dialogs->saveAnswer = other;
        pressNew();
        QCOMPARE(dialogs->errors.size(), 1u);
        QCOMPARE(dialogs->errors[0].first, QString("Новый журнал"));
        const QString head = "Журнал " + other + ": ";
        QVERIFY2(dialogs->errors[0].second.startsWith(head), qPrintable(dialogs->errors[0].second));
        // The message must go on after the path, so a refusal that gives no reason fails.
        QVERIFY(dialogs->errors[0].second.size() > head.size());
        if (!reason.isEmpty())
            QCOMPARE(dialogs->errors[0].second, head + reason);
        QCOMPARE(ReadBytes(other), bytes);
        // The journal shown stays, and nothing is remembered.
        QCOMPARE(w->PathLabel->text(), shown);
        QCOMPARE(athleteNames(), QStringList{"Иванов"});
        QVERIFY(remembered.empty());
    }

    void aFolderThatIsNotThereOrCancelMakesNothing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("refused");
        QTest::newRow("cancel") << QString() << false;
        QTest::newRow("no such folder") << QString("nowhere/club.sqlite") << true;
    }
    void aFolderThatIsNotThereOrCancelMakesNothing()
    {
        QFETCH(QString, answer);
        QFETCH(bool, refused);
        open();
        // An empty answer stands for a cancelled dialog and is passed on as it is; joined to the
        // folder it would become a path.
        dialogs->saveAnswer = answer.isEmpty() ? answer : dir->filePath(answer);
        pressNew();
        QCOMPARE(dialogs->errors.size(), refused ? 1u : 0u);
        QCOMPARE(w->PathLabel->text(), shown);
        QStringList made = QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // By prefix, since SQLite may keep side files next to the journal under its name with an
        // ending added. Whatever else is left was made by the button, and as folders are listed
        // too, a "nowhere" created on the way would be caught.
        made.removeIf([](const QString& name) { return name.startsWith("shown.sqlite"); });
        QCOMPARE(made, QStringList{});
    }
};

STRIVOLA_TEST_MAIN(JournalNewTest)
#include "journal_new_test.moc"

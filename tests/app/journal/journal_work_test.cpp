// The journal window's long work off its thread: an import read from a pipe
// that the test feeds, so that the work waits as long as the test wants
// while the window answers the mouse and the keys; its cancel storing
// nothing, its result arriving; a ranking cancelled while the journal is
// held, leaving the one shown; and the keys that go to the end of a long
// athlete list.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "app/journal/athlete_model.h"
#include "app/journal/journal_window.h"
#include "app/journal/journal_window_harness.h"
#include "app/journal/rank_model.h"
#include "app/journal/result_model.h"
#include "app/journal/support_journal_files.h"
#include "support/dialogs.h"
#include "support/input.h"
#include "support/qtest_main.h"
#include "support/window.h"

using strivola::app::JournalWindow;
using strivola::app::ResultModel;
using strivola::journal::Journal;
using strivola::model::Sex;
using strivola::testing::ScriptedDialogs;
using strivola::testing::ScriptedJournalFiles;
using strivola::testing::UserInput;

namespace {

const QByteArray kHead = "athlete,sex,date,event,result,group\r\n";

// Rows of one athlete's 100 m, a day apart.
QByteArray Rows(const QString& name, int from, int n)
{
    QByteArray csv;
    for (int i = from; i < from + n; ++i)
        csv += QStringLiteral("%1,men,%2,m1,\"%3\",Г\r\n")
                   .arg(name)
                   .arg(QDate(2000, 1, 1).addDays(i).toString(Qt::ISODate))
                   .arg(QString::number(11.0 + (i % 400) * 0.01, 'f', 2).replace('.', ','))
                   .toUtf8();
    return csv;
}

// The writing end of a pipe the window imports from: the import reads what
// was written and waits for more until the end is closed.
struct Pipe {
    QString path;
    int fd = -1;
    explicit Pipe(const QString& at) : path(at)
    {
        if (mkfifo(at.toLocal8Bit().constData(), 0600) == 0)
            fd = ::open(at.toLocal8Bit().constData(), O_RDWR);  // opens without a reader
    }
    ~Pipe() { close(); }
    bool write(const QByteArray& bytes)
    {
        return ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    }
    void close()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
};

int ResultsOf(const QString& path, const char* name)
{
    strivola::journal::OpenOptions readOnly;
    readOnly.readOnly = true;
    const Journal j = Journal::Open(path.toStdString(), readOnly);
    const auto a = j.AthletesNamed(name);
    return a.empty() ? 0 : static_cast<int>(j.Results(a[0].id).size());
}

}  // namespace

class JournalWorkTest : public QObject, strivola::testing::JournalWindowHarness {
    Q_OBJECT

    // Athletes named "Спортсмен 0001"… (a result each), and Иванов.
    void seed(int athletes)
    {
        QByteArray csv = kHead;
        for (int i = 1; i <= athletes; ++i)
            csv += Rows(QStringLiteral("Спортсмен %1").arg(i, 4, 10, QLatin1Char('0')), i, 1);
        csv += Rows("Иванов", 0, 3);
        Journal j = Journal::Open(path.toStdString());
        qsizetype at = 0;
        const auto report = j.Import([&](char* buffer, std::size_t size) -> std::ptrdiff_t {
            const qsizetype n = std::min<qsizetype>(static_cast<qsizetype>(size), csv.size() - at);
            std::memcpy(buffer, csv.constData() + at, static_cast<std::size_t>(n));
            at += n;
            return n;
        });
        QVERIFY(report.imported);
    }

    // Starts importing from a pipe that holds the head and a few rows.
    void startImport(Pipe& pipe)
    {
        QVERIFY(pipe.fd >= 0);
        QVERIFY(pipe.write(kHead + Rows("Трубная", 0, 10)));
        files->answers = {pipe.path};
        press(w->ImportButton);
        QTRY_VERIFY(w->working());
        QVERIFY(w->WorkBar->isVisible());
        QVERIFY(w->CancelButton->isEnabled());
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        path = dir->filePath("journal.sqlite");
        dialogs = std::make_unique<ScriptedDialogs>();
        files = std::make_unique<ScriptedJournalFiles>();
    }
    void cleanup()
    {
        w.reset();
        files.reset();
        dialogs.reset();
        dir.reset();
    }

    // While an import waits for its rows the window takes the mouse and the
    // keys: the name filter is typed into and the list follows, and nothing
    // that would write to the journal (and wait for the import) is offered.
    // Once the rows come the import's result arrives.
    void theWindowAnswersWhileAnImportWorks()
    {
        seed(3);
        open();
        Pipe pipe(dir->filePath("rows.csv"));
        startImport(pipe);
        for (QWidget* writer :
             {static_cast<QWidget*>(w->AddButton), static_cast<QWidget*>(w->DeleteButton),
              static_cast<QWidget*>(w->ImportButton)})
            QVERIFY(!writer->isEnabled());
        QVERIFY2(w->StatusLabel->text().isEmpty(), qPrintable(w->StatusLabel->text()));
        QVERIFY(w->WorkLabel->text().startsWith("Импорт"));
        input.click(w->NameFilter, w->NameFilter->rect().center());
        input.type("0002");
        QTRY_COMPARE(w->athletes()->rowCount(), 1);
        QCOMPARE(w->athletes()->athlete(0).name, std::string("Спортсмен 0002"));
        input.click(w->AthleteList->viewport(),
                    w->AthleteList->visualRect(w->athletes()->index(0, 0)).center());
        QTRY_COMPARE(w->results()->resultCount(), 1);
        QVERIFY(
            !(w->results()->flags(w->results()->index(0, ResultModel::Mark)) & Qt::ItemIsEditable));
        QVERIFY(w->working());

        QVERIFY(pipe.write(Rows("Трубная", 10, 5)));
        pipe.close();
        QTRY_VERIFY_WITH_TIMEOUT(!w->working(), 30000);
        QVERIFY2(w->StatusLabel->text().contains("Импортировано результатов: 15"),
                 qPrintable(w->StatusLabel->text()));
        QVERIFY(!w->WorkBar->isVisible());
        QVERIFY(w->AddButton->isEnabled() && w->ImportButton->isEnabled());
        QVERIFY(w->results()->flags(w->results()->index(0, ResultModel::Mark)) &
                Qt::ItemIsEditable);
        QCOMPARE(ResultsOf(path, "Трубная"), 15);
        QCOMPARE(dialogs->errors.size(), 0u);
    }

    // "Отмена" ends the import for the window at once, and the journal
    // never gets its rows, however they come afterwards.
    void aCancelledImportStoresNothing()
    {
        seed(3);
        open();
        Pipe pipe(dir->filePath("rows.csv"));
        startImport(pipe);
        press(w->CancelButton);
        QTRY_VERIFY(!w->working());
        QVERIFY(!w->WorkBar->isVisible());
        QVERIFY2(w->StatusLabel->text().contains("отменён"), qPrintable(w->StatusLabel->text()));
        QVERIFY(w->AddButton->isEnabled() && w->ImportButton->isEnabled());
        QVERIFY(pipe.write(Rows("Трубная", 10, 5)));
        pipe.close();
        w.reset();  // waits for the work's thread to end
        QCOMPARE(ResultsOf(path, "Трубная"), 0);
        QCOMPARE(dialogs->errors.size(), 0u);
    }

    // A ranking cancelled before it ends leaves the ranking shown, also
    // once its thread is done with it; the next one shows. The cancel comes
    // in the same turn of the window's loop as the start, so the cancelled
    // ranking cannot have arrived first however fast it is.
    void aCancelledRankingLeavesTheOneShown()
    {
        seed(3);
        open();
        w->Tabs->setCurrentIndex(3);
        w->RankSex->setCurrentIndex(2);  // women: none
        press(w->RankButton);
        QTRY_VERIFY(!w->working());
        QCOMPARE(w->ranking()->rowCount(), 0);

        w->RankSex->setCurrentIndex(0);
        w->RankButton->click();
        QVERIFY(w->working());
        QVERIFY(w->WorkBar->isVisibleTo(w.get()));
        w->CancelButton->click();
        QVERIFY(!w->working());
        QVERIFY(!w->WorkBar->isVisibleTo(w.get()));
        QTest::qWait(500);
        QCOMPARE(w->ranking()->rowCount(), 0);

        press(w->RankButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w->working(), 30000);
        QCOMPARE(w->ranking()->rowCount(), 4);
        QCOMPARE(dialogs->errors.size(), 0u);
    }

    // Ctrl+End goes to the last athlete of the list, however many pages of
    // it were not read yet, with the mouse's click first and the keys after.
    void ctrlEndGoesToTheLastAthlete_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("listed");
        QTest::addColumn<QString>("last");
        QTest::newRow("everyone") << "" << 301 << "Спортсмен 0300";
        QTest::newRow("by a part of the name") << "спортсмен 02" << 100 << "Спортсмен 0299";
    }
    void ctrlEndGoesToTheLastAthlete()
    {
        QFETCH(QString, name);
        QFETCH(int, listed);
        QFETCH(QString, last);
        seed(300);
        open();
        w->NameFilter->setText(name);
        QVERIFY(w->athletes()->rowCount() < listed || listed <= strivola::app::AthleteModel::kPage);
        input.click(w->AthleteList->viewport(),
                    w->AthleteList->visualRect(w->athletes()->index(0, 0)).center());
        QTRY_COMPARE(w->AthleteList->currentIndex().row(), 0);
        input.key("ctrl+End");
        QTRY_COMPARE(w->AthleteList->currentIndex().row(), listed - 1);
        QCOMPARE(w->athletes()->rowCount(), listed);
        QCOMPARE(QString::fromStdString(w->currentAthlete()->name), last);
        input.key("ctrl+Home");
        QTRY_COMPARE(w->AthleteList->currentIndex().row(), 0);
    }
};

STRIVOLA_WINDOW_TEST_MAIN(JournalWorkTest)

#include "journal_work_test.moc"

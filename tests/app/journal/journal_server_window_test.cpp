// The journal window on a PostgreSQL server, shared with other coaches: the
// server chosen and remembered without its password, the password asked
// once per run, a role that may only read, a result or a name changed by
// another coach first, their changes seen on activation, and the server
// stopped while the window is open. On the test run's throwaway server
// (scripts/pg-test-server); without one the tests skip, saying why.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

#include "app/journal/athlete_dialog.h"
#include "app/journal/athlete_model.h"
#include "app/journal/journal_window.h"
#include "app/journal/result_model.h"
#include "app/journal/result_sort_model.h"
#include "app/journal/results_view.h"
#include "app/journal/server_dialog.h"
#include "app/main/settings_store.h"
#include "journal/server.h"
#include "support/dialogs.h"
#include "support/qtest_main.h"

using strivola::app::JournalWindow;
using strivola::app::ResultModel;
using strivola::app::ServerDialog;
using strivola::journal::Athlete;
using strivola::journal::Journal;
using strivola::journal::ServerAddress;
using strivola::model::Sex;
using strivola::sheet::Grid;
using strivola::testing::ScriptedDialogs;

namespace {

// The shared test server's superuser location, or empty.
std::string TestServer()
{
    if (const QByteArray uri = qgetenv("STRIVOLA_TEST_PG"); !uri.isEmpty())
        return uri.toStdString();
    QFile f(qEnvironmentVariable("STRIVOLA_TEST_PG_DIR") + "/uri");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readLine().trimmed().toStdString();
}

std::string WithDatabase(const std::string& server, const std::string& database,
                         const std::string& user = {})
{
    ServerAddress a = strivola::journal::ParseServerLocation(server);
    a.database = database;
    if (!user.empty())
        a.user = user;
    return strivola::journal::ServerLocation(a);
}

// A superuser's statement of the test's own on the server at `location`.
bool Sql(const std::string& location, const QString& sql)
{
    const ServerAddress a = strivola::journal::ParseServerLocation(location);
    static int counter = 0;
    const QString name = QStringLiteral("window-test-admin-%1").arg(++counter);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(QString::fromStdString(a.host));
        db.setDatabaseName(QString::fromStdString(a.database));
        db.setUserName(QString::fromStdString(a.user));
        if (!db.open()) {
            qWarning("%s", qPrintable(db.lastError().text()));
        } else {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok)
                qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// A cluster of the test's own, which it may stop and start again while
// the shared one serves the other tests.
class OwnServer {
public:
    OwnServer() : dir_(tmp_.filePath("pg"))
    {
        QProcess p;
        p.start(STRIVOLA_PG_TEST_SERVER, {"start", dir_});
        p.waitForFinished(120000);
        uri_ = p.readAllStandardOutput().trimmed().toStdString();
        ok_ = p.exitCode() == 0 && !uri_.empty();
    }
    ~OwnServer() { script("stop"); }
    bool ok() const { return ok_; }
    const std::string& location() const { return uri_; }
    bool halt() { return script("halt"); }
    bool resume() { return script("resume"); }

private:
    bool script(const char* what)
    {
        QProcess p;
        p.start(STRIVOLA_PG_TEST_SERVER, {what, dir_});
        p.waitForFinished(120000);
        return p.exitCode() == 0;
    }
    QTemporaryDir tmp_;
    QString dir_;
    std::string uri_;
    bool ok_ = false;
};

const strivola::sheet::JournalEvent k100m{Grid::Men, 1, 0};

}  // namespace

class JournalServerWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<JournalWindow> w;
    std::string server;    // the superuser's, on the postgres database
    std::string database;  // this test's own
    std::string location;  // the superuser's, on it
    std::vector<std::string> remembered;
    QStringList roles;

    void open(const std::string& at)
    {
        strivola::app::JournalWindowLinks links;
        links.dialogs = dialogs.get();
        links.location = at;
        links.showInMain = [](const strivola::app::JournalShown&) {};
        links.remember = [this](const std::string& l) { remembered.push_back(l); };
        w = std::make_unique<JournalWindow>(links);
    }
    QStringList athleteNames() const
    {
        QStringList out;
        for (int r = 0; r < w->athletes()->rowCount(); ++r)
            out << w->athletes()->index(r, strivola::app::AthleteModel::Name).data().toString();
        return out;
    }
    QString role(const QString& name)
    {
        const QString role = QStringLiteral("%1_%2").arg(name).arg(getpid());
        Sql(server, "CREATE ROLE " + role + " LOGIN");
        roles << role;
        return role;
    }
    // A journal made by the superuser, with one athlete and one result.
    Athlete seed(Journal& j)
    {
        const Athlete a = j.AddAthlete({0, "Иванов", Sex::Men, {}, "", "", 0});
        [&] { QVERIFY(j.AddResult(a.id, {{2024, 5, 1}, k100m, "10,50", "", 0}).result); }();
        return a;
    }

private slots:
    void initTestCase()
    {
        server = TestServer();
        if (server.empty()) {
            if (qEnvironmentVariableIsSet("STRIVOLA_REQUIRE_PG"))
                QFAIL("no PostgreSQL test server");
            QSKIP(
                "no PostgreSQL test server: scripts/pg-test-server skipped it (the server "
                "binaries of postgresql-15 are not installed)");
        }
        server = WithDatabase(server, "postgres");
    }
    void init()
    {
        dialogs = std::make_unique<ScriptedDialogs>();
        remembered.clear();
        static int counter = 0;
        database = QStringLiteral("w%1_%2").arg(getpid()).arg(++counter).toStdString();
        QVERIFY(Sql(server, QString::fromStdString("CREATE DATABASE " + database)));
        location = WithDatabase(server, database);
    }
    void cleanup()
    {
        w.reset();
        Sql(server,
            QString::fromStdString("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)"));
        for (const QString& r : roles)
            Sql(server, "DROP ROLE IF EXISTS " + r);
        roles.clear();
    }

    // The server chosen in the dialog, with a role that must give its
    // password: asked (again after a wrong one), then kept for the run and
    // never remembered; a new run asks once more.
    void theServerIsRememberedWithoutItsPasswordWhichIsAskedOncePerRun()
    {
        // The test server checks the password of this role even on its socket.
        const ServerAddress shared = strivola::journal::ParseServerLocation(server);
        const std::string user = "strivola_pw";
        const QString password = "strivola-pw";
        QVERIFY(Sql(location, "GRANT ALL ON SCHEMA public TO strivola_pw"));
        QVERIFY(Sql(server, QStringLiteral("GRANT ALL ON DATABASE %1 TO strivola_pw")
                                .arg(QString::fromStdString(database))));
        qunsetenv("PGPASSWORD");

        QTemporaryDir dir;
        open(dir.filePath("j.sqlite").toStdString());  // a file first; the server makes its own
        dialogs->passwords = {"не тот", password};
        dialogs->onModal = [&](QWidget* dialog) {
            auto* d = qobject_cast<ServerDialog*>(dialog);
            if (!d)
                return 0;
            d->HostEdit->setText(QString::fromStdString(shared.host));
            d->PortEdit->clear();
            d->DatabaseEdit->setText(QString::fromStdString(database));
            d->UserEdit->setText(QString::fromStdString(user));
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(w->ServerButton, Qt::LeftButton);
        QVERIFY2(dialogs->errors.empty(),
                 qPrintable(dialogs->errors.empty() ? QString() : dialogs->errors[0].second));
        QCOMPARE(dialogs->passwordsAsked.size(), 2u);  // the wrong one, then the right one
        const std::string chosen = WithDatabase(server, database, user);
        QCOMPARE(QString::fromStdString(w->journal()->Location()), QString::fromStdString(chosen));
        QCOMPARE(remembered.size(), 1u);
        QCOMPARE(QString::fromStdString(remembered[0]), QString::fromStdString(chosen));
        QVERIFY(!QString::fromStdString(remembered[0]).contains(password));

        // The settings keep it as it was given, and the file holds no password.
        {
            strivola::app::SettingsStore store(dir.filePath("s.ini"));
            store.setJournalLocation(remembered[0]);
        }
        strivola::app::SettingsStore again(dir.filePath("s.ini"));
        QCOMPARE(QString::fromStdString(again.journalLocation()), QString::fromStdString(chosen));
        QFile ini(dir.filePath("s.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(!ini.readAll().contains(password.toUtf8()));

        // Chosen again in the same run: the fields are those shown, and the
        // password is not asked.
        dialogs->onModal = [&](QWidget* dialog) {
            auto* d = qobject_cast<ServerDialog*>(dialog);
            if (!d || d->DatabaseEdit->text() != QString::fromStdString(database) ||
                d->UserEdit->text() != QString::fromStdString(user))
                return 0;
            return int(QDialog::Accepted);
        };
        w->journal()->AddAthlete({0, "Петров", Sex::Men, {}, "", "", 0});
        QTest::mouseClick(w->ServerButton, Qt::LeftButton);
        QCOMPARE(dialogs->passwordsAsked.size(), 2u);
        QCOMPARE(remembered.size(), 2u);
        QCOMPARE(athleteNames(), QStringList{"Петров"});

        // The next run, from the settings: asked once; cancelled, nothing opens.
        w.reset();
        dialogs = std::make_unique<ScriptedDialogs>();
        open(again.journalLocation());
        QCOMPARE(dialogs->passwordsAsked.size(), 1u);
        QVERIFY(dialogs->passwordsAsked[0].second.contains(QString::fromStdString(database)));
        QVERIFY(!w->journal());
        QCOMPARE(dialogs->errors.size(), 1u);
        QVERIFY(!dialogs->errors[0].second.contains(password));
        dialogs->passwords = {password};
        QVERIFY(w->openJournal(again.journalLocation()));
        QCOMPARE(athleteNames(), QStringList{"Петров"});

        // PGPASSWORD serves without a question.
        w.reset();
        dialogs = std::make_unique<ScriptedDialogs>();
        qputenv("PGPASSWORD", password.toUtf8());
        open(again.journalLocation());
        qunsetenv("PGPASSWORD");
        QVERIFY(dialogs->passwordsAsked.empty());
        QVERIFY(w->journal());
    }

    // A role that may only read: the journal is shown read-only with the
    // reason, and nothing offers a change.
    void aRoleThatMayOnlyReadGetsAReadOnlyJournal()
    {
        {
            Journal j = Journal::Open(location);
            seed(j);
        }
        const QString reader = role("reader");
        const QString db = QString::fromStdString(database);
        QVERIFY(Sql(location, "GRANT CONNECT ON DATABASE " + db + " TO " + reader));
        QVERIFY(Sql(location, "GRANT USAGE ON SCHEMA public TO " + reader));
        QVERIFY(Sql(location, "GRANT SELECT ON ALL TABLES IN SCHEMA public TO " + reader));
        open(WithDatabase(server, database, reader.toStdString()));
        QVERIFY(w->journal());
        QVERIFY(w->journal()->ReadOnly());
        QCOMPARE(dialogs->errors.size(), 1u);
        const QString reason = QString::fromStdString(w->journal()->ReadOnlyReason());
        QVERIFY(!reason.isEmpty());
        QVERIFY(dialogs->errors[0].second.endsWith(reason));
        QCOMPARE(w->StatusLabel->text(), "Только для чтения: " + reason);
        QCOMPARE(athleteNames(), QStringList{"Иванов"});
        QVERIFY(w->selectAthlete(w->athletes()->athlete(0).id));
        QCOMPARE(w->results()->resultCount(), 1);
        QVERIFY(!w->AddButton->isEnabled());
        QVERIFY(!w->ImportButton->isEnabled());
        QVERIFY(
            !(w->results()->flags(w->results()->index(0, ResultModel::Mark)) & Qt::ItemIsEditable));
    }

    // A password in the location, its parameter's name spelt in any of the
    // ways libpq reads it, is masked in the window's location label and its
    // tooltip (the test server asks for none, so any password opens it).
    void thePasswordIsMaskedInTheLocationLabelHoweverItIsSpelt_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::newRow("plain") << "password";
        QTest::newRow("encoded letter") << "pass%77ord";
        QTest::newRow("encoded first") << "%70assword";
    }
    void thePasswordIsMaskedInTheLocationLabelHoweverItIsSpelt()
    {
        QFETCH(QString, parameter);
        open(location + "&" + parameter.toStdString() + "=Zq7secret");
        QVERIFY(w->journal());
        QVERIFY(w->PathLabel->text().contains(parameter + "=***"));
        QVERIFY(!w->PathLabel->text().contains("Zq7secret"));
        QVERIFY(!w->PathLabel->toolTip().contains("Zq7secret"));
        QVERIFY(dialogs->errors.empty());
    }

    // Another coach saved the same result, or renamed the same athlete,
    // first: the window's change is refused with the message, and shows
    // theirs; nothing is overwritten.
    void aChangeByAnotherCoachFirstIsRefusedAndTheirsShown()
    {
        open(location);
        Journal other = Journal::Open(location);
        const Athlete a = seed(*w->journal());
        w->reloadAthletes();
        QVERIFY(w->selectAthlete(a.id));
        QCOMPARE(w->results()->resultCount(), 1);
        const strivola::journal::Result seen = other.Results(a.id).at(0);
        QVERIFY(
            other.EditResult(seen.id, {seen.date, seen.event, "10,60", "", seen.version}).result);

        const QModelIndex mark = w->results()->index(0, ResultModel::Mark);
        QVERIFY(!w->results()->setData(mark, "10,70", Qt::EditRole));
        QTRY_COMPARE(dialogs->errors.size(), 1u);
        QCOMPARE(dialogs->errors[0].second, QString(strivola::journal::kConflictMessage));
        QCOMPARE(mark.data().toString(), "10,60");
        QCOMPARE(QString::fromStdString(other.Results(a.id).at(0).text), "10,60");
        // Theirs read, the next change is taken.
        QVERIFY(w->results()->setData(mark, "10,70", Qt::EditRole));
        QCOMPARE(QString::fromStdString(other.Results(a.id).at(0).text), "10,70");

        Athlete theirs = *other.FindAthlete(a.id);
        theirs.name = "Иванов-старший";
        QVERIFY(other.UpdateAthlete(theirs).athlete);
        dialogs->onModal = [](QWidget* d) {
            qobject_cast<strivola::app::AthleteDialog*>(d)->NameEdit->setText("Иванов-младший");
            return int(QDialog::Accepted);
        };
        w->editAthlete();
        QTRY_COMPARE(dialogs->errors.size(), 2u);
        QCOMPARE(dialogs->errors[1].second, QString(strivola::journal::kConflictMessage));
        QCOMPARE(athleteNames(), QStringList{"Иванов-старший"});
        QCOMPARE(QString::fromStdString(other.FindAthlete(a.id)->name), "Иванов-старший");
    }

    // Another coach's new athlete and result appear at the next activation
    // of the window, the chosen athlete and result still chosen; an
    // activation with nothing changed reads nothing again.
    void anotherCoachsChangesAppearOnActivation()
    {
        open(location);
        Journal other = Journal::Open(location);
        const Athlete a = seed(other);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w.get(), &activate);
        QCOMPARE(athleteNames(), QStringList{"Иванов"});
        QVERIFY(w->selectAthlete(a.id));
        w->Results->setCurrentIndex(w->sortedResults()->index(0, ResultModel::Mark));

        other.AddAthlete({0, "Андреев", Sex::Men, {}, "", "", 0});
        QVERIFY(other.AddResult(a.id, {{2024, 6, 1}, k100m, "10,40", "", 0}).result);
        QCOMPARE(w->results()->resultCount(), 1);  // not before the activation
        // A cell being typed in is left alone until the next activation.
        const QModelIndex note = w->sortedResults()->index(0, ResultModel::Note);
        w->Results->edit(note);
        QWidget* editor = w->Results->indexWidget(note);
        QVERIFY(editor && w->Results->editing());
        QCoreApplication::sendEvent(w.get(), &activate);
        QCOMPARE(w->results()->resultCount(), 1);
        QVERIFY(w->Results->editing());
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!w->Results->editing());
        w->Results->setCurrentIndex(w->sortedResults()->index(0, ResultModel::Mark));
        QCoreApplication::sendEvent(w.get(), &activate);
        QCOMPARE(athleteNames(), (QStringList{"Андреев", "Иванов"}));
        QCOMPARE(w->currentAthlete()->id, a.id);
        QCOMPARE(w->results()->resultCount(), 2);
        const QModelIndex current = w->sortedResults()->mapToSource(w->Results->currentIndex());
        QCOMPARE(w->results()->result(current.row()).date,
                 (strivola::sheet::JournalDate{2024, 5, 1}));
        QCOMPARE(current.column(), int(ResultModel::Mark));
        QVERIFY(dialogs->errors.empty());
    }

    // The server stopped with the window open: each action says so, nothing
    // breaks; started again, the next action reconnects and saves.
    void theServerStoppedGivesAMessageAndTheNextActionReconnects()
    {
        OwnServer own;
        QVERIFY(own.ok());
        open(own.location());
        const Athlete a = seed(*w->journal());
        w->reloadAthletes();
        QVERIFY(w->selectAthlete(a.id));
        QVERIFY(own.halt());

        const auto draft = [&] {
            return w->results()->index(w->results()->resultCount(), ResultModel::Mark);
        };
        QVERIFY(!w->results()->setData(draft(), "10,40", Qt::EditRole));
        QCOMPARE(dialogs->errors.size(), 1u);
        QVERIFY2(dialogs->errors[0].second.contains("сервер"),
                 qPrintable(dialogs->errors[0].second));
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w.get(), &activate);  // no box here, the status says it
        QCOMPARE(dialogs->errors.size(), 1u);
        QVERIFY(!w->StatusLabel->text().isEmpty());
        w->showRanking();
        QTRY_COMPARE_WITH_TIMEOUT(dialogs->errors.size(), 2u, 30000);
        QCOMPARE(w->results()->resultCount(), 1);

        QVERIFY(own.resume());
        QVERIFY(w->results()->setData(draft(), "10,40", Qt::EditRole));
        QCOMPARE(dialogs->errors.size(), 2u);
        QCOMPARE(w->results()->resultCount(), 2);
        QCoreApplication::sendEvent(w.get(), &activate);
        QVERIFY(w->StatusLabel->text().isEmpty());
        QCOMPARE(Journal::Open(own.location()).Results(a.id).size(), 2u);
    }
};

STRIVOLA_TEST_MAIN(JournalServerWindowTest)
#include "journal_server_window_test.moc"

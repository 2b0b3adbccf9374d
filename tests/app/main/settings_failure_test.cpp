// Settings spoilt by the outside world. One that cannot be written: the
// program says so once, goes on with every value in force, and writes them
// all when the file can be written again. One that holds more distances
// than the window takes: the first ones come back. Every test has a place
// of its own in a temporary directory.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "app/main/main_window.h"
#include "app/main/settings_store.h"
#include "sheet/limits.h"
#include "support/dialogs.h"
#include "support/qtest_main.h"
#include "support/window.h"
#include "widgets/string_grid.h"

using strivola::app::SettingsStore;
using strivola::app::TForm1;
using strivola::testing::ModalWatchdog;
using strivola::testing::ScriptedDialogs;

// Watches a named pipe for anyone who opens it to read, and lets such a
// reader go at once (a writer that comes and leaves gives it the end of
// the file), so that a program that would block on the pipe is caught
// instead of hanging the test.
class PipeSentinel {
public:
    explicit PipeSentinel(const QString& path) : path_(QFile::encodeName(path))
    {
        thread_ = std::thread([this] {
            while (!stop_) {
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ++readers;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~PipeSentinel()
    {
        stop_ = true;
        thread_.join();
    }
    PipeSentinel(const PipeSentinel&) = delete;
    PipeSentinel& operator=(const PipeSentinel&) = delete;

    std::atomic<int> readers = 0;

private:
    QByteArray path_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

class SettingsFailureTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ModalWatchdog> watchdog;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<TForm1> w;

    void start(const QString& file)
    {
        w.reset();
        store = std::make_unique<SettingsStore>(file);
        strivola::app::MainWindowSettings settings{dialogs.get(), ",", 2006};
        settings.store = store.get();
        w = std::make_unique<TForm1>(settings);
        QVERIFY(strivola::testing::ShowActive(w.get()));
        QTRY_VERIFY(w->sheetState().Started());
    }
    void clickButton(QAbstractButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    // The superuser writes into any folder whatever its mode, so for it the
    // folder is made immutable instead, where the file system allows.
    static bool makeReadOnly(const QString& folder, bool readOnly)
    {
        if (geteuid() != 0) {
            const auto mode = QFile::ReadOwner | QFile::ExeOwner;
            return QFile::setPermissions(folder, readOnly ? mode : mode | QFile::WriteOwner);
        }
        if (!QFileInfo(folder).isDir())
            return !readOnly;
        QProcess chattr;
        chattr.start("chattr", {readOnly ? "+i" : "-i", folder});
        return chattr.waitForFinished() && chattr.exitStatus() == QProcess::NormalExit &&
               chattr.exitCode() == 0;
    }
    // The rows the file holds on the disk: another QSettings in this process
    // would read the values a failed write still holds unwritten.
    static QStringList distancesOnDisk(const QString& file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.startsWith("distances="))
                return QString::fromUtf8(line.mid(10)).split(", ");
        }
        return {};
    }
    QStringList distanceTexts() const
    {
        QStringList texts;
        for (int r = 1; r < w->StringGrid3->rowCount(); ++r)
            texts.push_back(w->StringGrid3->cell(0, r));
        return texts;
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        watchdog = std::make_unique<ModalWatchdog>();
        dialogs = std::make_unique<ScriptedDialogs>();
    }
    void cleanup()
    {
        QCOMPARE(watchdog->caught, 0);
        w.reset();
        store.reset();
        watchdog.reset();
        makeReadOnly(dir->filePath("config/strivola"), false);
        makeReadOnly(dir->filePath("config"), false);
        dir.reset();
    }

    void aFileThatCannotBeWrittenIsToldOnceAndLosesNothing_data()
    {
        QTest::addColumn<QString>("place");
        // A regular file where the folder of the settings should be.
        QTest::newRow("folder is a file") << "file";
        // A folder without the right to write, as a read-only home gives.
        QTest::newRow("read-only folder") << "read-only";
    }
    void aFileThatCannotBeWrittenIsToldOnceAndLosesNothing()
    {
        QFETCH(QString, place);
        const QString config = dir->filePath("config");
        if (place == "file") {
            QFile blocker(config);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkdir(config));
            if (!makeReadOnly(config, true))
                QSKIP("no way to make a folder read-only here");
        }
        const QString file = config + "/strivola/strivola.ini";
        start(file);

        dialogs->answers = {"1500"};
        clickButton(w->BitBtnAdd);
        QCOMPARE(dialogs->errors.size(), size_t(1));
        QCOMPARE(dialogs->errors[0].first, QString("Настройки"));
        QVERIFY2(dialogs->errors[0].second.contains(file), qPrintable(dialogs->errors[0].second));
        // The command itself went through.
        QCOMPARE(distanceTexts(), (QStringList{"1000", "1500"}));

        // Later changes are not told again, and none is lost for this run.
        dialogs->answers = {"3000"};
        clickButton(w->BitBtnAdd);
        clickButton(w->RadBtnW);
        QCOMPARE(dialogs->errors.size(), size_t(1));
        QCOMPARE(distanceTexts(), (QStringList{"1000", "1500", "3000"}));
        QCOMPARE(store->distances(","), (QStringList{"1000", "1500", "3000"}));
        QCOMPARE(store->menChecked(), std::optional<bool>(false));
        QVERIFY(!QFile::exists(file));

        // Once the place can be written, the next change writes them all.
        if (place == "file") {
            QVERIFY(QFile::remove(config));
            QVERIFY(QDir().mkpath(config));
        } else {
            QVERIFY(makeReadOnly(config, false));
        }
        clickButton(w->RadBtnM);
        clickButton(w->RadBtnW);
        QCOMPARE(dialogs->errors.size(), size_t(1));
        SettingsStore next(file);
        QCOMPARE(next.distances(","), (QStringList{"1000", "1500", "3000"}));
        QCOMPARE(next.menChecked(), std::optional<bool>(false));
    }

    // A file that holds rows and whose writes fail for a while (its folder
    // made read-only; a full disk fails them alike): the next change merges
    // against what the store still holds unwritten, not against the file
    // without those rows, so no row added meanwhile is taken for one
    // another window removed, and the next write that goes through holds
    // every row the window shows.
    void rowsAddedWhileAWriteFailedReachTheFileLater()
    {
        const QString config = dir->filePath("config");
        QVERIFY(QDir().mkpath(config + "/strivola"));
        const QString file = config + "/strivola/strivola.ini";
        start(file);
        dialogs->answers = {"1500"};
        clickButton(w->BitBtnAdd);
        QCOMPARE(distancesOnDisk(file), (QStringList{"1000", "1500"}));

        if (!makeReadOnly(config + "/strivola", true))
            QSKIP("no way to make a folder read-only here");
        dialogs->answers = {"2000"};
        clickButton(w->BitBtnAdd);
        QCOMPARE(dialogs->errors.size(), size_t(1));
        dialogs->answers = {"3000"};
        clickButton(w->BitBtnAdd);
        QCOMPARE(distanceTexts(), (QStringList{"1000", "1500", "2000", "3000"}));
        QCOMPARE(store->distances(","), distanceTexts());
        QCOMPARE(distancesOnDisk(file), (QStringList{"1000", "1500"}));

        QVERIFY(makeReadOnly(config + "/strivola", false));
        dialogs->answers = {"5000"};
        clickButton(w->BitBtnAdd);
        QCOMPARE(distanceTexts(), (QStringList{"1000", "1500", "2000", "3000", "5000"}));
        QCOMPARE(distancesOnDisk(file), distanceTexts());
        QCOMPARE(dialogs->errors.size(), size_t(1));
    }

    // A pipe where the file should be is never opened: the defaults, and
    // the first change told as not saved, as for a file that cannot be
    // read. It stays a pipe, and once a file can be made there, the next
    // change writes every value of the run.
    void aPipeIsNeverOpened()
    {
        const QString file = dir->filePath("strivola.ini");
        QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
        auto sentinel = std::make_unique<PipeSentinel>(file);
        start(file);
        QCOMPARE(distanceTexts(), QStringList{"1000"});
        QVERIFY(w->RadBtnM->isChecked());
        QCOMPARE(store->forecastTab(), 0);

        dialogs->answers = {"1500"};
        clickButton(w->BitBtnAdd);
        clickButton(w->RadBtnW);
        QCOMPARE(dialogs->errors.size(), size_t(1));
        QCOMPARE(dialogs->errors[0].first, QString("Настройки"));
        QCOMPARE(store->distances(","), (QStringList{"1000", "1500"}));
        QCOMPARE(sentinel->readers.load(), 0);
        sentinel.reset();
        const QFileInfo pipe(file);
        QVERIFY(pipe.exists() && !pipe.isFile());

        QVERIFY(QFile::remove(file));
        clickButton(w->RadBtnM);
        QCOMPARE(dialogs->errors.size(), size_t(1));
        SettingsStore next(file);
        QCOMPARE(next.distances(","), (QStringList{"1000", "1500"}));
        QCOMPARE(next.menChecked(), std::optional<bool>(true));
    }

    // Nor what is not a file at all, nor a link to nothing: the defaults,
    // and nothing is made in the place of them.
    void whatIsNotAFileGivesTheDefaults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("dangling link") << "dangling link";
        QTest::newRow("link to a pipe") << "link to a pipe";
    }
    void whatIsNotAFileGivesTheDefaults()
    {
        QFETCH(QString, kind);
        // No device here: a build that got this wrong would replace it.
        const QString file = dir->filePath("strivola.ini");
        std::unique_ptr<PipeSentinel> sentinel;
        if (kind == "folder") {
            QVERIFY(QDir().mkdir(file));
        } else if (kind == "dangling link") {
            QVERIFY(QFile::link(dir->filePath("nowhere.ini"), file));
        } else {
            const QString pipe = dir->filePath("pipe");
            QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
            QVERIFY(QFile::link(pipe, file));
            sentinel = std::make_unique<PipeSentinel>(pipe);
        }
        start(file);
        QCOMPARE(distanceTexts(), QStringList{"1000"});
        dialogs->answers = {"1500"};
        clickButton(w->BitBtnAdd);
        QCOMPARE(dialogs->errors.size(), size_t(1));
        QCOMPARE(dialogs->errors[0].first, QString("Настройки"));
        if (sentinel) {
            QCOMPARE(sentinel->readers.load(), 0);
        }
        QVERIFY(!QFileInfo(file).isFile());
        QVERIFY(!QFile::exists(dir->filePath("nowhere.ini")));
    }

    // A damaged file read at the start does not make a failed save of a
    // good one, nor hide a failed save.
    void aDamagedFileStillTellsAFailedSave()
    {
        const QString config = dir->filePath("config");
        QVERIFY(QDir().mkdir(config));
        const QString file = config + "/strivola.ini";
        {
            QFile noise(file);
            QVERIFY(noise.open(QIODevice::WriteOnly));
            QByteArray bytes(4096, '\0');
            for (int i = 0; i < bytes.size(); ++i)
                bytes[i] = static_cast<char>((i * 131 + 7) % 256);
            noise.write(bytes);
        }
        if (!makeReadOnly(config, true))
            QSKIP("no way to make a folder read-only here");
        start(file);
        dialogs->answers = {"1500"};
        clickButton(w->BitBtnAdd);
        QCOMPARE(dialogs->errors.size(), size_t(1));
        QCOMPARE(dialogs->errors[0].first, QString("Настройки"));
        QVERIFY(makeReadOnly(config, false));
        clickButton(w->RadBtnW);
        QCOMPARE(dialogs->errors.size(), size_t(1));
        SettingsStore next(file);
        QCOMPARE(next.distances(","), (QStringList{"1000", "1500"}));
        QCOMPARE(next.menChecked(), std::optional<bool>(false));
    }

    // A refused answer changes nothing, so it is one message, not a second
    // about the settings as well.
    void aRefusedAddIsOneMessageWhereSettingsCannotBeWritten()
    {
        const QString config = dir->filePath("config");
        QFile blocker(config);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        start(config + "/strivola/strivola.ini");
        dialogs->answers = {"150"};
        clickButton(w->BitBtnAdd);
        QCOMPARE(dialogs->errors.size(), size_t(1));
        QCOMPARE(dialogs->errors[0].second, QString("Число должно быть от 200 до 100000"));
        QCOMPARE(distanceTexts(), QStringList{"1000"});
        // The first change that is not written is told, once.
        dialogs->answers = {"1500"};
        clickButton(w->BitBtnAdd);
        QCOMPARE(dialogs->errors.size(), size_t(2));
        QCOMPARE(dialogs->errors[1].first, QString("Настройки"));
    }

    // The file is written here as a program of its own might write it: a
    // list of that length through QSettings takes minutes under the
    // sanitizers, and the reading is what is checked.
    void noMoreDistancesComeBackThanTheWindowHolds_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("read");
        const int limit = strivola::sheet::kMaxDistanceRows;
        QTest::newRow("as many as the window holds") << limit << limit;
        QTest::newRow("one more") << limit + 1 << limit;
    }
    void noMoreDistancesComeBackThanTheWindowHolds()
    {
        QFETCH(int, stored);
        QFETCH(int, read);
        const QString file = dir->filePath("strivola.ini");
        QStringList many;
        QByteArray ini = "[sheet]\ndistances=";
        ini.reserve(8 * stored + 32);
        for (int i = 0; i < stored; ++i) {
            many.push_back(QString::number(200 + i % 99800));
            ini += (i ? ", " : "") + many.back().toLatin1();
        }
        ini += '\n';
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(ini), ini.size());
        }
        many.resize(read);
        QCOMPARE(SettingsStore(file).distances(","), many);
    }

    void aStoreWithoutAWindowSaysNothing()
    {
        // The window leaves first; a write after it must not reach it.
        QFile blocker(dir->filePath("config"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        start(dir->filePath("config/strivola.ini"));
        w.reset();
        store->setMenChecked(false);
        QVERIFY(dialogs->errors.empty());
    }
};

STRIVOLA_WINDOW_TEST_MAIN(SettingsFailureTest)

#include "settings_failure_test.moc"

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

#include <memory>
#include <unistd.h>

#include "app/main_window.h"
#include "app/settings.h"
#include "sheet/limits.h"
#include "support/dialogs.h"
#include "support/window.h"
#include "support_table_dialogs.h"
#include "widgets/string_grid.h"

using strivola::app::SettingsStore;
using strivola::app::TForm1;
using strivola::testing::ModalWatchdog;
using strivola::testing::ScriptedDialogs;
using strivola::testing::ScriptedTableDialogs;

class SettingsFailureTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ModalWatchdog> watchdog;
    std::unique_ptr<ScriptedDialogs> dialogs;
    ScriptedTableDialogs tableDialogs;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<TForm1> w;

    void start(const QString& file)
    {
        w.reset();
        store = std::make_unique<SettingsStore>(file);
        strivola::app::MainWindowSettings settings{dialogs.get(), ",", 2006};
        settings.tableDialogs = &tableDialogs;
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

    void noMoreDistancesComeBackThanTheWindowHolds()
    {
        const QString file = dir->filePath("strivola.ini");
        QStringList many;
        for (int i = 0; i <= strivola::sheet::kMaxDistanceRows; ++i)
            many.push_back(QString::number(200 + i % 99800));
        {
            SettingsStore written(file);
            written.setDistances(many);
        }
        many.removeLast();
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

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SettingsFailureTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "settings_failure_test.moc"

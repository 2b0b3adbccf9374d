// Finding and loading a module: the first folder that holds it, and every
// way it can fail reported rather than crashing.
#include "widgets/module.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "support/qtest_main.h"

using strivola::widgets::ModuleEntry;
using strivola::widgets::ModulePlaces;

// Every failing case has to leave two traces: a null entry and a message that names what was
// looked for. The message is an out-parameter, and a successful call must leave it empty.
class ModuleTest : public QObject {
    Q_OBJECT

private slots:
    void findsTheEntryInTheFirstFolderThatHoldsTheModule()
    {
        // The empty folder comes first in the list, so the entry is found only if the search goes
        // on past a folder that lacks the module.
        QTemporaryDir empty;
        QString error;
        void* entry = ModuleEntry({{empty.path(), STRIVOLA_MODULE_BUILD_DIR}}, "strivola_chart",
                                  "StrivolaNewChartView", error);
        QVERIFY2(entry, qPrintable(error));
        QVERIFY(error.isEmpty());
    }

    void failures_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("first");  // what the first folder holds
        QTest::addColumn<QString>("errorHas");
        // With "nothing" neither branch of the test below makes a file, so the first folder stays
        // empty and the search runs through both.
        QTest::newRow("no folder holds it") << "strivola_nothing"
                                            << "Entry"
                                            << "nothing"
                                            << "libstrivola_nothing.so не найден";
        // Here the module itself is found in the build folder, and what fails is the lookup of the
        // entry, so the message has to name the entry and not the file.
        QTest::newRow("an entry the module lacks") << "strivola_chart"
                                                   << "StrivolaNoSuchEntry"
                                                   << "nothing"
                                                   << "StrivolaNoSuchEntry";
        // The first folder's file is taken, even when a good one comes later.
        QTest::newRow("a file that is no library") << "strivola_chart"
                                                   << "StrivolaNewChartView"
                                                   << "junk"
                                                   << "libstrivola_chart.so";
        // A link without its target still counts as the module's file. QFile::exists follows links
        // and answers false for such a one, so a search built on it alone would go on to the
        // second folder.
        QTest::newRow("a broken link") << "strivola_chart"
                                       << "StrivolaNewChartView"
                                       << "broken link"
                                       << "libstrivola_chart.so";
    }
    void failures()
    {
        QFETCH(QString, module);
        QFETCH(QString, entry);
        QFETCH(QString, first);
        QFETCH(QString, errorHas);
        QTemporaryDir junk;
        // The name the loader looks for: "strivola_chart" becomes "libstrivola_chart.so".
        const QString there = junk.filePath("lib" + module + ".so");
        if (first == "junk") {
            QFile file(there);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a library");
        } else if (first == "broken link") {
            QVERIFY(QFile::link(junk.filePath("gone.so"), there));
        }
        QString error;
        // The real build folder stands second in every case. For the junk file and the broken
        // link, a found entry would mean that the search had passed over the first folder's file.
        void* found = ModuleEntry({{junk.path(), STRIVOLA_MODULE_BUILD_DIR}}, module,
                                  entry.toUtf8().constData(), error);
        QVERIFY(!found);
        QVERIFY2(error.contains(errorHas), qPrintable(error));
    }

    // This test stands in the build tree's bin/, as every program does, so
    // the first place is the folder the modules are built in.
    void theStandardPlacesStartInTheBuildTree()
    {
        const QStringList folders = ModulePlaces::Standard().folders;
        QCOMPARE(folders.size(), qsizetype(2));
        // Canonical paths have links and ".." resolved, so two spellings of the same folder
        // compare equal.
        QCOMPARE(QFileInfo(folders.first()).canonicalFilePath(),
                 QFileInfo(STRIVOLA_MODULE_BUILD_DIR).canonicalFilePath());
        QVERIFY(folders.last().endsWith("/strivola"));
        QVERIFY(QFileInfo(folders.last()).isAbsolute());
    }
};

STRIVOLA_TEST_MAIN(ModuleTest)
#include "module_test.moc"

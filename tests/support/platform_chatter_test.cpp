// The chatter filter of every test and benchmark program, as their output shows
// it: a child program makes the offscreen platform say each line of chatter
// for real and says our warnings and the toolkit's other ones beside them,
// with no filter, with the filter a benchmark puts in place and inside a
// QtTest run; only the chatter may go, and only through the filter.
#include <QLoggingCategory>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTest>
#include <QWidget>

#include "support/qtest_main.h"

namespace {

constexpr char kChildBare[] = "--child-bare";
constexpr char kChildPlain[] = "--child-plain";
constexpr char kChildQtTest[] = "--child-qtest";

// Every message as the child writes it: its type, its category and its text.
constexpr char kPattern[] = "%{type} [%{category}] %{message}";
constexpr char kChatterLine[] = "warning [default] %1";

// What must reach the output whatever the filter does.
const QStringList kKept = {
    "warning [default] strivola: a warning of ours",
    // Ours in the chatter's words: in a category of ours, and not a warning.
    "warning [strivola.chatter] This plugin does not support raise()",
    "critical [default] This plugin does not support raise()",
    // The toolkit's own, one without a category and one with.
    "warning [default] QString::arg: Argument missing: ",
    "warning [qt.core.qobject.connect] QObject::connect: No such signal QWidget::nothing()",
};

bool SayEverything()
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.setMinimumSize(120, 80);  // its size hints, to the platform
    window.raise();
    window.grabKeyboard();
    window.releaseKeyboard();

    qWarning("strivola: a warning of ours");
    const QLoggingCategory ours("strivola.chatter");
    qCWarning(ours, "This plugin does not support raise()");
    qCritical("This plugin does not support raise()");
    (void)QString("no marker").arg(1);
    QObject::connect(&window, SIGNAL(nothing()), &window, SLOT(close()));
    return true;
}

// The child's QtTest run: one test that says everything.
class ChildTest : public QObject {
    Q_OBJECT

private slots:
    void says() { QVERIFY(SayEverything()); }
};

int RunChild(const char* mode, char* program)
{
    if (qstrcmp(mode, kChildQtTest) == 0) {
        ChildTest test;
        char* args[] = {program, nullptr};
        return strivola::testing::RunTests(&test, 1, args);
    }
    if (qstrcmp(mode, kChildPlain) == 0)
        strivola::testing::DropPlatformChatter();
    return SayEverything() ? 0 : 1;
}

}  // namespace

class PlatformChatterTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTheChatterGoes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("filtered");
        QTest::newRow("no filter: the platform does say it") << kChildBare << false;
        QTest::newRow("a benchmark's main") << kChildPlain << true;
        QTest::newRow("a QtTest run") << kChildQtTest << true;
    }
    void onlyTheChatterGoes()
    {
        QFETCH(QString, mode);
        QFETCH(bool, filtered);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");  // the platform that chatters
        env.insert("QT_MESSAGE_PATTERN", kPattern);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {mode});
        QVERIFY(child.waitForFinished(60000));
        const QString said = QString::fromLocal8Bit(child.readAll());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(said));
        for (QLatin1StringView chatter : strivola::testing::kPlatformChatter) {
            const QString line = QString(kChatterLine).arg(chatter);
            QVERIFY2(said.contains(line) != filtered,
                     qPrintable(
                         QString("%1 %2 in:\n%3").arg(line, filtered ? "kept" : "not said", said)));
        }
        for (const QString& kept : kKept)
            QVERIFY2(said.contains(kept), qPrintable(kept + " lost from:\n" + said));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    if (argc == 2 && qstrncmp(argv[1], "--child-", 8) == 0)
        return RunChild(argv[1], argv[0]);
    PlatformChatterTest test;
    return strivola::testing::RunTests(&test, argc, argv);
}

#include "platform_chatter_test.moc"

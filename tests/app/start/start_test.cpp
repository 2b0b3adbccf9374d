#include "app/start/start.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

#include "support/qtest_main.h"

using strivola::app::CommandLine;
using strivola::app::InstallToolkitTranslation;
using strivola::app::PrepareWindows;
using strivola::app::ReadCommandLine;

Q_DECLARE_METATYPE(CommandLine::Action)

namespace {

// A menu entry as the user reads it: no mnemonic mark, no shortcut.
QString Shown(const QAction* action)
{
    return action->text().section('\t', 0, 0).remove('&');
}

// A window of the program's own kind, as the table and chart windows are.
class OwnWindow : public QWidget {
    Q_OBJECT

public:
    OwnWindow() : QWidget(nullptr, Qt::Window) {}
};

// One derived from a window of the program's own kind.
class DerivedWindow : public OwnWindow {
    Q_OBJECT
};

QAccessible::Role RoleOf(QWidget& widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&widget);
    return face ? face->role() : QAccessible::NoRole;
}

}  // namespace

// The toolkit's texts and the program's command line.
class StartTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The program's own preparation of its windows; what it names is set again below.
        PrepareWindows(*qApp);
        // The interface is Russian whatever the user's locale, so the test runs in English.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCoreApplication::setApplicationVersion("9.9");
        QVERIFY(InstallToolkitTranslation(*qApp));
    }

    void standardButtonsAreRussian()
    {
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QString("Отмена"));

        // The input box of "Добавить" and "Изменить".
        QInputDialog input;
        input.setLabelText("Дистанция, м");
        input.show();
        auto* buttons = input.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QString("Отмена"));
        QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QString("OK"));
    }

    // A screen reader hears the program's own windows as windows, not as
    // fillers, and every other widget as Qt tells it.
    void windowsAreToldAsWindows()
    {
        QWidget plain(nullptr, Qt::Window);
        OwnWindow own;
        QCOMPARE(RoleOf(plain), QAccessible::Window);
        QCOMPARE(RoleOf(own), QAccessible::Window);

        // A widget inside a window, a tool window, and a class two steps from
        // QWidget keep what Qt gives them; so do Qt's own windows.
        QWidget inside(&own);
        QWidget tool(nullptr, Qt::Tool);
        DerivedWindow derived;
        QDialog dialog;
        QMainWindow main;
        QCOMPARE(RoleOf(inside), QAccessible::Client);
        QCOMPARE(RoleOf(tool), QAccessible::Client);
        QCOMPARE(RoleOf(derived), QAccessible::Client);
        QCOMPARE(RoleOf(dialog), QAccessible::Dialog);
        QCOMPARE(RoleOf(main), QAccessible::Window);
    }

    void lineEditMenuIsRussian()
    {
        QLineEdit edit("10,00");
        edit.selectAll();
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        const QRegularExpression latin("[A-Za-z]");
        QStringList shown;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                shown << Shown(action);
            }
        }
        QVERIFY2(shown.size() >= 6, qPrintable(shown.join(", ")));  // undo ... select all
        for (const QString& entry : shown) {
            QVERIFY2(!entry.contains(latin), qPrintable(entry));
        }
        QVERIFY2(shown.contains("Копировать") && shown.contains("Вставить"),
                 qPrintable(shown.join(", ")));
    }

    void readCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Action>("action");
        QTest::addColumn<QString>("contains");
        using A = CommandLine::Action;
        QTest::newRow("nothing") << QStringList{} << A::OpenWindow << "";
        QTest::newRow("--help") << QStringList{"--help"} << A::Print << "-v, --version";
        QTest::newRow("-h") << QStringList{"-h"} << A::Print << "-h, --help";
        QTest::newRow("help in Russian") << QStringList{"-h"} << A::Print << "Вывод справки";
        QTest::newRow("--version") << QStringList{"--version"} << A::Print << " 9.9\n";
        QTest::newRow("-v") << QStringList{"-v"} << A::Print << " 9.9\n";
        QTest::newRow("help beside a bad option")
            << QStringList{"--bogus", "--help"} << A::Print << "--help";
        QTest::newRow("version beside an argument")
            << QStringList{"extra", "--version"} << A::Print << " 9.9\n";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << A::Refuse << "«--bogus»";
        QTest::newRow("argument") << QStringList{"Eq_Kerlo.hlp"} << A::Refuse << "«Eq_Kerlo.hlp»";
        QTest::newRow("help after --") << QStringList{"--", "--help"} << A::Refuse << "«--help»";
        // A word after one dash is one option, never a row of letters that holds v or h.
        QTest::newRow("-reverse") << QStringList{"-reverse"} << A::Refuse << "«-reverse»";
        QTest::newRow("-platformtheme")
            << QStringList{"-platformtheme"} << A::Refuse << "«-platformtheme»";
        QTest::newRow("-hv") << QStringList{"-hv"} << A::Refuse << "«-hv»";
        QTest::newRow("no --help-all") << QStringList{"--help-all"} << A::Refuse << "«--help-all»";
    }
    void withoutToolkitOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("ours stay")
            << QStringList{"--bogus", "-v", "--", "x"} << QStringList{"--bogus", "-v", "--", "x"};
        QTest::newRow("with values")
            << QStringList{"-platform", "offscreen",        "--style", "Fusion", "-display",
                           ":0",        "-qwindowgeometry", "10x10",   "--bogus"}
            << QStringList{"--bogus"};
        QTest::newRow("flags") << QStringList{"-reverse", "--widgetcount", "-nograb", "extra"}
                               << QStringList{"extra"};
        QTest::newRow("joined") << QStringList{"-style=Fusion", "--stylesheet=a.qss", "-v"}
                                << QStringList{"-v"};
        // A value that is missing is no value: the option stays, to be refused.
        QTest::newRow("no value") << QStringList{"--bogus", "-platformtheme"}
                                  << QStringList{"--bogus", "-platformtheme"};
        QTest::newRow("a value that looks like ours")
            << QStringList{"-title", "--help"} << QStringList{};
        QTest::newRow("not a word of the toolkit's") << QStringList{"-platforms", "x", "-reversed"}
                                                     << QStringList{"-platforms", "x", "-reversed"};
    }
    void withoutToolkitOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, left);
        QCOMPARE(strivola::app::WithoutToolkitOptions(QStringList{"strivola"} + arguments),
                 QStringList{"strivola"} + left);
    }

    void readCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Action, action);
        QFETCH(QString, contains);
        const CommandLine read = ReadCommandLine(QStringList{"strivola"} + arguments);
        QCOMPARE(read.action, action);
        QVERIFY2(read.text.contains(contains), qPrintable(read.text));
        if (action == CommandLine::Action::OpenWindow) {
            QVERIFY(read.text.isEmpty());
        }
    }
};

STRIVOLA_WINDOW_TEST_MAIN(StartTest)

#include "start_test.moc"

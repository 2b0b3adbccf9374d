// The table window under a person's keys and mouse (through the X server
// when there is one): where the keys go after its messages, and Ctrl+C
// from wherever the focus is.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "app/main/main_window.h"
#include "app/table/table_grid.h"
#include "app/table/table_window.h"
#include "support/dialogs.h"
#include "support/input.h"
#include "support/qtest_main.h"
#include "support/window.h"
#include "widgets/string_grid.h"

using strivola::app::TableInputs;
using strivola::app::TForm1;
using strivola::testing::MessageCloser;
using strivola::testing::UserInput;

class TableDesktopTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<strivola::testing::RealMessageDialogs> dialogs;
    std::unique_ptr<TForm1> w;
    UserInput input;

    void click(QWidget* b) { input.click(b, b->rect().center()); }
    void openTable()
    {
        w->MnTable->trigger();
        QVERIFY(w->TableFrm);
        QVERIFY(strivola::testing::Activate(w->TableFrm));
        QTRY_COMPARE(QApplication::activeWindow(), w->TableFrm);
        // A window manager places a new window after it is shown.
        UserInput::settle(strivola::testing::OnRealServer() ? 500 : 0);
    }
    // Clicks into the field and types over what it holds.
    void typeInto(QLineEdit* field, const QString& text)
    {
        click(field);
        input.key("ctrl+a");
        input.type(text);
    }

private slots:
    void init()
    {
        dialogs = std::make_unique<strivola::testing::RealMessageDialogs>();
        w = std::make_unique<TForm1>(strivola::app::MainWindowSettings{dialogs.get(), ","});
        QVERIFY(strivola::testing::ShowActive(w.get()));
    }
    void cleanup()
    {
        while (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        w.reset();
        dialogs.reset();
    }

    // Enter closes the message about a text that is not a result, and the
    // keys that follow go into the table window's field, not into the main
    // window's grid behind it.
    void theKeysStayInTheTableAfterItsMessages_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("from not a result") << "from"
                                           << "1O,00"
                                           << "Неправильный формат числа!";
        QTest::newRow("step of nought") << "step"
                                        << "0,00"
                                        << "Шаг должен быть больше нуля";
    }
    void theKeysStayInTheTableAfterItsMessages()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        openTable();
        MessageCloser messages(input);
        QLineEdit* edit = field == "from" ? w->TableFrm->FromEdit : w->TableFrm->StepEdit;
        typeInto(edit, typed);
        input.key("Return");
        messages.settle();
        QCOMPARE(messages.shown, 1);
        QCOMPARE(messages.texts.value(0), message);
        // A window manager gives the keys back to the window the message
        // was over; without one, nothing has them until a click.
        if (qgetenv("STRIVOLA_XCB_WM") == "openbox")
            QTRY_COMPARE(QApplication::activeWindow(), w->TableFrm);
        QVERIFY(QApplication::activeWindow() != w.get());
        if (QApplication::activeWindow() != w->TableFrm)
            QVERIFY(strivola::testing::Activate(w->TableFrm));
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        const QString mainCell = w->StringGrid1->cell(1, 1);
        input.key("ctrl+a");
        input.type("20,00");
        QCOMPARE(edit->text(), QString("20,00"));
        QCOMPARE(w->StringGrid1->cell(1, 1), mainCell);
        QVERIFY(!w->StringGrid1->isEditing());
        QCOMPARE(dialogs->errorParents.at(0), w->TableFrm);
    }

    // Ctrl+C copies the whole table wherever the focus is in the window; a
    // field with text selected copies that text.
    void ctrlCCopiesTheTableFromAnywhere_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("table");  // the table, or the field's selection
        QTest::newRow("as the window opens") << "opened" << true;
        QTest::newRow("after Построить") << "build" << true;
        QTest::newRow("in a field, nothing selected") << "field" << true;
        QTest::newRow("in the grid") << "grid" << true;
        QTest::newRow("in a field, its text selected") << "selection" << false;
    }
    void ctrlCCopiesTheTableFromAnywhere()
    {
        QFETCH(QString, where);
        QFETCH(bool, table);
        openTable();
        w->TableFrm->setInputs({TableInputs::Whose::Men, 1, "", "10,00", "10,20", "0,10"});
        if (where == "build") {
            click(w->TableFrm->BuildButton);
        } else {
            QVERIFY(w->TableFrm->build());
            if (where == "field") {
                click(w->TableFrm->ToEdit);
            } else if (where == "grid") {
                click(w->TableFrm->Grid->viewport());
            } else if (where == "selection") {
                click(w->TableFrm->ToEdit);
                input.key("ctrl+a");
            }
        }
        QApplication::clipboard()->setText("nothing copied");
        input.key("ctrl+c");
        QTRY_VERIFY(QApplication::clipboard()->text() != "nothing copied");
        const QString copied = QApplication::clipboard()->text();
        if (!table) {
            QCOMPARE(copied, QString("10,20"));
            return;
        }
        const QStringList lines = copied.split('\n');
        QCOMPARE(lines.size(), 5);  // headings, three rows, the empty rest
        QVERIFY(lines[0].startsWith("Ввод: 100 м (муж.)\t"));
        QVERIFY(lines[3].startsWith("10,20\t"));
    }
};

STRIVOLA_WINDOW_TEST_MAIN(TableDesktopTest)
#include "table_desktop_test.moc"

// The question of which pages to print, typed into as a person types: the
// real dialog, with keys and clicks through the X server when there is one.
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

#include "support/input.h"
#include "support/qtest_main.h"
#include "support/window.h"
#include "widgets/dialogs.h"

using strivola::testing::UserInput;
using strivola::widgets::PageRange;
using strivola::widgets::QtDialogs;

namespace {

QSpinBox* Field(QDialog* dialog, const char* name)
{
    for (QSpinBox* box : dialog->findChildren<QSpinBox*>()) {
        if (box->accessibleName() == QString::fromUtf8(name))
            return box;
    }
    return nullptr;
}

}  // namespace

class PrintQuestionTest : public QObject {
    Q_OBJECT

private:
    UserInput input;

    // Asks for pages of `pages`, first 300 offered, and runs `body` on the
    // question once it is active.
    std::optional<PageRange> ask(int pages, const std::function<void(QDialog*)>& body)
    {
        QWidget owner;
        owner.resize(300, 200);
        if (!strivola::testing::ShowActive(&owner))
            qWarning("the owner did not become active");
        bool ran = false;
        QTimer::singleShot(0, &owner, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != "pageRangeQuestion") {
                qWarning("no page question open");
                return;
            }
            if (!QTest::qWaitForWindowExposed(dialog) || !strivola::testing::Activate(dialog))
                qWarning("the page question did not become active");
            body(dialog);
            ran = true;
            if (dialog->isVisible()) {
                qWarning("the page question stayed open");
                dialog->reject();
            }
        });
        auto pages_ = QtDialogs().pagesToPrint(&owner, pages, 300);
        if (!ran)
            qWarning("the page question was not answered");
        return pages_;
    }

    // Clicks into the field, selects what it holds and types `text`.
    void typeInto(QSpinBox* box, const QString& text)
    {
        input.click(box, box->rect().center());
        input.key("ctrl+a");
        input.type(text);
    }

private slots:
    // Each keystroke gives a number on the way to the one meant: the other
    // end follows only the whole number, once the field is left or the
    // question confirmed.
    void theOtherEndFollowsOnlyTheWholeNumber_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("confirm");  // Return in the field, or a click on OK
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("3749 to 3750") << "3749"
                                      << "3750"
                                      << "Return" << 3749 << 3750;
        QTest::newRow("20 to 25") << "20"
                                  << "25"
                                  << "Return" << 20 << 25;
        QTest::newRow("100 to 1000, OK clicked") << "100"
                                                 << "1000"
                                                 << "click" << 100 << 1000;
        // A whole number below the first page still pulls it down.
        QTest::newRow("50 to 20") << "50"
                                  << "20"
                                  << "Return" << 20 << 20;
        QTest::newRow("4000 to 4100, OK clicked") << "4000"
                                                  << "4100"
                                                  << "click" << 4000 << 4100;
    }
    void theOtherEndFollowsOnlyTheWholeNumber()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, confirm);
        QFETCH(int, from);
        QFETCH(int, to);
        const auto range = ask(5000, [&](QDialog* dialog) {
            QSpinBox* fromBox = Field(dialog, "Первая страница");
            QSpinBox* toBox = Field(dialog, "Последняя страница");
            QVERIFY(fromBox && toBox);
            typeInto(fromBox, first);
            typeInto(toBox, last);
            if (confirm == "Return") {
                input.key("Return");
            } else {
                auto* ok = dialog->findChild<QPushButton*>("accept");
                input.click(ok, ok->rect().center());
            }
            QTRY_VERIFY(!dialog->isVisible());
        });
        QVERIFY(range);
        QCOMPARE(range->first, from);
        QCOMPARE(range->last, to);
    }

    // Leaving a field corrects the other end at once, and only then.
    void leavingAFieldCorrectsTheOther()
    {
        const auto range = ask(5000, [&](QDialog* dialog) {
            QSpinBox* fromBox = Field(dialog, "Первая страница");
            QSpinBox* toBox = Field(dialog, "Последняя страница");
            QVERIFY(fromBox && toBox);
            typeInto(toBox, "1000");
            typeInto(fromBox, "2000");
            QCOMPARE(toBox->value(), 1000);  // still typing
            input.key("Tab");
            QTRY_COMPARE(toBox->value(), 2000);
            QCOMPARE(fromBox->value(), 2000);
            input.key("Escape");
            QTRY_VERIFY(!dialog->isVisible());
        });
        QVERIFY(!range);
    }
};

STRIVOLA_WINDOW_TEST_MAIN(PrintQuestionTest)
#include "print_question_test.moc"

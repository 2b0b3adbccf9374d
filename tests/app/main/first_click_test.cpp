// The first click on a window that is not active yet. Without a window
// manager a real X server activates the window only after the press has
// arrived; offscreen, another window of the program is active instead. A
// plain window takes that click, and so must the main window: only a
// refused commit keeps a press from acting.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

#include "app/main/main_window.h"
#include "support/dialogs.h"
#include "support/input.h"
#include "support/qtest_main.h"
#include "support/window.h"
#include "widgets/dialogs.h"
#include "widgets/string_grid.h"

using strivola::app::TForm1;
using strivola::testing::MessageCloser;
using strivola::testing::OnRealServer;
using strivola::testing::RealMessageDialogs;
using strivola::testing::UserInput;
using strivola::widgets::StringGrid;

namespace {

bool WithoutWindowManager()
{
    return OnRealServer() && qgetenv("STRIVOLA_XCB_WM") == "none";
}

}  // namespace

class FirstClickTest : public QObject {
    Q_OBJECT

private:
    UserInput input;
    std::unique_ptr<RealMessageDialogs> dialogs;
    std::unique_ptr<MessageCloser> messages;
    std::unique_ptr<TForm1> w;
    std::unique_ptr<QLabel> other;

    StringGrid* grid(const QString& name) const
    {
        return name == "men" ? w->StringGrid1 : name == "women" ? w->StringGrid2 : w->StringGrid3;
    }
    // Leaves the main window shown but not active, as the moment says.
    void bringAbout(const QString& moment)
    {
        if (moment == "start") {
            // Without a window manager nothing activates a new window.
            if (WithoutWindowManager())
                QVERIFY(!w->isActiveWindow());
            return;
        }
        QVERIFY(strivola::testing::Activate(w.get()));
        if (moment == "box") {
            strivola::widgets::QtDialogs().errorBox(w.get(), "Strivola", "Сообщение");
            messages->settle();
            QCOMPARE(messages->shown, 1);
            return;
        }
        // Another window of the program is active.
        other = std::make_unique<QLabel>("другое окно");
        other->setGeometry(1000, 800, 200, 100);
        QVERIFY(strivola::testing::ShowActive(other.get()));
        QVERIFY(!w->isActiveWindow());
    }
    // Clicks a target: a result cell of a grid, "Жен." or "Добавить".
    void clickOn(const QString& target, int row)
    {
        if (target == "radio")
            input.click(w->RadBtnW, w->RadBtnW->rect().center());
        else if (target == "add")
            input.click(w->BitBtnAdd, w->BitBtnAdd->rect().center());
        else
            input.click(grid(target)->viewport(), grid(target)->cellRect(1, row).center());
    }

private slots:
    void init()
    {
        dialogs = std::make_unique<RealMessageDialogs>();
        messages = std::make_unique<MessageCloser>(input);
        w = std::make_unique<TForm1>(strivola::app::MainWindowSettings{dialogs.get(), ","});
        w->move(0, 0);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTRY_VERIFY(w->sheetState().Started());
    }
    void cleanup()
    {
        other.reset();
        w.reset();
        messages.reset();
        dialogs.reset();
    }

    void theFirstClickActs_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("row");
        for (const char* moment : {"start", "box", "other window"}) {
            // The men's grid holds the focus the window records; the others do not.
            QTest::addRow("%s, a men's cell", moment) << moment << "men" << 5;
            QTest::addRow("%s, a women's cell", moment) << moment << "women" << 3;
            QTest::addRow("%s, a distance", moment) << moment << "dist" << 1;
            QTest::addRow("%s, Жен.", moment) << moment << "radio" << 0;
            QTest::addRow("%s, Добавить", moment) << moment << "add" << 0;
        }
    }
    void theFirstClickActs()
    {
        QFETCH(QString, moment);
        QFETCH(QString, target);
        QFETCH(int, row);
        bringAbout(moment);
        if (QTest::currentTestFailed())
            return;
        const int shown = messages->shown;
        dialogs->answers = {"1500"};

        clickOn(target, row);

        QCOMPARE(messages->shown, shown);
        if (target == "radio") {
            QVERIFY(w->RadBtnW->isChecked());
            QVERIFY(!w->RadBtnM->isChecked());
            return;
        }
        if (target == "add") {
            QCOMPARE(dialogs->inputs.size(), size_t(1));
            QCOMPARE(w->StringGrid3->rowCount(), 3);
            QCOMPARE(w->StringGrid3->cell(0, 2), QString("1500"));
            return;
        }
        StringGrid* g = grid(target);
        QCOMPARE(g->col(), 1);
        QCOMPARE(g->row(), row);
        QVERIFY(g->selectionModel()->isSelected(g->currentIndex()));
        QCOMPARE(w->sheetState().CurRow, row);
        // Typing then goes into the cell clicked, once the window is active
        // (offscreen nothing activates it for the click).
        QVERIFY(strivola::testing::Activate(w.get()));
        QCOMPARE(w->focusWidget(), g);
        const QString held = g->cell(1, row);
        input.type("7");
        QCOMPARE(g->cell(1, row), QString("7"));
        QCOMPARE(w->sheetState().CurRow, row);
        input.key("Escape");
        QCOMPARE(g->cell(1, row), held);
        QCOMPARE(messages->shown, shown);
    }

    // A press on the window not yet active still commits the pending text
    // first; its refusal is told once and keeps the cell, and the press
    // does nothing.
    void aRefusedCommitStillDropsThePress_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("row");
        // A grid's press and a button's (the radio buttons' is the same).
        QTest::newRow("a women's cell") << "women" << 3;
        QTest::newRow("Добавить") << "add" << 0;
    }
    void aRefusedCommitStillDropsThePress()
    {
        QFETCH(QString, target);
        QFETCH(int, row);
        QVERIFY(strivola::testing::Activate(w.get()));
        input.click(w->StringGrid1->viewport(), w->StringGrid1->cellRect(1, 3).center());
        input.type("abc");
        QCOMPARE(w->StringGrid1->cell(1, 3), QString("abc"));
        bringAbout("other window");
        if (QTest::currentTestFailed())
            return;
        dialogs->answers = {"1500"};
        const int womenRow = w->StringGrid2->row();
        const int distRow = w->StringGrid3->row();

        clickOn(target, row);
        messages->settle();

        QCOMPARE(messages->shown, 1);
        QCOMPARE(messages->texts.front(), QString("Неправильный формат числа!"));
        QCOMPARE(w->focusWidget(), w->StringGrid1);
        QCOMPARE(w->sheetState().CurGrid, strivola::sheet::Grid::Men);
        QCOMPARE(w->sheetState().CurRow, 3);
        QCOMPARE(w->StringGrid1->cell(1, 3), QString("abc"));
        QCOMPARE(w->StringGrid2->row(), womenRow);
        QCOMPARE(w->StringGrid3->row(), distRow);
        QVERIFY(w->RadBtnM->isChecked());
        QVERIFY(dialogs->inputs.empty());
        // And the activation that follows tells nothing more.
        QVERIFY(strivola::testing::Activate(w.get()));
        messages->settle();
        QCOMPARE(messages->shown, 1);
        QCOMPARE(w->focusWidget(), w->StringGrid1);
    }
};

STRIVOLA_WINDOW_TEST_MAIN(FirstClickTest)
#include "first_click_test.moc"

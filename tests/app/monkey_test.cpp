// 20,000 random actions on the main window: typing valid, invalid and
// out-of-range texts into random cells, keys, clicks anywhere (column 0
// too), the distance commands with random answers and the radio buttons.
// After each action the sheet must hold together. The seed is fixed unless
// STRIVOLA_MONKEY_SEED is set; STRIVOLA_MONKEY_ACTIONS sets the count.
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QTest>

#include <memory>
#include <random>

#include "app/main_window.h"
#include "model/men.h"
#include "model/notation.h"
#include "model/running.h"
#include "model/women.h"
#include "sheet/recalc.h"
#include "support_dialogs.h"
#include "support_window.h"
#include "widgets/string_grid.h"

using strivola::app::TForm1;
using strivola::sheet::Grid;
using strivola::testing::ModalWatchdog;
using strivola::testing::ScriptedDialogs;
using strivola::widgets::StringGrid;
namespace model = strivola::model;
namespace sheet = strivola::sheet;

// Drives the main window with random input and checks after each action that the cells, the
// records behind them and the levels still agree. The test seeds one generator, from which act()
// draws an action and the helpers draw its texts, so a seed replays the same stream of choices.
// Questions are answered by the scripted dialogs, and a watchdog reports any real dialog that
// opens. inconsistency() reads the sheet without changing it and names the first disagreement,
// which ends the run with the seed and the action's number.
class MonkeyTest : public QObject {
    Q_OBJECT

private:
    // Shared by all the helpers: one draw more or less in any of them shifts the choices that
    // follow, and an old seed then replays a different run.
    std::mt19937_64 rng;
    // Declared before the window so that it is destroyed after it; the window is given a plain
    // pointer to it.
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TForm1> w;

    // Gives 0 to n - 1. n must be above zero, since it is the divisor.
    int pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
    StringGrid* grid(int i) const
    {
        return i == 0 ? w->StringGrid1 : i == 1 ? w->StringGrid2 : w->StringGrid3;
    }
    QString validTime()
    {
        switch (pick(4)) {
        case 0:
            // Seconds from 9,00 to 14,99; the padding turns 5 hundredths into 05.
            return QString("%1,%2").arg(9 + pick(6)).arg(pick(100), 2, 10, QChar('0'));
        case 1:
            return QString("%1,%2").arg(40 + pick(15)).arg(pick(100), 2, 10, QChar('0'));
        case 2:
            // The last part is not padded, so 4 minutes, 7 seconds and a 5 give "4.07,5".
            return QString("%1.%2,%3").arg(1 + pick(30)).arg(pick(60), 2, 10, QChar('0')).arg(pick(100));
        default:
            return QString("2:%1.%2").arg(pick(60), 2, 10, QChar('0')).arg(pick(60), 2, 10, QChar('0'));
        }
    }
    QString text()
    {
        switch (pick(6)) {
        case 0:
        case 1:
            return validTime();
        case 2:
            return QString("%1,%2").arg(1 + pick(90)).arg(pick(100));  // a mark, or a time
        case 3:  // out of the model's range in some row
            return QStringList{"0,10", "30,00", "0", "", "0,5", "99.59,99", "1:00:00"}[pick(7)];
        case 4: {  // not a result at all
            static const QString junk = "0123456789,.:-+ eE\tabcяжО\u00A0\u2028;x";
            QString s;
            // Counting down to 0 inclusive gives one to eight characters, never an empty text.
            for (int i = pick(8); i >= 0; --i)
                s += junk[pick(junk.size())];
            return s;
        }
        default:
            return QString::number(pick(3000));
        }
    }
    QString distance()
    {
        switch (pick(6)) {
        case 0:
            return "";
        case 1:
            return ScriptedDialogs::kCancel;
        case 2:
            // From 0 to 119999, so it also gives distances shorter than the 200 at which the other
            // numeric answers begin.
            return QString::number(pick(120000));
        case 3:
            return QString("%1,%2").arg(200 + pick(5000)).arg(pick(1000));
        case 4:
            return "abc";
        default:
            return QString::number(200 + pick(99800));
        }
    }
    // A character as a keyboard gives it, to whatever has the focus.
    void typeChar(QChar c)
    {
        // The focus is looked up for each character, so when one of them moves it, the rest of the
        // text lands in the next widget.
        QWidget* f = QApplication::focusWidget();
        if (!f)
            return;
        if (c.unicode() < 0x7f && c.unicode() >= 0x20) {
            QTest::keyClicks(f, QString(c));
            return;
        }
        // Characters outside printable ASCII go in a hand-made event that carries them as text
        // with key code 0; only the tab has a key code of its own.
        QKeyEvent press(QEvent::KeyPress, c == '\t' ? Qt::Key_Tab : 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(f, &press);
        // The press may have moved the focus, as a tab does, so the release goes to the widget
        // that has it now.
        if (QWidget* now = QApplication::focusWidget()) {
            QKeyEvent release(QEvent::KeyRelease, c == '\t' ? Qt::Key_Tab : 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(now, &release);
        }
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        if (QWidget* f = QApplication::focusWidget())
            QTest::keyClick(f, k, mods);
    }
    void act()
    {
        switch (pick(12)) {
        case 0:
        case 1: {  // click any cell, then type
            StringGrid* g = grid(pick(3));
            // Row 0, the heading, is left out, and rows beyond 16 are not clicked. The grid needs
            // at least one row below its heading, or pick() would be given 0.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                              g->cellRect(pick(2), 1 + pick(std::min(g->rowCount() - 1, 16))).center());
            [[fallthrough]];
        }
        case 2:
        case 3:
            for (const QChar c : text())
                typeChar(c);
            break;
        case 4:
            key(pick(2) ? Qt::Key_Down : Qt::Key_Up);
            break;
        case 5:
            key(pick(2) ? Qt::Key_Left : Qt::Key_Right);
            break;
        case 6:
            key(Qt::Key_Return);
            break;
        case 7:
            key(Qt::Key_Tab, pick(2) ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        case 8: {
            StringGrid* g = grid(pick(3));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                              g->cellRect(pick(2), 1 + pick(std::min(g->rowCount() - 1, 16))).center());
            break;
        }
        case 9:
            // At 40 distances this action does nothing, which keeps the check after each action
            // from growing with the run.
            if (w->sheetState().RunResList->Count < 40) {
                // Replaces the whole list, so an answer left unused by an earlier action cannot
                // reach this question.
                dialogs->answers = {distance()};
                QTest::mouseClick(w->BitBtnAdd, Qt::LeftButton);
            }
            break;
        case 10:
            dialogs->answers = {distance()};
            QTest::mouseClick(w->BitBtnEdit, Qt::LeftButton);
            break;
        default:
            QTest::mouseClick(pick(2) ? static_cast<QWidget*>(w->RadBtnM) : w->RadBtnW, Qt::LeftButton);
            break;
        }
    }
    // An empty string when the sheet holds together, else what is wrong.
    QString inconsistency() const
    {
        const auto& s = w->sheetState();
        // Counts over all three grids the cells whose text is not that of their record. One is
        // allowed, as a cell may hold typed text that its record has not taken.
        int differing = 0;
        for (int i = 1; i <= 20; ++i) {
            differing += w->StringGrid1->cell(1, i).toStdString() != s.MenRes[i].Text;
            // A row may agree in either of two ways: its text is what the level gives, or its
            // value gives exactly this level. The second covers the row the level was worked out
            // from, whose typed text need not match the model's own formatting.
            const bool same = s.MenRes[i].Text == model::FormatEvent(model::Sex::Men, i, model::MenResult(i, s.MenLevel), ",");
            if (!same && model::MenLevelOf(i, s.MenRes[i].Value) != s.MenLevel)
                return QString("men's row %1 is not of the men's level").arg(i);
        }
        for (int i = 1; i <= 16; ++i) {
            differing += w->StringGrid2->cell(1, i).toStdString() != s.WomenRes[i].Text;
            const bool same =
                s.WomenRes[i].Text == model::FormatEvent(model::Sex::Women, i, model::WomenResult(i, s.WomenLevel), ",");
            if (!same && model::WomenLevelOf(i, s.WomenRes[i].Value) != s.WomenLevel)
                return QString("women's row %1 is not of the women's level").arg(i);
        }
        if (w->StringGrid3->rowCount() != s.RunResList->Count + 1)
            return "the distance grid and list differ in length";
        // The distances follow the level of the chosen radio button, so switching it must bring
        // every row over to the other level.
        const double level = w->RadBtnM->isChecked() ? s.MenLevel : s.WomenLevel;
        for (int r = 1; r <= s.RunResList->Count; ++r) {
            const auto& rec = s.RunResList->Items[r - 1];
            differing += w->StringGrid3->cell(1, r).toStdString() != rec.Text;
            double metres = 0;
            // Column 0 gets no allowance for unfinished typing: its text must always read as
            // exactly the recorded distance, even after clicks and keys there.
            if (!model::StrToFloat(w->StringGrid3->cell(0, r).toStdString(), metres, ",") || metres != rec.Dist)
                return QString("distance row %1 shows another distance").arg(r);
            // Dist is in metres and the model takes hundreds of metres, so 1500 is passed as 15.
            const bool same = rec.Text == model::FormatTimeRes(model::TimeForLevel(rec.Dist / 100, level));
            if (!same && model::LevelForTime(rec.Dist / 100, rec.Value) != level)
                return QString("distance row %1 is not of the distance level").arg(r);
        }
        if (differing > 1)
            return QString("%1 cells differ from their records").arg(differing);
        // One level is converted from the other, and with rounding the way back need not give the
        // same number, so it is enough that one direction matches exactly.
        if (s.MenLevel != model::WomenToMenLevel(s.WomenLevel) &&
            s.WomenLevel != model::MenToWomenLevel(s.MenLevel))
            return "the two levels do not belong together";
        return {};
    }

private slots:
    void randomActionsKeepTheSheetWhole()
    {
        const quint64 seed = qEnvironmentVariableIsSet("STRIVOLA_MONKEY_SEED")
                                 ? qEnvironmentVariable("STRIVOLA_MONKEY_SEED").toULongLong()
                                 : 20261222;
        const int actions = qEnvironmentVariableIsSet("STRIVOLA_MONKEY_ACTIONS")
                                ? qEnvironmentVariableIntValue("STRIVOLA_MONKEY_ACTIONS")
                                : 20000;
        rng.seed(seed);
        ModalWatchdog watchdog;
        dialogs = std::make_unique<ScriptedDialogs>();
        w = std::make_unique<TForm1>(strivola::app::MainWindowSettings{dialogs.get(), ","});
        // Without an active window there is no focus widget, and the keyboard actions would do
        // nothing.
        QVERIFY(strivola::testing::ShowActive(w.get()));
        for (int i = 0; i < actions; ++i) {
            act();
            // Checked after each action, so the number reported is that of the action that did the
            // damage. It counts from 0: to replay up to action 41, run 42 actions with the same
            // seed.
            const QString wrong = inconsistency();
            if (!wrong.isEmpty())
                QFAIL(qPrintable(QString("seed %1, action %2: %3").arg(seed).arg(i).arg(wrong)));
            if (watchdog.caught)
                QFAIL(qPrintable(QString("seed %1, action %2: a real dialog opened").arg(seed).arg(i)));
        }
        qInfo("%d actions, %zu messages, %d distance rows", actions, dialogs->errors.size(),
              w->sheetState().RunResList->Count);
    }
};

int main(int argc, char** argv)
{
    // Has to be set before QApplication is made, which reads it; a platform chosen outside is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Made after the application and so destroyed before it, together with the window it owns.
    MonkeyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "monkey_test.moc"

// 20,000 random gestures on the main window: typing valid, invalid and
// out-of-range texts into random cells, pastes of long and hostile texts,
// keys, clicks anywhere in the three grids (column 0, the headers, below
// the last row), drags, the distance commands with random answers and the
// radio buttons. After each keystroke, click or command: at most one
// message, the focus on a grid or a control of the window, and a sheet
// that holds together. The seed is fixed unless STRIVOLA_MONKEY_SEED is
// set; STRIVOLA_MONKEY_ACTIONS sets the count.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <deque>
#include <memory>
#include <random>

#include "app/main/grid_adapter.h"
#include "app/main/main_window.h"
#include "model/men.h"
#include "model/notation.h"
#include "model/running.h"
#include "model/women.h"
#include "sheet/limits.h"
#include "sheet/recalc.h"
#include "support/dialogs.h"
#include "support/qtest_main.h"
#include "support/sheet_check.h"
#include "support/window.h"
#include "widgets/string_grid.h"

using strivola::app::TForm1;
using strivola::testing::ModalWatchdog;
using strivola::testing::ScriptedDialogs;
using strivola::widgets::StringGrid;
namespace model = strivola::model;
namespace sheet = strivola::sheet;

namespace {

// An empty string when the sheet behind the window holds together, else
// what is wrong. One cell may differ from its record: the one being edited.
QString Inconsistency(const TForm1& w)
{
    const strivola::app::GridAdapter men(*w.StringGrid1);
    const strivola::app::GridAdapter women(*w.StringGrid2);
    const strivola::app::GridAdapter dist(*w.StringGrid3);
    const strivola::testing::SheetScreen screen{men, women, dist, w.RadBtnM->isChecked(), ","};
    const auto problems = strivola::testing::SheetProblems(w.sheetState(), screen, std::nullopt);
    return problems.empty() ? QString() : QString::fromStdString(problems.front());
}

// Leading zeros keep a text a result at any length.
QString PaddedTen(int length)
{
    return QString(length - 5, QChar('0')) + "10,00";
}

}  // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

private:
    std::mt19937_64 rng;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TForm1> w;
    // What the gesture under way is, and the ones before it, for the report.
    QString doing;
    std::deque<QString> trail;
    QString failure;
    std::size_t messagesBefore = 0;
    std::size_t questionsBefore = 0;
    int pastes = 0;
    int drags = 0;
    int copies = 0;

    int pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
    StringGrid* grid(int i) const
    {
        return i == 0 ? w->StringGrid1 : i == 1 ? w->StringGrid2 : w->StringGrid3;
    }
    StringGrid* anyGrid() { return grid(pick(3)); }
    QString validTime()
    {
        switch (pick(4)) {
            case 0:
                return QString("%1,%2").arg(9 + pick(6)).arg(pick(100), 2, 10, QChar('0'));
            case 1:
                return QString("%1,%2").arg(40 + pick(15)).arg(pick(100), 2, 10, QChar('0'));
            case 2:
                return QString("%1.%2,%3")
                    .arg(1 + pick(30))
                    .arg(pick(60), 2, 10, QChar('0'))
                    .arg(pick(100));
            default:
                return QString("2:%1.%2")
                    .arg(pick(60), 2, 10, QChar('0'))
                    .arg(pick(60), 2, 10, QChar('0'));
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
                for (int i = pick(8); i >= 0; --i)
                    s += junk[pick(junk.size())];
                return s;
            }
            default:
                return QString::number(pick(3000));
        }
    }
    // What a clipboard can bring: long, broken and strange texts, and now
    // and then a plain result.
    QString hostileText()
    {
        switch (pick(12)) {
            case 0:  // long, and now and then a mebibyte and more: rare, since
                     // every later keystroke into the cell carries it along
                if (pick(12) == 0)
                    return pick(2) ? QString(1 << 20, QChar('7')) + "x"
                                   : PaddedTen(int(sheet::kMaxCellText) + pick(2));
                return QString(pick(3) ? pick(100) : 1000 + pick(4000), QChar('0')) + validTime();
            case 1:
                return QString::fromUtf8("10\0,00", 6);
            case 2:
                return QString(1 + pick(4), QChar(0));
            case 3:  // invalid UTF-8 as it arrives in a QString
                return QString::fromUtf8(
                           "\xff\xfe"
                           "10,00") +
                       QString::fromUtf8("10,0\xc3");
            case 4:
                return QString(QChar(0xD800)) + validTime();  // a lone surrogate
            case 5:  // marks of writing direction around a result
                return QStringList{"\u200F", "\u202E", "\u202B", "\u2067"}[pick(4)] + validTime() +
                       QStringList{"", "\u202C", "\u2069"}[pick(3)];
            case 6:
                return QString(pick(4) ? 1 + pick(100) : 100000, QChar(','));
            case 7:
                return validTime() + "\n" + validTime();
            case 8:
                return " " + validTime() + "\t";
            case 9:
                return "١٠,٠٠";  // Arabic-Indic digits
            default:
                return validTime();
        }
    }
    QString distance()
    {
        switch (pick(10)) {
            case 0:
                return "";
            case 1:
                return ScriptedDialogs::kCancel;
            case 2:
                return QString::number(pick(120000));
            case 3:
                return QString("%1,%2").arg(200 + pick(5000)).arg(pick(1000));
            case 4:
                return QStringList{
                    "abc", "-1000", "1e5", "nan", "inf", " 1000", "1000\u200F"}[pick(7)];
            case 5:
                return QString::fromUtf8("1000\0", 5);
            case 6:
                return pick(4) ? QString(1000 + pick(1000), QChar('1'))
                               : QString(1 << 20, QChar('5'));
            default:
                return QString::number(200 + pick(99800));
        }
    }

    // After each keystroke, click or command.
    bool check()
    {
        if (!failure.isEmpty())
            return false;
        const std::size_t messages = dialogs->errors.size() - messagesBefore;
        const std::size_t questions = dialogs->inputs.size() - questionsBefore;
        messagesBefore = dialogs->errors.size();
        questionsBefore = dialogs->inputs.size();
        if (messages > 1)
            failure =
                QString("%1 messages at once: %2").arg(messages).arg(dialogs->errors.back().second);
        else if (questions > 1)
            failure = QString("%1 questions at once").arg(questions);
        else if (!focusInTheWindow())
            failure = QString("the focus is on %1").arg(describe(QApplication::focusWidget()));
        else if (const QString wrong = Inconsistency(*w); !wrong.isEmpty())
            failure = wrong;
        return failure.isEmpty();
    }
    bool focusInTheWindow() const
    {
        QWidget* f = QApplication::focusWidget();
        if (!f)
            return false;
        for (QWidget* control :
             std::initializer_list<QWidget*>{w->BitBtnAdd, w->BitBtnEdit, w->RadBtnM, w->RadBtnW}) {
            if (f == control)
                return true;
        }
        for (int i = 0; i < 3; ++i) {
            if (f == grid(i) || grid(i)->isAncestorOf(f))
                return true;
        }
        return false;
    }
    static QString describe(QWidget* widget)
    {
        if (!widget)
            return "nothing";
        return QString("%1 \"%2\"").arg(widget->metaObject()->className(), widget->objectName());
    }
    static QString named(StringGrid* g, const TForm1& w)
    {
        return g == w.StringGrid1 ? "grid 1" : g == w.StringGrid2 ? "grid 2" : "grid 3";
    }

    // A character as a keyboard gives it, to whatever has the focus.
    void typeChar(QChar c)
    {
        QWidget* f = QApplication::focusWidget();
        if (!f)
            return;
        if (c.unicode() < 0x7f && c.unicode() >= 0x20) {
            QTest::keyClicks(f, QString(c));
            return;
        }
        QKeyEvent press(QEvent::KeyPress, c == '\t' ? Qt::Key_Tab : 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(f, &press);
        if (QWidget* now = QApplication::focusWidget()) {
            QKeyEvent release(QEvent::KeyRelease, c == '\t' ? Qt::Key_Tab : 0, Qt::NoModifier,
                              QString(c));
            QApplication::sendEvent(now, &release);
        }
    }
    void type(const QString& s)
    {
        for (const QChar c : s) {
            typeChar(c);
            if (!check())
                return;
        }
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        if (QWidget* f = QApplication::focusWidget())
            QTest::keyClick(f, k, mods);
    }
    // Anywhere a person can point in a grid: a cell of either column, the
    // header, the empty space below the last row.
    QPoint somewhere(StringGrid* g, QWidget*& target)
    {
        target = g->viewport();
        const int rows = std::min(g->rowCount() - 1, 16);
        switch (pick(8)) {
            case 0:
                target = g->horizontalHeader();
                return g->cellRect(pick(2), 0).center();
            case 1: {
                const QRect last = g->cellRect(pick(2), g->rowCount() - 1);
                const int below =
                    last.bottom() + 1 + pick(std::max(1, g->viewport()->height() - last.bottom()));
                return {last.center().x(), std::min(below, g->viewport()->height() - 1)};
            }
            case 2:
                return {pick(g->viewport()->width()), pick(g->viewport()->height())};
            default:
                return g->cellRect(pick(2), 1 + pick(rows)).center();
        }
    }
    void click()
    {
        StringGrid* g = anyGrid();
        QWidget* target = nullptr;
        const QPoint at = somewhere(g, target);
        doing = QString("click at (%1,%2) in %3").arg(at.x()).arg(at.y()).arg(named(g, *w));
        const bool twice = pick(6) == 0;
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        // A refusal's message box would take the second click of a double
        // click; the scripted one returns at once, so it stops here.
        if (twice && dialogs->errors.size() == messagesBefore) {
            doing += ", twice";
            QTest::mouseDClick(target, Qt::LeftButton, {}, at);
        }
    }
    void drag()
    {
        ++drags;
        StringGrid* g = anyGrid();
        QWidget* target = g->viewport();
        const QPoint from = g->cellRect(1, 1 + pick(std::min(g->rowCount() - 1, 16))).center();
        doing = QString("drag in %1").arg(named(g, *w));
        QTest::mousePress(target, Qt::LeftButton, {}, from);
        for (int i = pick(6); i >= 0; --i) {
            QWidget* ignored = nullptr;
            const QPoint to =
                pick(4) ? somewhere(g, ignored) : QPoint(pick(800) - 200, pick(800) - 200);
            QMouseEvent move(QEvent::MouseMove, to, target->mapToGlobal(to), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(target, &move);
            if (!check())
                return;
        }
        QTest::mouseRelease(target, Qt::LeftButton, {}, from);
    }
    void paste()
    {
        ++pastes;
        const QString s = hostileText();
        doing = QString("paste of %1 characters beginning \"%2\"").arg(s.size()).arg(s.left(12));
        QApplication::clipboard()->setText(s);
        if (pick(3)) {
            key(Qt::Key_F2);
            if (!check())
                return;
            if (pick(2))
                key(Qt::Key_A, Qt::ControlModifier);
        }
        key(Qt::Key_V, Qt::ControlModifier);
    }
    void copy()
    {
        ++copies;
        doing = "Ctrl+C";
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        StringGrid* g = nullptr;
        for (int i = 0; i < 3; ++i) {
            if (QApplication::focusWidget() == grid(i) ||
                grid(i)->isAncestorOf(QApplication::focusWidget()))
                g = grid(i);
        }
        QApplication::clipboard()->setText("before");
        const std::size_t messages = dialogs->errors.size();
        key(Qt::Key_C, Qt::ControlModifier);
        // A grid's copy is the whole grid once its pending edit is in; a
        // refusal copies nothing.
        if (g && !(editor && editor->hasSelectedText()) && failure.isEmpty()) {
            const QString expected = dialogs->errors.size() == messages ? g->toText() : "before";
            if (QApplication::clipboard()->text() != expected)
                failure = "Ctrl+C copied something else than the grid";
        }
    }
    void randomKey()
    {
        static const Qt::Key keys[] = {
            Qt::Key_Down,   Qt::Key_Up,    Qt::Key_Left,    Qt::Key_Right,    Qt::Key_Return,
            Qt::Key_Enter,  Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Escape,   Qt::Key_F2,
            Qt::Key_Home,   Qt::Key_End,   Qt::Key_PageUp,  Qt::Key_PageDown, Qt::Key_Backspace,
            Qt::Key_Delete, Qt::Key_Space, Qt::Key_Insert};
        const Qt::Key k = keys[pick(std::size(keys))];
        Qt::KeyboardModifiers mods;
        switch (pick(8)) {
            case 0:
                mods = Qt::ShiftModifier;
                break;
            case 1:
                mods = Qt::ControlModifier;
                break;
            default:
                break;
        }
        doing = QString("key %1 (modifiers %2)").arg(QKeySequence(k).toString()).arg(int(mods));
        key(k, mods);
    }
    // The text of the cell being edited, or of the focused grid's current cell.
    int pendingLength() const
    {
        for (int i = 0; i < 3; ++i) {
            QWidget* f = QApplication::focusWidget();
            if (f == grid(i) || grid(i)->isAncestorOf(f))
                return int(grid(i)->cell(grid(i)->col(), grid(i)->row()).size());
        }
        return 0;
    }
    void act()
    {
        // A person who pasted a mebibyte soon takes it back; every keystroke
        // into such a cell costs a layout of the whole text.
        if (pendingLength() > 100000 && pick(2)) {
            doing = "Esc after a long paste";
            key(Qt::Key_Escape);
            return;
        }
        switch (pick(20)) {
            case 0:
            case 1:
            case 2: {  // click any cell, then type
                StringGrid* g = anyGrid();
                QTest::mouseClick(
                    g->viewport(), Qt::LeftButton, {},
                    g->cellRect(pick(2), 1 + pick(std::min(g->rowCount() - 1, 16))).center());
                if (!check())
                    return;
                [[fallthrough]];
            }
            case 3:
            case 4: {
                const QString s = text();
                doing = QString("typing \"%1\"").arg(s);
                type(s);
                break;
            }
            case 5:
                doing = "arrow";
                key(pick(2) ? Qt::Key_Down : Qt::Key_Up);
                break;
            case 6:
            case 7:
            case 8:
                randomKey();
                break;
            case 9:
            case 10:
                click();
                break;
            case 11:
                drag();
                break;
            case 12:
                paste();
                break;
            case 13:
                copy();
                break;
            case 14:
                doing = "Esc";
                key(Qt::Key_Escape);
                break;
            case 15:
            case 16:
                if (w->sheetState().RunResList->Count < 40) {
                    dialogs->answers = {distance()};
                    doing = QString("Add, answered \"%1\"").arg(dialogs->answers.front().left(20));
                    QTest::mouseClick(w->BitBtnAdd, Qt::LeftButton);
                }
                break;
            case 17:
                dialogs->answers = {distance()};
                doing = QString("Edit, answered \"%1\"").arg(dialogs->answers.front().left(20));
                QTest::mouseClick(w->BitBtnEdit, Qt::LeftButton);
                break;
            default:
                doing = "radio button";
                QTest::mouseClick(pick(2) ? static_cast<QWidget*>(w->RadBtnM) : w->RadBtnW,
                                  Qt::LeftButton);
                break;
        }
        dialogs->answers.clear();  // an answer no question took is not kept for the next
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
        QVERIFY(strivola::testing::ShowActive(w.get()));
        for (int i = 0; i < actions; ++i) {
            doing.clear();
            act();
            // What the event loop would do between a person's gestures: the
            // closed editors go, and now and then the window is painted with
            // whatever its cells hold.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (i % 256 == 0)
                QApplication::processEvents();
            check();
            if (watchdog.caught && failure.isEmpty())
                failure = "a real dialog opened";
            if (!failure.isEmpty()) {
                QString before;
                for (const QString& t : trail)
                    before += "\n    " + t;
                QFAIL(qPrintable(QString("seed %1, action %2 (%3): %4; before it:%5")
                                     .arg(seed)
                                     .arg(i)
                                     .arg(doing, failure, before)));
            }
            trail.push_back(doing);
            if (trail.size() > 8)
                trail.pop_front();
        }
        qInfo(
            "%d actions (%d pastes, %d drags, %d copies), %zu messages, %zu questions, %d distance "
            "rows",
            actions, pastes, drags, copies, dialogs->errors.size(), dialogs->inputs.size(),
            w->sheetState().RunResList->Count);
    }
};

STRIVOLA_WINDOW_TEST_MAIN(MonkeyTest)

#include "monkey_test.moc"

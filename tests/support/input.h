#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "support/window.h"

namespace strivola::testing {

// Keys for any text, as QTest::keyClicks gives them for ASCII only.
inline void TypeKeys(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline bool OnRealServer()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Input as a person gives it. On a real X server it goes through the
// server (XTEST, by xdotool), so that focus, activation and the window
// manager answer as on a desktop; offscreen it is Qt's synthetic input
// sent where the focus is.
class UserInput {
public:
    void click(QWidget* w, QPoint at)
    {
        if (OnRealServer()) {
            const QPoint g = OnServer(w, at);
            Releases releases;
            xdotool({"mousemove", QString::number(g.x()), QString::number(g.y()), "click", "1"});
            releases.arrive();
        } else {
            QTest::mouseClick(w, Qt::LeftButton, {}, at);
        }
        settle();
    }

    // Presses at the first point, moves through the others, releases at the last.
    void drag(QWidget* w, const std::vector<QPoint>& path)
    {
        if (OnRealServer()) {
            QStringList args;
            for (size_t i = 0; i < path.size(); ++i) {
                const QPoint g = OnServer(w, path[i]);
                args << "mousemove" << QString::number(g.x()) << QString::number(g.y());
                args << (i == 0 ? QStringList{"mousedown", "1"} : QStringList{}) << "sleep"
                     << "0.1";
            }
            args << "mouseup"
                 << "1";
            Releases releases;
            xdotool(args);
            releases.arrive();
        } else {
            QTest::mousePress(w, Qt::LeftButton, {}, path.front());
            for (size_t i = 1; i < path.size(); ++i) {
                QMouseEvent move(QEvent::MouseMove, path[i], w->mapToGlobal(path[i]), Qt::NoButton,
                                 Qt::LeftButton, {});
                QApplication::sendEvent(w, &move);
            }
            QTest::mouseRelease(w, Qt::LeftButton, {}, path.back());
        }
        settle();
    }

    // A key by its X name: "Tab", "shift+Tab", "Return", "Escape", "Down", "ctrl+c".
    // Without --clearmodifiers: that option reads the modifiers held when it
    // starts and presses them again when it ends, so a key sent while another
    // xdotool still held Shift left Shift down for good, and the next text
    // came out in capitals.
    void key(const QString& name)
    {
        if (OnRealServer()) {
            xdotool({"key", name});
        } else {
            const auto [key, mods] = QtKey(name);
            QTest::keyClick(target(), key, mods);
        }
        settle();
    }

    void type(const QString& text)
    {
        if (OnRealServer()) {
            xdotool({"type", "--delay", "15", text});
        } else {
            for (const QChar c : text)
                QTest::keyClicks(target(), QString(c));
        }
        settle();
    }

    // Lets what the server delivers arrive and be handled.
    static void settle(int ms = 0) { QTest::qWait(ms ? ms : (OnRealServer() ? 120 : 5)); }

private:
    // A point of a widget in the server's pixels, which a scale factor makes
    // larger than the toolkit's.
    static QPoint OnServer(QWidget* w, QPoint at)
    {
        return (QPointF(w->mapToGlobal(at)) * w->devicePixelRatioF()).toPoint();
    }

    // The button releases the program's windows receive. A window manager
    // holds a click until it has looked at it (to raise and focus the
    // window), so on a loaded machine the click can reach the program well
    // after xdotool has ended; a release that never comes (the click landed
    // on no window of the program) costs a bounded wait.
    class Releases : public QObject {
    public:
        Releases() { qApp->installEventFilter(this); }
        ~Releases() override { qApp->removeEventFilter(this); }
        void arrive() const
        {
            (void)QTest::qWaitFor([this] { return seen_ > 0; }, 3000);
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonRelease && watched->isWindowType())
                ++seen_;
            return false;
        }

    private:
        int seen_ = 0;
    };

    static std::pair<Qt::Key, Qt::KeyboardModifiers> QtKey(QString name)
    {
        Qt::KeyboardModifiers mods;
        for (const auto& [prefix, mod] :
             {std::pair{"ctrl+", Qt::ControlModifier}, std::pair{"shift+", Qt::ShiftModifier}}) {
            if (name.startsWith(prefix)) {
                mods |= mod;
                name.remove(0, int(strlen(prefix)));
            }
        }
        static const std::map<QString, Qt::Key> named = {
            {"Tab", Qt::Key_Tab},      {"Return", Qt::Key_Return}, {"Escape", Qt::Key_Escape},
            {"Down", Qt::Key_Down},    {"Up", Qt::Key_Up},         {"F1", Qt::Key_F1},
            {"F2", Qt::Key_F2},        {"space", Qt::Key_Space},   {"Left", Qt::Key_Left},
            {"Right", Qt::Key_Right},  {"Home", Qt::Key_Home},     {"End", Qt::Key_End},
            {"Next", Qt::Key_PageDown}};
        if (const auto it = named.find(name); it != named.end())
            return {it->second, mods};
        if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
            return {Qt::Key(Qt::Key_A + (name[0].unicode() - 'a')), mods};
        qWarning("no Qt key for %s", qPrintable(name));
        return {Qt::Key_unknown, mods};
    }
    static QWidget* target()
    {
        if (QWidget* f = QApplication::focusWidget())
            return f;
        return QApplication::activeWindow();
    }
    // Runs while the events it makes are handled one by one, as a person's
    // are: a blocked loop would let the server's motion events pile up and
    // be merged into one. A handler may give input of its own while one runs
    // (a message box shown on a focus change is closed with Enter): it waits
    // for the first to end, as a person's two hands do not interleave, and
    // each starts and ends with no modifier held.
    static void xdotool(const QStringList& args)
    {
        QProcess*& running = Running();
        if (QProcess* other = running;
            other &&
            !QTest::qWaitFor([other] { return other->state() == QProcess::NotRunning; }, 20000))
            qWarning("the xdotool before did not end");
        ReleaseModifiers();
        QProcess p;
        running = &p;
        p.start("xdotool", args);
        if (!p.waitForStarted(5000) ||
            !QTest::qWaitFor([&p] { return p.state() == QProcess::NotRunning; }, 20000) ||
            p.exitCode() != 0)
            qWarning("xdotool %s failed", qPrintable(args.join(' ')));
        running = nullptr;
        ReleaseModifiers();
    }
    static QProcess*& Running()
    {
        static QProcess* running = nullptr;
        return running;
    }
    // Waits until the server reports no modifier held; one still held after
    // that is released, and said, for a test that follows would see it. The
    // query is a round trip, so the events the server made before it have
    // reached the program by then.
    static void ReleaseModifiers()
    {
        const auto none = [] {
            return (QGuiApplication::queryKeyboardModifiers() &
                    (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
        };
        if (QTest::qWaitFor(none, 2000))
            return;
        qWarning("a modifier stayed held after xdotool; releasing it");
        QProcess::execute("xdotool", {"keyup", "shift", "ctrl", "alt"});
        if (!QTest::qWaitFor(none, 2000))
            qWarning("a modifier is still held");
    }
};

// Counts every message box the program shows and closes each one as the
// person would, with Enter once it has the focus.
class MessageCloser : public QObject {
public:
    explicit MessageCloser(UserInput& input) : input_(input) { qApp->installEventFilter(this); }
    ~MessageCloser() override { qApp->removeEventFilter(this); }

    int shown = 0;
    QStringList texts;

    // Waits until no message box is open, then a while longer, so that one
    // that would follow the first has the time to appear.
    void settle()
    {
        const auto closed = [] { return QApplication::activeModalWidget() == nullptr; };
        if (!QTest::qWaitFor(closed, 10000))
            qWarning("a message box is still open");
        UserInput::settle(OnRealServer() ? 700 : 50);
        if (!QTest::qWaitFor(closed, 10000))
            qWarning("a message box is still open");
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                ++shown;
                texts << box->text();
                QPointer<QMessageBox> p(box);
                QTimer::singleShot(0, this, [this, p] { close(p); });
            }
        }
        return false;
    }

private:
    void close(QPointer<QMessageBox> box)
    {
        if (!box)
            return;
        // A person would click it when nothing gave it the focus.
        if (!Activate(box) && box)
            qWarning("the message box did not become active");
        // A person presses Enter again when the first did not reach the box.
        for (int tries = 0; box && box->isVisible() && tries < 3; ++tries) {
            if (OnRealServer())
                input_.key("Return");
            else
                QTest::keyClick(box, Qt::Key_Return);
            if (box)
                UserInput::settle();
        }
        if (box && box->isVisible()) {
            qWarning("the message box stayed; closing it");
            box->done(QMessageBox::Ok);
        }
    }
    UserInput& input_;
};

}  // namespace strivola::testing

#pragma once

#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>

namespace strivola::testing {

// Activates a window that is already shown, and waits until it is active.
// The request goes with the time of the last event the program saw; on a
// loaded machine that time can be older than the server's last focus change
// or the window manager's last user action, and the request is then dropped
// without a word. A person clicks the window then: here, after a while, the
// focus is given through the server as a click would give it, with the
// window manager when there is one, and the wait starts again.
inline bool Activate(QWidget* window)
{
    window->raise();
    window->activateWindow();
    if (QTest::qWaitForWindowActive(window, 3000))
        return true;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QTest::qWaitForWindowActive(window, 10000);
    const bool wm = qgetenv("STRIVOLA_XCB_WM") == "openbox";
    for (int tries = 0; tries < 3; ++tries) {
        qWarning("%s: activation asked again", qPrintable(window->windowTitle()));
        QProcess::execute(
            "xdotool", {wm ? "windowactivate" : "windowfocus", QString::number(window->winId())});
        if (QTest::qWaitForWindowActive(window, 5000))
            return true;
    }
    return false;
}

// Shows a window and waits until it is active. With no window manager a
// real X server maps a new window without activating it, so the window
// asks for the focus itself, as a click on it would give.
inline bool ShowActive(QWidget* window)
{
    window->show();
    return QTest::qWaitForWindowExposed(window, 10000) && Activate(window);
}

}  // namespace strivola::testing

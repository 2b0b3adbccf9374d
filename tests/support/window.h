#pragma once

#include <QTest>
#include <QWidget>

namespace strivola::testing {

// Shows a window and waits until it is active. With no window manager a
// real X server maps a new window without activating it, so the window
// asks for the focus itself, as a click on it would give.
inline bool ShowActive(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Activates a window that is already shown.
inline bool Activate(QWidget* window)
{
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

}  // namespace strivola::testing

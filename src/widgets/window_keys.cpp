#include "widgets/window_keys.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace strivola::widgets {

namespace {

void Bind(QWidget& window, const QKeySequence& key, std::function<void()> command)
{
    if (!command)
        return;
    auto* shortcut = new QShortcut(key, &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window, std::move(command));
}

}  // namespace

void InstallWindowKeys(QWidget& window, WindowKeys keys)
{
    Bind(window, QKeySequence(Qt::Key_F1), std::move(keys.help));
    Bind(window, QKeySequence(Qt::CTRL | Qt::Key_Q), [&window] {
        QWidget* main = &window;
        while (main->parentWidget())
            main = main->parentWidget()->window();
        QMetaObject::invokeMethod(
            main, [main] { main->close(); }, Qt::QueuedConnection);
    });
    Bind(window, QKeySequence::Save, std::move(keys.save));
    Bind(window, QKeySequence::Print, std::move(keys.print));
    if (keys.escapeCloses) {
        Bind(window, QKeySequence(Qt::Key_Escape), [&window] {
            // The list's own Esc, should the key reach the window instead.
            if (QWidget* popup = QApplication::activePopupWidget()) {
                popup->close();
                return;
            }
            window.close();
        });
    }
}

}  // namespace strivola::widgets

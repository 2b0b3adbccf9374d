#include "widgets/window_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QThread>
#include <QTimer>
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

// Closes the main window once no modal window is over it and the loops of
// those that were have returned: closing it deletes the windows it owns,
// and a window whose modal loop is still running (the forecast under its
// period dialog) must not be deleted under its own feet. The modal windows
// are closed on the way, each as its close box would.
void CloseWhenUnwound(const QPointer<QWidget>& main)
{
    if (!main)
        return;
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    if (QApplication::activeModalWidget() || QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(10, main, [main] { CloseWhenUnwound(main); });
        return;
    }
    main->close();
}

// Ends the program from `window`: the main window is the one all the
// others descend from. Not from within the key's own handling: the window
// it was pressed in may be among those the close deletes.
void Quit(QWidget& window)
{
    QWidget* main = &window;
    while (main->parentWidget())
        main = main->parentWidget()->window();
    QTimer::singleShot(0, main, [main] { CloseWhenUnwound(main); });
}

// Marks a window that answers the shared keys itself.
constexpr char kHasWindowKeys[] = "strivolaWindowKeys";

// The toolkit's own modal windows opened over a window of the program (a
// file dialog, a message box, the print question and preview) have no
// shortcuts of their own, and while one is open the window's shortcuts are
// blocked: F1 and Ctrl+Q pressed in it are the window's below.
class KeysOverDialogs : public QObject {
public:
    KeysOverDialogs(QWidget* window, std::function<void()> help)
        : QObject(window), window_(window), help_(std::move(help))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool help = key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && help_;
        const bool quit = key->key() == Qt::Key_Q && key->modifiers() == Qt::ControlModifier;
        if (!help && !quit)
            return false;
        QWidget* dialog = static_cast<QWidget*>(watched)->window();
        if (dialog->property(kHasWindowKeys).toBool() || OwnerWithKeys(dialog) != window_)
            return false;
        if (help)
            help_();
        else
            Quit(*window_);
        return true;
    }

private:
    static QWidget* OwnerWithKeys(QWidget* dialog)
    {
        for (QWidget* w = dialog->parentWidget(); w; w = w->parentWidget()) {
            if (w->window()->property(kHasWindowKeys).toBool())
                return w->window();
        }
        return nullptr;
    }

    QWidget* window_;
    std::function<void()> help_;
};

// An open list closes itself on the Esc that then, its list gone, reaches
// the window's shortcut too: the guard notes, before any widget has seen
// the key, whether a list or menu was open when it was pressed.
class EscapeGuard : public QObject {
public:
    explicit EscapeGuard(QWidget* window) : QObject(window) { qApp->installEventFilter(this); }

    bool wasForAPopup()
    {
        const bool was = forPopup_;
        forPopup_ = false;
        return was;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyRelease)
            return false;
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        if (type == QEvent::KeyRelease)
            forPopup_ = false;  // that key's work is over
        else if (QApplication::activePopupWidget())
            forPopup_ = true;
        return false;
    }

private:
    bool forPopup_ = false;
};

}  // namespace

void InstallWindowKeys(QWidget& window, WindowKeys keys)
{
    window.setProperty(kHasWindowKeys, true);
    new KeysOverDialogs(&window, keys.help);
    Bind(window, QKeySequence(Qt::Key_F1), std::move(keys.help));
    Bind(window, QKeySequence(Qt::CTRL | Qt::Key_Q), [&window] { Quit(window); });
    Bind(window, QKeySequence::Save, std::move(keys.save));
    Bind(window, QKeySequence::Print, std::move(keys.print));
    if (keys.escapeCloses) {
        auto* guard = new EscapeGuard(&window);
        Bind(window, QKeySequence(Qt::Key_Escape), [&window, guard] {
            if (guard->wasForAPopup())
                return;
            window.close();
        });
    }
}

}  // namespace strivola::widgets

#include "widgets/focus_watcher.h"

#include <QApplication>

#include "widgets/string_grid.h"

namespace strivola::widgets {

FocusWatcher::FocusWatcher(QWidget* window) : QObject(window), window_(window)
{
    connect(qApp, &QApplication::focusChanged, this, &FocusWatcher::focusChanged);
}

void FocusWatcher::watch(StringGrid* grid)
{
    grids_.append(grid);
}

StringGrid* FocusWatcher::gridOf(QWidget* w) const
{
    for (StringGrid* g : grids_) {
        if (w == g || g->isAncestorOf(w))
            return g;
    }
    return nullptr;
}

void FocusWatcher::followRecordedFocus()
{
    if (QWidget* recorded = window_->focusWidget())
        focusChanged(nullptr, recorded);
}

void FocusWatcher::focusChanged(QWidget*, QWidget* now)
{
    // While an Exit or Enter handler runs, the focus moves are its own (it
    // gives the focus back) or the window's losing and regaining activation
    // around a message box. On a real X server that activation comes later
    // and in any order, so these moves are never read as the user's.
    if (busy_)
        return;
    if (!now || now->window() != window_)
        return;  // another window, a menu or a dialog: no control of ours changed
    StringGrid* next = gridOf(now);
    if (next == active_)
        return;
    StringGrid* prev = active_;
    active_ = next;
    busy_ = true;
    if (prev && prev->onExit) {
        prev->onExit();
        // Whether the handler gave the focus back is told by the window's own
        // focus widget: a window that is not active at that moment records
        // the focus there and reports no change.
        if (StringGrid* landed = gridOf(window_->focusWidget()); landed != next) {
            active_ = landed;
            busy_ = false;
            return;
        }
    }
    if (next && next->onEnter)
        next->onEnter();
    active_ = gridOf(window_->focusWidget());
    busy_ = false;
}

bool PressLands(QWidget& w)
{
    if (w.hasFocus())
        return true;
    QWidget* window = w.window();
    if (window->isActiveWindow())
        return false;  // the focus went and was given back
    if (auto* watcher = window->findChild<FocusWatcher*>(QString(), Qt::FindDirectChildrenOnly))
        watcher->followRecordedFocus();
    QWidget* target = &w;
    while (QWidget* proxy = target->focusProxy())
        target = proxy;
    return window->focusWidget() == target;
}

}  // namespace strivola::widgets

#pragma once

#include <QAccessible>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <map>
#include <utility>
#include <vector>

namespace strivola::testing {

// Whether the toolkit raises accessibility events here. On a real X server
// its bridge comes up with the first window and may take a moment; the
// offscreen platform has none.
inline bool AccessibilityActive()
{
    if (QAccessible::isActive())
        return true;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    QWidget probe;
    probe.show();
    return QTest::qWaitFor([] { return QAccessible::isActive(); }, 3000);
}

// Counts the accessibility events the program raises while it lives, by
// kind and, for a table, by kind of model change. It stands in for the
// platform's bridge meanwhile: a screen reader hears none of them. (The
// toolkit has already let its accessible table follow a model change when
// the hook is called; calling it again to pass an event on would apply the
// change twice.) The toolkit raises events only while accessibility is
// active: on a real X server with a screen reader's bus, never offscreen.
// One counter at a time: the toolkit's hook is a plain function.
class AccessibleEvents {
public:
    AccessibleEvents()
    {
        live() = this;
        QAccessible::installUpdateHandler(&AccessibleEvents::handle);
    }
    ~AccessibleEvents()
    {
        QAccessible::installUpdateHandler(nullptr);
        live() = nullptr;
    }
    AccessibleEvents(const AccessibleEvents&) = delete;
    AccessibleEvents& operator=(const AccessibleEvents&) = delete;

    long total() const
    {
        long n = 0;
        for (const auto& [type, count] : byType)
            n += count;
        return n;
    }
    // The model changes told of one view, of one kind or of any.
    long tableChanges(const QObject* view) const
    {
        long n = 0;
        for (const auto& [of, kind] : changes_)
            n += of == view ? 1 : 0;
        return n;
    }
    long tableChanges(const QObject* view,
                      QAccessibleTableModelChangeEvent::ModelChangeType kind) const
    {
        long n = 0;
        for (const auto& [of, k] : changes_)
            n += of == view && k == kind ? 1 : 0;
        return n;
    }
    void clear()
    {
        byType.clear();
        changes_.clear();
    }

    std::map<QAccessible::Event, long> byType;

private:
    std::vector<std::pair<const QObject*, QAccessibleTableModelChangeEvent::ModelChangeType>>
        changes_;

    static AccessibleEvents*& live()
    {
        static AccessibleEvents* counting = nullptr;
        return counting;
    }
    static void handle(QAccessibleEvent* event)
    {
        if (AccessibleEvents* self = live()) {
            ++self->byType[event->type()];
            if (event->type() == QAccessible::TableModelChanged)
                self->changes_.emplace_back(
                    event->object(),
                    static_cast<QAccessibleTableModelChangeEvent*>(event)->modelChangeType());
        }
    }
};

}  // namespace strivola::testing

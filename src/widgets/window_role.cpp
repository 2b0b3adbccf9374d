#include "widgets/window_role.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace strivola::widgets {

namespace {

QAccessibleInterface* PlainWindowInterface(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || widget->windowType() != Qt::Window)
        return nullptr;
    // Asked once for each class from the object's own up to QObject: answer
    // only for the object's own class, so that a window of Qt's own kind (a
    // dialog, a main window) keeps the interface Qt gives it.
    const QMetaObject* own = object->metaObject();
    if (className != QLatin1String(own->className()))
        return nullptr;
    if (own != &QWidget::staticMetaObject && own->superClass() != &QWidget::staticMetaObject)
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

void UseWindowRole()
{
    // Qt keeps one copy of a factory installed twice.
    QAccessible::installFactory(PlainWindowInterface);
}

}  // namespace strivola::widgets

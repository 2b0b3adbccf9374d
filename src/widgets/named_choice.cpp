#include "widgets/named_choice.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace strivola::widgets {

namespace {

constexpr char kNamedChoice[] = "strivolaNamedChoice";

class NamedChoiceAccessible : public QAccessibleWidget {
public:
    explicit NamedChoiceAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox)
    {
        addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->currentText();
        if (t == QAccessible::Name && !box()->accessibleName().isEmpty())
            return box()->accessibleName();
        return QAccessibleWidget::text(t);
    }

    // The list of items, closed or open, as the reader's one child.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == box()->view() ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (name == showMenuAction() || name == pressAction()) {
            if (box()->view()->isVisible())
                box()->hidePopup();
            else
                box()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object)
{
    auto* box = qobject_cast<QComboBox*>(object);
    // Asked for each class up the chain: answered for the object's own.
    if (!box || !box->property(kNamedChoice).toBool() ||
        className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    return new NamedChoiceAccessible(box);
}

}  // namespace

void NameChoice(QComboBox* box)
{
    QAccessible::installFactory(MakeAccessible);  // Qt keeps one copy
    box->setProperty(kNamedChoice, true);
    // An interface Qt made for it already (a name set, an item added while
    // a reader listens) goes, so that the next one asked is ours.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(box);
        made && !dynamic_cast<NamedChoiceAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace strivola::widgets

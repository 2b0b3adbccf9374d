/*
 * A combo box whose item 0 stands for every group, while the rest come from a callback asked anew
 * at each refill.
 */
#include "app/journal/group_box.h"

#include <QSignalBlocker>

#include <algorithm>

namespace strivola::app {

GroupBox::GroupBox(std::function<QStringList()> groups, QWidget* parent)
    : QComboBox(parent), groups_(std::move(groups))
{
    addItem(allGroups());
}

void GroupBox::refill()
{
    const QString was = currentIndex() > 0 ? currentText() : QString();
    QStringList items = groups_();
    items.prepend(allGroups());
    int at = 0;
    {
        // Clearing and filling move the current index; unblocked, listeners would hear of choices
        // nobody made.
        const QSignalBlocker quiet(this);
        clear();
        addItems(items);
        at = was.isEmpty() ? 0 : findText(was);
        setCurrentIndex(std::max(0, at));
    }
    // findText() gave -1 and item 0 was set while signals were blocked, so the change is announced
    // by hand.
    if (at < 0)
        emit currentIndexChanged(0);  // the chosen group is gone: every group now
}

QString GroupBox::allGroups()
{
    return tr("Все группы");
}

QString GroupBox::group() const
{
    return currentIndex() > 0 ? currentText() : QString();
}

void GroupBox::showPopup()
{
    refill();
    QComboBox::showPopup();
}

}  // namespace strivola::app

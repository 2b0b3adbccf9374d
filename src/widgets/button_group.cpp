/*
 * Keeps the Tab focus flag of a button group on its checked button, by going over the buttons once
 * at the start and again after a check.
 */
#include "widgets/button_group.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace strivola::widgets {

namespace {

void MarkChecked(const QButtonGroup& group)
{
    for (QAbstractButton* b : group.buttons()) {
        const Qt::FocusPolicy policy = b->focusPolicy();
        // Only the Tab bit changes; a button's click focus stays as it was.
        b->setFocusPolicy(b->isChecked() ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                         : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

}  // namespace

void TabToCheckedButton(QButtonGroup& group)
{
    QObject::connect(&group, &QButtonGroup::buttonToggled, &group,
                     [&group](QAbstractButton*, bool on) {
                         if (on)
                             MarkChecked(group);
                     });
    // The signal tells only of later changes.
    MarkChecked(group);
}

}  // namespace strivola::widgets

/*
 * Draws a two-arrow spinner and steps the number held in a line edit. A click on either half, Up
 * or Down in the edit, and a screen reader's actions all go through step, which reads the value,
 * adds to it and writes it back with setValue, where the range is kept. The edit's text comes
 * first; position_ is the last value set and serves when the text is no number.
 */
#include "widgets/up_down.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

#include "model/notation.h"

namespace strivola::widgets {

namespace {

class UpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit UpDownAccessible(UpDown* upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // A void* carries no type, so the cast must pick the value interface's own base here; a
        // plain this would point at the other base.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
    void doAction(const QString& name) override
    {
        if (name == increaseAction())
            upDown()->step(1);
        else if (name == decreaseAction())
            upDown()->step(-1);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QVariant currentValue() const override { return upDown()->value(); }
    void setCurrentValue(const QVariant& value) override { upDown()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return upDown()->maximum(); }
    QVariant minimumValue() const override { return upDown()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    UpDown* upDown() const { return static_cast<UpDown*>(widget()); }
};

QAccessibleInterface* MakeAccessible(const QString&, QObject* object)
{
    if (auto* upDown = qobject_cast<UpDown*>(object))
        return new UpDownAccessible(upDown);
    return nullptr;
}

}  // namespace

UpDown::UpDown(QLineEdit* buddy, int min, int max, QWidget* parent)
    : QWidget(parent), buddy_(buddy), min_(min), max_(max), position_(min)
{
    QAccessible::installFactory(MakeAccessible);  // once per process; repeats are ignored
    setFocusPolicy(Qt::NoFocus);
    buddy_->installEventFilter(this);
}

int UpDown::value() const
{
    // In a range of 1 to 10 a typed 50 reads as 10, while the edit goes on showing 50 until the
    // next setValue.
    if (const auto typed = model::StrToInt(buddy_->text().toStdString()))
        return std::clamp<int>(*typed, min_, max_);
    return position_;
}

void UpDown::setValue(int value)
{
    position_ = std::clamp(value, min_, max_);
    buddy_->setText(QString::number(position_));
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, position_);
        QAccessible::updateAccessibility(&changed);
    }
}

void UpDown::step(int by)
{
    setValue(value() + by);
}

void UpDown::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOption opt;
    opt.initFrom(this);
    const int half = height() / 2;
    for (int i = 0; i < 2; ++i) {
        // The lower half takes the odd pixel: a height of 21 gives 10 and 11.
        opt.rect = QRect(0, i * half, width(), i == 0 ? half : height() - half);
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &opt, &p, this);
        QStyleOption arrow = opt;
        arrow.rect = opt.rect.adjusted(3, 2, -3, -2);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                               &arrow, &p, this);
    }
}

void UpDown::mousePressEvent(QMouseEvent* event)
{
    // Splits at the same height() / 2 as the painting, so the arrow seen is the arrow pressed.
    step(event->position().y() < height() / 2 ? 1 : -1);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? 1 : -1);
            // Consumed, so the edit does not handle the arrow key as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace strivola::widgets

#include "widgets/bevel.h"

#include <QPainter>

namespace strivola::widgets {

Bevel::Bevel(Shape shape, Style style, QWidget* parent)
    : QWidget(parent), shape_(shape), style_(style)
{
    // Not transparent for the mouse: that would hide the controls it holds
    // (the radio pair) from the pointer too. A click on the bevel itself is
    // ignored and goes on to its parent.
    setFocusPolicy(Qt::NoFocus);
}

void Bevel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor first = style_ == Style::Raised ? light : dark;
    const QColor second = style_ == Style::Raised ? dark : light;
    const QRect r = rect();
    if (shape_ == Shape::LeftLine) {
        p.setPen(first);
        p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        p.setPen(second);
        p.drawLine(r.left() + 1, r.top(), r.left() + 1, r.bottom());
        return;
    }
    p.setPen(first);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(second);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace strivola::widgets

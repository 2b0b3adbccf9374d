#pragma once

#include <QWidget>

namespace strivola::widgets {

// A bevel: a raised line along the left edge, or a lowered box, which may
// hold controls.
class Bevel : public QWidget {
public:
    enum class Shape { LeftLine, Box };
    enum class Style { Raised, Lowered };

    Bevel(Shape shape, Style style, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Shape shape_;
    Style style_;
};

}  // namespace strivola::widgets

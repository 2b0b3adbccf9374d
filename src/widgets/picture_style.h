#pragma once

#include <QPixmap>
#include <QProxyStyle>

namespace strivola::widgets {

// The application's style as it is, except for two pictures it would read
// with the image reader guessing their format, which makes the toolkit load
// every image-format plugin on the system (and their libraries) before the
// first window can be drawn:
// - the arrows a menu bar or a tool bar shows when its items do not fit are
//   read when first drawn, not when the bar is made;
// - Fusion's group box frame is its own picture, read as PNG (see Picture).
class PictureStyle : public QProxyStyle {
public:
    // Takes `style` (the application's own) over, as a proxy does.
    explicit PictureStyle(QStyle* style);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

private:
    bool fusion_;
    mutable QPixmap groupBoxFrame_;  // read when first drawn
};

// Puts a PictureStyle over the application's style.
void UsePictureStyle();

}  // namespace strivola::widgets

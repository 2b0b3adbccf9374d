#pragma once

#include <QProxyStyle>

namespace strivola::widgets {

// The application's style as it is, except that the arrows a menu bar or a
// tool bar shows when its items do not fit are read when first drawn, not
// when the bar is made: the image reader would guess their format, which
// makes the toolkit load every image-format plugin on the system (and their
// libraries) before the first window can be drawn. (A group box's frame is
// such a picture too: the main window draws its one with a TitledFrame.)
class PictureStyle : public QProxyStyle {
public:
    // Takes `style` (the application's own) over, as a proxy does.
    explicit PictureStyle(QStyle* style);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
};

// Puts a PictureStyle over the application's style.
void UsePictureStyle();

}  // namespace strivola::widgets

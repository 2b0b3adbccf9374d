#pragma once

#include <QProxyStyle>

namespace strivola::widgets {

// The application's style as it is, except that the arrows a menu bar or a
// tool bar shows when its items do not fit are read when first used. A menu
// bar asks for its arrow as it is made, and reading that picture makes the
// toolkit load every image-format plugin on the system (and their
// libraries) before the first window can be drawn.
class LazyIconStyle : public QProxyStyle {
public:
    // Takes `style` (the application's own) over, as a proxy does.
    explicit LazyIconStyle(QStyle* style);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
};

// Puts a LazyIconStyle over the application's style.
void UseLazyIconStyle();

}  // namespace strivola::widgets

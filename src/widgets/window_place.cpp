#include "widgets/window_place.h"

#include <QWidget>

namespace strivola::widgets {

void PlaceOver(QWidget& window, const QWidget& opener)
{
    // Both positions are of the frames, title bar included.
    window.move(opener.window()->pos() + kOffsetFromOpener);
}

}  // namespace strivola::widgets

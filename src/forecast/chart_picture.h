#pragma once

#include <QString>

class QWidget;

namespace strivola::forecast {

struct PictureFile {
    QString path;   // .svg writes SVG, any other name PNG
    QString title;  // the SVG's title and description
    QString description;
};

// Draws the widget into the file, which is replaced only once all of it is
// written. Returns the reason of a failure, empty on success.
QString WritePicture(QWidget& widget, const PictureFile& file);

}  // namespace strivola::forecast

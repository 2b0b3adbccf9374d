/*
 * Reads pictures as PNG only and builds icons from one or several of them.
 */
#include "widgets/pictures.h"

#include <QImageReader>

namespace strivola::widgets {

QPixmap Picture(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    // A picture that cannot be read comes out as a null pixmap.
    return QPixmap::fromImage(reader.read());
}

QIcon PictureIcon(const QString& path)
{
    return QIcon(Picture(path));
}

QIcon PictureIcon(const QString& pattern, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (int size : sizes)
        icon.addPixmap(Picture(pattern.arg(size)));
    return icon;
}

}  // namespace strivola::widgets

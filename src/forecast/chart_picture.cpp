#include "forecast/chart_picture.h"

#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QWidget>

namespace strivola::forecast {

QString WritePicture(QWidget& widget, const PictureFile& picture)
{
    QSaveFile file(picture.path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok && picture.path.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(widget.size());
        svg.setViewBox(widget.rect());
        svg.setTitle(picture.title);
        svg.setDescription(picture.description);
        QPainter painter;
        ok = painter.begin(&svg);
        if (ok) {
            widget.render(&painter);
            ok = painter.end();
        }
    } else if (ok) {
        ok = widget.grab().toImage().save(&file, "PNG");
    }
    if (ok && file.commit())
        return {};
    return file.errorString();
}

}  // namespace strivola::forecast

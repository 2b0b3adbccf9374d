/*
 * Renders a widget to bytes in memory, as SVG or PNG by the path's ending, and passes them to
 * WriteFileWhole only if drawing succeeded. A failed drawing therefore never touches the file on
 * disk.
 */
#include "forecast/chart_picture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QWidget>

#include "widgets/file_write.h"

namespace strivola::forecast {

QString WritePicture(QWidget& widget, const PictureFile& picture)
{
    // Drawn whole first: the file is written in one go, or not at all.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool drawn = false;
    if (picture.path.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        // Size and view box both come from the widget, so one SVG unit equals one widget pixel.
        svg.setSize(widget.size());
        svg.setViewBox(widget.rect());
        svg.setTitle(picture.title);
        svg.setDescription(picture.description);
        QPainter painter;
        drawn = painter.begin(&svg);
        if (drawn) {
            widget.render(&painter);
            // The painter is ended explicitly because the generator completes its document then,
            // and the result still counts towards success.
            drawn = painter.end();
        }
    } else {
        drawn = widget.grab().toImage().save(&buffer, "PNG");
    }
    if (!drawn)
        return QCoreApplication::translate("strivola::forecast::ChartWindow",
                                           "не удалось нарисовать график");
    return widgets::WriteFileWhole(picture.path, bytes);
}

}  // namespace strivola::forecast

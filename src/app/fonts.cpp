/*
 * Picks a preferred family from Qt's font database on each call, or a named fallback, so a
 * QGuiApplication must exist first.
 */
#include "app/fonts.h"

#include <QFontDatabase>

namespace strivola::app {

QFont WindowFont()
{
    const QString family =
        QFontDatabase::hasFamily("MS Sans Serif") ? "MS Sans Serif" : "DejaVu Sans";
    QFont font(family);
    font.setPixelSize(13);
    // The hint guides Qt's substitute if the family is missing.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont TitleFont(int pixelHeight, bool bold)
{
    QFont font(QFontDatabase::hasFamily("Arial") ? "Arial" : "Liberation Sans");
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace strivola::app

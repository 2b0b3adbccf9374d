#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <initializer_list>

namespace strivola::widgets {

// The program's own pictures are PNG files in its resources. They are read as
// PNG straight away: asking the image reader to guess would load every
// image-format plugin on the system first, which costs more at start-up than
// the pictures themselves.
QPixmap Picture(const QString& path);

// An icon of one PNG picture.
QIcon PictureIcon(const QString& path);

// An icon of one picture per size; "%1" in the pattern stands for the size.
QIcon PictureIcon(const QString& pattern, std::initializer_list<int> sizes);

}  // namespace strivola::widgets

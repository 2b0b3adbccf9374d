#pragma once

#include <QByteArray>
#include <QString>

namespace strivola::widgets {

// Writes `bytes` into the file at `path` whole or not at all: they go into
// a new file beside it, which then takes the file's place, so that on a
// failure the file as it was, if any, is untouched. A path that names an
// existing device or pipe is written into directly. Returns why it failed
// in the user's words (sheet::FileErrorReason), empty once written; every
// window that saves says it the same way.
QString WriteFileWhole(const QString& path, const QByteArray& bytes);

}  // namespace strivola::widgets

#pragma once

#include <QByteArray>
#include <QString>

namespace strivola::widgets {

// Writes `bytes` into the file at `path` whole or not at all, as the
// platform saves a file (platform::SaveWhole); a link is followed, and the
// file it names is replaced. Returns why it failed in the user's words
// (sheet::FileFailureReason), empty once written; every window that saves
// says it the same way.
QString WriteFileWhole(const QString& path, const QByteArray& bytes);

}  // namespace strivola::widgets

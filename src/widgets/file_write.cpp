#include "widgets/file_write.h"

#include <QFileInfo>

#include <string_view>

#include "platform/save_whole.h"
#include "sheet/messages.h"

namespace strivola::widgets {

QString WriteFileWhole(const QString& path, const QByteArray& bytes)
{
    // A link is followed: what it names is replaced, and the link stays.
    const QFileInfo info(path);
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    const auto failure = platform::SaveWhole(
        target.toStdString(),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!failure)
        return {};
    return QString::fromStdString(sheet::FileFailureReason(failure->kind, failure->code));
}

}  // namespace strivola::widgets

#include "widgets/module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstring>

namespace strivola::widgets {

namespace {

using StampEntry = const char* (*)();

}  // namespace

ModulePlaces ModulePlaces::Standard()
{
    return {{QCoreApplication::applicationDirPath(), QStringLiteral(STRIVOLA_MODULE_DIR)}};
}

void* ModuleEntry(const ModulePlaces& places, const QString& name, const char* entry,
                  QString& error)
{
    const QString file = QStringLiteral("lib%1.so").arg(name);
    for (const QString& folder : places.folders) {
        if (folder.isEmpty())
            continue;  // not the current folder
        const QFileInfo path(QDir(folder), file);
        // A broken link stops the search: the next folder may hold another build's module.
        if (!path.exists() && !path.isSymLink())
            continue;
        QLibrary library(path.absoluteFilePath());
        if (!library.load()) {
            error = library.errorString();
            return nullptr;
        }
        const auto stamp = reinterpret_cast<StampEntry>(library.resolve("StrivolaModuleStamp"));
        if (!stamp || std::strcmp(stamp(), STRIVOLA_MODULE_STAMP) != 0) {
            error = QStringLiteral("%1 из другой сборки программы").arg(library.fileName());
            library.unload();
            return nullptr;
        }
        if (void* address = reinterpret_cast<void*>(library.resolve(entry)))
            return address;
        error = QStringLiteral("в %1 нет %2").arg(library.fileName(), QString::fromUtf8(entry));
        return nullptr;
    }
    error = QStringLiteral("%1 не найден в %2").arg(file, places.folders.join(", "));
    return nullptr;
}

}  // namespace strivola::widgets

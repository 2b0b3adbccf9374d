/*
 * Looks for a module's file in a list of folders, in order, loads it and resolves one named entry
 * in it. The first folder that holds the file settles the outcome: if loading or resolving fails
 * there, later folders are not tried. Success leaves the error text untouched, so only the
 * returned pointer tells the two apart.
 */
#include "widgets/module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "platform/modules.h"

namespace strivola::widgets {

ModulePlaces ModulePlaces::Standard()
{
    QStringList folders;
    for (const std::string& folder :
         platform::ModuleFolders(QCoreApplication::applicationDirPath().toStdString()))
        folders << QString::fromStdString(folder);
    return {folders};
}

void* ModuleEntry(const ModulePlaces& places, const QString& name, const char* entry,
                  QString& error)
{
    const QString file = QString::fromStdString(platform::ModuleFileName(name.toStdString()));
    for (const QString& folder : places.folders) {
        if (folder.isEmpty())
            continue;  // not the current folder
        const QFileInfo path(QDir(folder), file);
        // A broken link is the module this folder was meant to hold: reported, not passed over.
        if (!path.exists() && !path.isSymLink())
            continue;
        // QLibrary's destructor does not unload the file, so the address returned below stays
        // valid after this local object is gone.
        QLibrary library(path.absoluteFilePath());
        if (!library.load()) {
            error = library.errorString();
            return nullptr;
        }
        if (void* address = reinterpret_cast<void*>(library.resolve(entry)))
            return address;
        error = QCoreApplication::translate("strivola::widgets::Module", "в %1 нет %2")
                    .arg(library.fileName(), QString::fromUtf8(entry));
        return nullptr;
    }
    // Reached when no folder held the file, an empty list included.
    error = QCoreApplication::translate("strivola::widgets::Module", "%1 не найден в %2")
                .arg(file, places.folders.join(", "));
    return nullptr;
}

}  // namespace strivola::widgets

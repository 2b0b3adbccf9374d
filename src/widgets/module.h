#pragma once

#include <QString>
#include <QStringList>

namespace strivola::widgets {

// Parts of the program that need big libraries of their own (the forecast
// chart) are built as modules and loaded the first time they are used, so
// that those libraries never slow the program's start.
struct ModulePlaces {
    // The folders looked in, in order.
    QStringList folders;

    // Where the running program's modules are (platform::ModuleFolders):
    // on Linux the build tree's lib/strivola/ beside its bin/, then where the
    // program installs them; on Windows the program's own folder.
    static ModulePlaces Standard();
};

// The address of `entry` in the module <name> (lib<name>.so, <name>.dll:
// platform::ModuleFileName) from the first folder
// that holds it; nullptr, with the reason in `error`, when none does or the
// module cannot be loaded. A module links the library the program's own
// code is in (strivola_core), so the two share every object and its
// type. A module stays loaded until the program ends.
void* ModuleEntry(const ModulePlaces& places, const QString& name, const char* entry,
                  QString& error);

// ModuleEntry from the standard places, as the entry's function type F.
template <typename F>
F ModuleFunction(const QString& name, const char* entry, QString& error)
{
    return reinterpret_cast<F>(ModuleEntry(ModulePlaces::Standard(), name, entry, error));
}

}  // namespace strivola::widgets

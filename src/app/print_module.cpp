/*
 * Fetches a print module function by name from the standard module places, as an untyped pointer.
 */
#include "app/print_module.h"

#include "widgets/module.h"

namespace strivola::app {

void* PrintEntry(const char* entry, QString& error)
{
    return widgets::ModuleEntry(widgets::ModulePlaces::Standard(), kPrintModule, entry, error);
}

}  // namespace strivola::app

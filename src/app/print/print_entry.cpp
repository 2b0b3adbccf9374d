// The print module's entry points: the program finds them by name.
#include <type_traits>

#include "app/print/print_here.h"
#include "app/print/print_module.h"

// C linkage keeps each name unmangled for the lookup, and default visibility exports it even when
// the module is built with hidden symbols.
#define STRIVOLA_ENTRY extern "C" __attribute__((visibility("default")))

STRIVOLA_ENTRY void StrivolaPrintTables(strivola::app::PrintJob* job)
{
    strivola::app::PrintTablesHere(job->parent, *job->printing, job->documentName,
                                   std::move(job->sections));
}

STRIVOLA_ENTRY void StrivolaPrintPreview(const strivola::app::PreviewJob* job)
{
    strivola::app::PrintPreviewHere(job->parent, *job->printer, *job->paint);
}

// A lookup by name checks no types: a signature that drifts from the header's pointer type has to
// stop the build here.
static_assert(std::is_same_v<decltype(&StrivolaPrintTables), strivola::app::PrintTablesEntry>);
static_assert(std::is_same_v<decltype(&StrivolaPrintPreview), strivola::app::PrintPreviewEntry>);

// The print module's entry points: the program finds them by name.
#include "app/print_here.h"
#include "app/print_module.h"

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

/*
 * Maps a refusal to its exit status; callers must rule out an answer first.
 */
#include "cli/calculator.h"

#include "cli/status.h"

namespace strivola::cli {

int StatusOf(const Outcome& o)
{
    return o.failure == FailureKind::Format ? kExitFormat : kExitRange;
}

}  // namespace strivola::cli

/*
 * Trims glibc's heap, with no spare room kept at its top.
 */
#include <malloc.h>

#include "platform/memory.h"

namespace strivola::platform {

void GiveBackFreeMemory()
{
    malloc_trim(0);
}

}  // namespace strivola::platform

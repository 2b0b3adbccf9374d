#include "platform/memory.h"

namespace strivola::platform {

// The Windows heap gives back freed pages itself.
void GiveBackFreeMemory() {}

}  // namespace strivola::platform

#pragma once

namespace strivola::platform {

// Hands the memory the allocator keeps free back to the system, after a piece of work
// that held much of it in many small pieces; where the allocator does so by itself, nothing.
void GiveBackFreeMemory();

}  // namespace strivola::platform

/*
 * Checks two environment variables for a display without connecting to one.
 */
#include <cstdlib>

#include "platform/display.h"

namespace strivola::platform {

namespace {

bool Unset(const char* name)
{
    const char* value = std::getenv(name);
    // An empty value counts as unset.
    return value == nullptr || *value == '\0';
}

}  // namespace

bool NoDisplayInEnvironment()
{
    return Unset("DISPLAY") && Unset("WAYLAND_DISPLAY");
}

}  // namespace strivola::platform

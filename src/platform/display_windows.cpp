/*
 * Answers without looking at the environment, so DISPLAY has no effect here.
 */
#include "platform/display.h"

namespace strivola::platform {

bool NoDisplayInEnvironment()
{
    return false;
}

}  // namespace strivola::platform

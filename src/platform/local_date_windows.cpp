#include "platform/local_date.h"

namespace strivola::platform {

LocalDate LocalDateAt(std::time_t at)
{
    // The reentrant form: std::localtime's one buffer is shared with every other thread.
    std::tm local{};
    if (localtime_s(&local, &at) != 0)
        return {1970, 1, 1};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

LocalDate Today()
{
    return LocalDateAt(std::time(nullptr));
}

}  // namespace strivola::platform

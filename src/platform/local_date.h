#pragma once

#include <ctime>

namespace strivola::platform {

struct LocalDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
};

// The calendar date at the moment `at` where the user is (the system's time zone, TZ).
LocalDate LocalDateAt(std::time_t at);

// Today's date where the user is.
LocalDate Today();

}  // namespace strivola::platform

#pragma once

#include <memory>
#include <string>

#include "journal/journal.h"
#include "journal/store.h"

namespace strivola::journal {

struct Journal::Impl {
    std::string location;
    std::unique_ptr<Store> store;
    std::string readOnlyReason;
    bool empty = false;  // a missing file opened read-only: nothing to read
};

}  // namespace strivola::journal

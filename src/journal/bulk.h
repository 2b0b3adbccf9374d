#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "journal/store.h"

// The import's one hot statement, a result added unless it is there
// already. On SQLite it goes straight through the driver's own handle with
// UTF-8 texts bound in place, which takes a large import to a few times the
// sqlite3 shell's own; another store runs the same statement through Qt.
namespace strivola::journal {

class ResultInserter {
public:
    explicit ResultInserter(Store& store);
    ResultInserter(const ResultInserter&) = delete;
    ResultInserter& operator=(const ResultInserter&) = delete;
    ~ResultInserter();

    struct Row {
        std::int64_t athlete = 0;
        std::string_view date, event, text, note;
        double value = 0, level = 0, levelMen = 0;
    };
    // True when added, false when an equal result was there. Throws Error.
    bool Insert(const Row& row);

private:
    struct Native;
    Store& store_;
    std::unique_ptr<Native> native_;
};

}  // namespace strivola::journal

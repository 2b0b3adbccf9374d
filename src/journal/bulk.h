#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "journal/store.h"
#include "sheet/journal_import.h"

// The import's hot statements: a result added unless it is there already,
// and its athlete found or added. On SQLite they go straight through the
// driver's own handle with UTF-8 texts bound in place, which takes a large
// import to a few times the sqlite3 shell's own; on a server, where each
// statement is a round trip, the results go through COPY on the connection
// Qt's driver holds.
namespace strivola::journal {

// The import's athletes, looked up by name and sex and added. On SQLite
// through the driver's own handle too, since a file of a million athletes
// asks for a million of each; on a server through Qt.
class AthleteWriter {
public:
    struct Known {
        std::int64_t id = 0;
        std::optional<int> birthYear;
        std::string group;
        std::string note;
    };
    explicit AthleteWriter(Store& store);
    AthleteWriter(const AthleteWriter&) = delete;
    AthleteWriter& operator=(const AthleteWriter&) = delete;
    ~AthleteWriter();

    // Every athlete named so, of that sex. Throws Error.
    std::vector<Known> Named(const std::string& name, Sex sex);
    // Adds the row's athlete; its id. Throws Error.
    std::int64_t Add(const sheet::ImportRow& row);

private:
    struct Native;
    Store& store_;
    std::unique_ptr<Native> native_;
};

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
        // Counted already as a row that kept stored details: not again for its note.
        bool counted = false;
    };
    // Adds the row unless an equal result is there (or was given before).
    // Throws Error, here or at a later row or at Finish.
    void Insert(const Row& row);
    // Stores what is held back; then the counts are whole.
    void Finish();
    std::int64_t Added() const { return added_; }
    std::int64_t Skipped() const { return skipped_; }
    // Rows skipped as repeats of a stored result with another note (which
    // stays).
    std::int64_t OtherNotes() const { return otherNotes_; }

private:
    void Flush();
    void CountOtherNotes();

    struct Native;
    struct Copy;
    struct Batch;
    Store& store_;
    std::unique_ptr<Native> native_;
    std::unique_ptr<Copy> copy_;
    std::unique_ptr<Batch> batch_;
    std::int64_t added_ = 0, skipped_ = 0, otherNotes_ = 0;
};

}  // namespace strivola::journal

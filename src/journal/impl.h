#pragma once

#include <QDateTime>

#include <memory>
#include <string>

#include "journal/journal.h"
#include "journal/store.h"

namespace strivola::journal {

struct Journal::Impl {
    std::string location;
    std::unique_ptr<Store> store;
    // An unmade file's connection for its first change, until it has one.
    std::unique_ptr<Store> writer;
    std::string readOnlyReason;
    // The reason is the storage's, which refuses changes but reads whole.
    bool storageRefusesChanges = false;

    // A file's journal is read as it is and written only by a change.
    enum class Stage {
        Ready,    // read from the file, written there
        Missing,  // no file: read as empty, made whole by the first change
        Unmade,   // an empty file or an older schema: read from a copy in
                  // memory, made or migrated by the first change with it
    };
    Stage stage = Stage::Ready;
    bool server = false;
    std::string path;
    OpenOptions options;
    bool defaultPlace = false;  // the only place whose folder the program makes

    // The file's size and time when read as missing or unmade.
    std::pair<qint64, QDateTime> seen;

    // Opens the file as it is now.
    void Load();
    // Opens it again when another program has made or changed it since.
    void Follow();
    // The store to read from, followed first.
    Store& Reading()
    {
        Follow();
        // A change under way reads what it has done so far.
        if (writer && writer->InTransaction())
            return *writer;
        return *store;
    }
    // The store a change is made in, the file made or opened for writing
    // first; throws when the journal may not be changed.
    Store& Writing();
    // Refuses a change of a journal opened read-only.
    void RequireWritable() const;
    // Readies a file's store for changes: the schema is made or migrated by
    // the first one.
    static void ReadyForChanges(Store& store);
    // Fails unless every page of the file reads (SQLite's quick check).
    static void CheckWhole(Store& store);
};

}  // namespace strivola::journal

#pragma once

#include <QString>
#include <QStringList>

#include <string>

// What a journal's file is on the disk before SQLite is asked to open it,
// and how a new one is made: beside its name, whole, and put in place only
// when nothing is there yet, so that a reader sees no journal or all of it
// and a failed or refused first change leaves nothing behind.
namespace strivola::journal {

// Why the path cannot hold a journal (a folder, a device, a pipe), in the
// user's language; empty for a file or nothing.
std::string NotAFileReason(const std::string& path);

// Whether the file's folder is on storage mounted read-only.
bool OnReadOnlyStorage(const std::string& path);

// Whether this user may make files in the journal's folder, as SQLite must
// for the write-ahead files of a journal it opens for writing.
bool FolderTakesFiles(const std::string& path);

// The message of a change asked of a journal on read-only storage.
std::string ReadOnlyStorageMessage();

// Where a journal will be made: its folder, made (with the folders above
// it) when the place is the default one, else it must be there.
class JournalFolder {
public:
    JournalFolder(const std::string& path, bool makeIt);
    // Removes the folders made here unless Keep() was called.
    ~JournalFolder();
    JournalFolder(const JournalFolder&) = delete;
    JournalFolder& operator=(const JournalFolder&) = delete;
    void Keep() { made_.clear(); }

private:
    QStringList made_;
};

// A new, empty file beside the journal's path, removed with its SQLite
// companions unless placed.
class NewJournalFile {
public:
    explicit NewJournalFile(const std::string& path);
    ~NewJournalFile();
    NewJournalFile(const NewJournalFile&) = delete;
    NewJournalFile& operator=(const NewJournalFile&) = delete;

    const std::string& Path() const { return temp_; }
    // Puts it at the journal's path unless a file is there by now: false
    // then, and it stays to be removed.
    bool Place();

private:
    // Makes sure the file holds all that was written to it, its log
    // included; throws when it cannot.
    void Settle();

    std::string path_;
    std::string temp_;
    bool placed_ = false;
};

}  // namespace strivola::journal

#pragma once

#include <QTemporaryDir>

#include <string>
#include <vector>

#include "journal/journal.h"

// What the journal's tests share: a folder of their own, an import from a
// text, and the whole journal as one comparable text.
namespace strivola::journal::testing {

class Folder {
public:
    Folder();
    std::string Path(const std::string& name) const;

private:
    QTemporaryDir dir_;
};

ImportReport ImportText(Journal& j, const std::string& csv);
// Every athlete and result with every stored field, ids apart.
std::string Dump(const Journal& j);
std::string FileBytes(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
// Runs the sqlite3 shell on a file; its output.
std::string Sqlite3(const std::string& path, const std::string& sql);

}  // namespace strivola::journal::testing

#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/io.h"

// strivola-calc journal: the athletes' journal from the command line.
//
//   strivola-calc journal [--db PATH] import FILE|-
//   strivola-calc journal [--db PATH] export [--csv|--json]
//   strivola-calc journal [--db PATH] athlete NAME [--sex men|women] [--csv|--json]
//   strivola-calc journal [--db PATH] rank [--from DATE] [--to DATE] [--sex men|women]
//                                          [--group G] [--csv|--json]
namespace strivola::cli {

std::string_view JournalUsageText();

// The arguments for RunJournal when a command line asks for the journal
// ("strivola-calc journal ...", or "strivola-calc --lang CODE journal ...",
// whose language is in force already); nothing for any other command.
std::optional<std::vector<std::string>> JournalArguments(const std::vector<std::string>& args);

// args as main has them, args[1] being "journal"; localeSeparator writes
// the marks. Returns the exit status.
int RunJournal(const std::vector<std::string>& args, const std::string& localeSeparator,
               ByteSource& in, ByteSink& out, std::ostream& err);

}  // namespace strivola::cli

#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/io.h"
#include "cli/mode_journal.h"

// strivola-calc journal run in process: its status and what it wrote.
namespace strivola::journal::testing {

struct CliRun {
    int status = 0;
    std::string out;
    std::string err;
};

// The words after "strivola-calc journal", with `in` as standard input.
inline CliRun RunJournalCli(const std::vector<std::string>& words, cli::ByteSource& in)
{
    std::vector<std::string> args = {"strivola-calc", "journal"};
    args.insert(args.end(), words.begin(), words.end());
    std::ostringstream out, err;
    cli::StreamSink sink(out);
    CliRun r;
    r.status = cli::RunJournal(args, ",", in, sink, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

inline CliRun RunJournalCli(const std::vector<std::string>& words, const std::string& in = "")
{
    std::istringstream input(in);
    cli::StreamSource source(input);
    return RunJournalCli(words, source);
}

}  // namespace strivola::journal::testing

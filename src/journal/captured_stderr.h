#pragma once

#include <cstdio>
#include <string>
#include <vector>

// What a library writes straight to the process's standard error (libpq
// warns of a ~/.pgpass others may read with fprintf, before any notice
// processor could be set) caught for the time this lives, so that the
// program says it in its own words, each line with its own prefix.
namespace strivola::journal {

class CapturedStderr {
public:
    CapturedStderr();
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;
    ~CapturedStderr();
    // Ends the capture: the lines written meanwhile, without their line ends.
    std::vector<std::string> Lines();

private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

}  // namespace strivola::journal

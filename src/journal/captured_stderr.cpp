// The one place that redirects a descriptor: POSIX's dup and dup2.
#include "journal/captured_stderr.h"

#include <unistd.h>

namespace strivola::journal {

CapturedStderr::CapturedStderr()
{
    // Text buffered before the capture goes to the real stderr, not into the file.
    std::fflush(stderr);
    file_ = std::tmpfile();
    if (!file_)
        return;  // then it goes out as it comes
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ < 0 || ::dup2(::fileno(file_), STDERR_FILENO) < 0) {
        if (saved_ >= 0)
            ::close(saved_);
        saved_ = -1;
        std::fclose(file_);
        // A null file_ makes Lines() return early, leaving descriptor 2 alone.
        file_ = nullptr;
    }
}

CapturedStderr::~CapturedStderr()
{
    // Puts stderr back if Lines() was never called; otherwise file_ is null and nothing happens.
    Lines();
}

std::vector<std::string> CapturedStderr::Lines()
{
    std::vector<std::string> lines;
    if (!file_)
        return lines;
    // Must precede dup2, or text still buffered would miss the file and reach the real stderr.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
    std::rewind(file_);
    std::string line;
    for (int c; (c = std::fgetc(file_)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
        } else if (!line.empty()) {
            lines.push_back(std::move(line));
            // A moved-from string has no promised content.
            line.clear();
        }
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    std::fclose(file_);
    file_ = nullptr;
    return lines;
}

}  // namespace strivola::journal

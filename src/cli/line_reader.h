#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/io.h"

namespace strivola::cli {

struct InputLine {
    std::string text;      // without its line end; of a long line only its start
    bool tooLong = false;  // longer than the reader's limit
};

// Lines of a byte source read in bounded chunks: whatever the input, the
// reader holds at most one chunk and the limit's worth of one line. A line
// ends at "\n" (a CR before it is dropped) or at the end of the input.
class LineReader {
public:
    static constexpr std::size_t kMaxLine = std::size_t{1} << 20;
    static constexpr std::size_t kChunk = std::size_t{1} << 16;

    enum class Status { Line, End, Error };

    explicit LineReader(ByteSource& source, std::size_t maxLine = kMaxLine);

    Status Next(InputLine& line);

    // What the reader holds now, for the test that it stays bounded.
    std::size_t HeldCapacity() const { return chunk_.capacity(); }

private:
    ByteSource& source_;
    std::size_t maxLine_;
    std::vector<char> chunk_;
    std::size_t pos_ = 0;  // the unread part of chunk_ is [pos_, end_)
    std::size_t end_ = 0;
    bool atEnd_ = false;
};

}  // namespace strivola::cli

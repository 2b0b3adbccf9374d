/*
 * Cuts a byte source into lines, refilling one chunk as it runs out. Next may join a line from
 * several chunks or take several lines from one, with pos_ and end_ carrying the unread part
 * between calls. Once the source reports its end, atEnd_ keeps it from being read again.
 */
#include "cli/line_reader.h"

#include <algorithm>
#include <cstring>

namespace strivola::cli {

LineReader::LineReader(ByteSource& source, std::size_t maxLine)
    : source_(source), maxLine_(maxLine), chunk_(kChunk)
{
}

LineReader::Status LineReader::Next(InputLine& line)
{
    line.text.clear();
    line.tooLong = false;
    // One byte over the limit is kept so that a CR before the newline
    // leaves a line of exactly the limit within it.
    const std::size_t keep = maxLine_ + 1;
    std::uint64_t length = 0;
    char last = 0;
    bool any = false;
    while (true) {
        if (pos_ == end_) {
            if (atEnd_)
                break;
            const std::ptrdiff_t n = source_.Read(chunk_.data(), chunk_.size());
            if (n < 0)
                return Status::Error;
            if (n == 0) {
                atEnd_ = true;
                continue;
            }
            pos_ = 0;
            end_ = static_cast<std::size_t>(n);
        }
        // An empty line counts too, so it is returned as Line; End means that no byte was left.
        any = true;
        const char* from = chunk_.data() + pos_;
        const char* newline = static_cast<const char*>(std::memchr(from, '\n', end_ - pos_));
        const std::size_t part = newline ? static_cast<std::size_t>(newline - from) : end_ - pos_;
        if (part > 0) {
            if (line.text.size() < keep)
                line.text.append(from, std::min(part, keep - line.text.size()));
            // Counts the whole line, even the part not kept, so tooLong can be told afterwards.
            length += part;
            last = from[part - 1];
        }
        pos_ += part;
        if (newline) {
            ++pos_;
            // last survives a refill, so a CR and newline split between chunks still match. With a
            // limit of 4, "abcd\r" drops from length 5 to 4 and loses its kept CR.
            if (last == '\r' && length > 0) {
                --length;
                if (line.text.size() > length)
                    line.text.pop_back();
            }
            break;
        }
    }
    if (!any)
        return Status::End;
    if (length > maxLine_) {
        line.tooLong = true;
        line.text.resize(std::min<std::size_t>(line.text.size(), maxLine_));
    }
    return Status::Line;
}

}  // namespace strivola::cli

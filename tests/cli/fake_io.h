#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/io.h"

// A source and a sink that the tests can make fail at a chosen point.
namespace strivola::cli::testing {

// Serves text in reads of at most `step` bytes, then the end, or a read
// error once failAfter bytes are served.
class FakeSource final : public ByteSource {
public:
    explicit FakeSource(std::string text, std::size_t step = 7,
                        std::size_t failAfter = std::string::npos)
        : text_(std::move(text)), step_(step), failAfter_(failAfter)
    {
    }
    std::ptrdiff_t Read(char* buffer, std::size_t size) override
    {
        if (pos_ >= failAfter_)
            return -1;
        std::size_t n = std::min({size, step_, text_.size() - pos_, failAfter_ - pos_});
        std::memcpy(buffer, text_.data() + pos_, n);
        pos_ += n;
        return static_cast<std::ptrdiff_t>(n);
    }
    std::string Failure() const override { return "Input/output error"; }
    std::size_t served() const { return pos_; }

private:
    std::string text_;
    std::size_t step_;
    std::size_t failAfter_;
    std::size_t pos_ = 0;
};

// Takes writes until `room` bytes are taken; a write that does not fit fails.
class FakeSink final : public ByteSink {
public:
    explicit FakeSink(std::size_t room = std::string::npos) : room_(room) {}
    bool Write(std::string_view bytes) override
    {
        ++writes;
        if (failed || bytes.size() > room_ - text.size()) {
            failed = true;
            return false;
        }
        text += bytes;
        return true;
    }
    std::string Failure() const override { return "No space left on device"; }

    std::string text;
    int writes = 0;
    bool failed = false;

private:
    std::size_t room_;
};

}  // namespace strivola::cli::testing

/*
 * Builds JSON text in place at the end of a string, tracking commas so that callers need not.
 * Values pass through BeforeValue, which writes a comma when one is due, and then through Put,
 * which takes room from Room and moves size_ on. Each Begin call pushes a flag on hasItems_ and
 * its End call pops it, so the calls must be paired.
 */
#include "cli/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace strivola::cli {

void JsonWriter::BeforeValue()
{
    // In {"a":1,"b":2} the key a finds the flag at 0 and sets it, the value 1 returns here because
    // it follows its key, and the key b finds the flag set and puts the comma.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasItems_.empty()) {
        if (hasItems_.back())
            Put(',');
        hasItems_.back() = 1;
    }
}

JsonWriter& JsonWriter::BeginObject()
{
    BeforeValue();
    Put('{');
    hasItems_.push_back(0);
    return *this;
}

JsonWriter& JsonWriter::EndObject()
{
    Put('}');
    hasItems_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray()
{
    BeforeValue();
    Put('[');
    hasItems_.push_back(0);
    return *this;
}

JsonWriter& JsonWriter::EndArray()
{
    Put(']');
    hasItems_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key)
{
    BeforeValue();
    Put('"');
    Put(key);
    Put("\":");
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value)
{
    BeforeValue();
    Put('"');
    StringBody(value);
    Put('"');
    return *this;
}

JsonWriter& JsonWriter::Item(std::string_view json)
{
    BeforeValue();
    Put(json);
    return *this;
}

void JsonWriter::Grow(std::size_t n)
{
    // Steps of a few kilobytes: the room is zeroed when it is made, and a
    // caller's text may already be long.
    constexpr std::size_t kStep = 4096;
    // Counts from size_, since what lies beyond is spare: 10 bytes asked at size_ 100 make the
    // string 4196 long. The text may move, so a pointer from an earlier Room no longer holds.
    out_->resize(size_ + std::max(n, kStep));
}

JsonWriter& JsonWriter::EscapedBody(std::string_view value)
{
    std::size_t run = 0;  // start of the characters that need no escape
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (!NeedsEscape(value[i]))
            continue;
        // Flushes the plain characters before this one in a single copy; the run then restarts
        // after it.
        Put(value.substr(run, i - run));
        run = i + 1;
        switch (c) {
            case '"':
                Put("\\\"");
                break;
            case '\\':
                Put("\\\\");
                break;
            case '\n':
                Put("\\n");
                break;
            case '\t':
                Put("\\t");
                break;
            case '\r':
                Put("\\r");
                break;
            default: {
                static constexpr char kHex[] = "0123456789abcdef";
                const char esc[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
                Put(std::string_view(esc, sizeof esc));
            }
        }
    }
    Put(value.substr(run));
    return *this;
}

JsonWriter& JsonWriter::Number(double value)
{
    BeforeValue();
    return NumberBody(value);
}

JsonWriter& JsonWriter::NumberBody(double value)
{
    if (!std::isfinite(value)) {
        Put("null");  // the model never yields one; JSON has no spelling for it
        return *this;
    }
    constexpr std::size_t kLongest = 32;  // of the shortest text of any double
    char* at = Room(kLongest);
    // Advances by what was written, not by what was reserved: 0.5 takes 3 bytes and the other 29
    // stay spare.
    size_ += static_cast<std::size_t>(std::to_chars(at, at + kLongest, value).ptr - at);
    return *this;
}

JsonWriter& JsonWriter::Integer(long long value)
{
    BeforeValue();
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    Put(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
    return *this;
}

}  // namespace strivola::cli

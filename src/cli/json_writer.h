#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace strivola::cli {

// A compact JSON writer for the calculator's fixed shapes: hand-written so
// that a batch of 100,000 answers stays fast and numbers stay locale-free.
class JsonWriter {
public:
    // Writes into a text of its own, or appends to the caller's, which
    // holds spare room at its end until the writer is gone.
    JsonWriter() : out_(&own_), size_(0) {}
    explicit JsonWriter(std::string& out) : out_(&out), size_(out.size()) {}
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;
    ~JsonWriter() { out_->resize(size_); }

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // Keys are the program's own ASCII names and are written unescaped.
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view value);
    JsonWriter& Number(double value);  // shortest text that reads back exactly
    JsonWriter& Integer(long long value);

    // For hot loops of like objects: Item starts a value with text the caller
    // has already written as JSON; Raw and StringBody continue it (StringBody
    // escapes, without the quotes); NumberBody writes a number in place.
    JsonWriter& Item(std::string_view json);
    JsonWriter& Raw(std::string_view json)
    {
        Put(json);
        return *this;
    }
    JsonWriter& StringBody(std::string_view value)
    {
        for (const char c : value) {
            if (NeedsEscape(c))
                return EscapedBody(value);
        }
        Put(value);
        return *this;
    }
    JsonWriter& NumberBody(double value);

    const std::string& Text()
    {
        out_->resize(size_);
        return *out_;
    }

private:
    static bool NeedsEscape(char c)
    {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == '"' || u == '\\';
    }
    JsonWriter& EscapedBody(std::string_view value);
    void BeforeValue();
    // The text is written in place into room made ahead, not appended piece
    // by piece: a batch writes thousands of short pieces per line.
    char* Room(std::size_t n)
    {
        if (out_->size() - size_ < n)
            Grow(n);
        return out_->data() + size_;
    }
    void Grow(std::size_t n);
    void Put(char c)
    {
        *Room(1) = c;
        ++size_;
    }
    void Put(std::string_view s)
    {
        std::memcpy(Room(s.size()), s.data(), s.size());
        size_ += s.size();
    }

    std::string own_;
    std::string* out_;
    std::size_t size_;  // of the text written; out_ may be longer, by the room ahead
    std::vector<unsigned char> hasItems_;  // per open container: written an item yet
    bool afterKey_ = false;
};

}  // namespace strivola::cli

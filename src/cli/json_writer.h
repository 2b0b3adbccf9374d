#pragma once

#include <algorithm>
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
    JsonWriter() { out_.resize(4096); }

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
    JsonWriter& Raw(std::string_view json);
    JsonWriter& StringBody(std::string_view value);
    JsonWriter& NumberBody(double value);

    std::string str() const { return out_.substr(0, size_); }

private:
    void BeforeValue();
    void Grow(std::size_t more) { out_.resize(std::max(out_.size() * 2, size_ + more)); }
    void Put(char c)
    {
        if (size_ == out_.size())
            Grow(1);
        out_[size_++] = c;
    }
    void Put(std::string_view s)
    {
        if (size_ + s.size() > out_.size())
            Grow(s.size());
        std::memcpy(out_.data() + size_, s.data(), s.size());
        size_ += s.size();
    }

    std::string out_;  // written up to size_; the rest is room to grow
    std::size_t size_ = 0;
    std::vector<unsigned char> hasItems_;  // per open container: written an item yet
    bool afterKey_ = false;
};

}  // namespace strivola::cli

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace strivola::cli {

// A compact JSON writer for the calculator's fixed shapes: hand-written so
// that a batch of 100,000 answers stays fast and numbers stay locale-free.
class JsonWriter {
public:
    // Writes into a text of its own, or appends to the caller's.
    JsonWriter() : out_(&own_) {}
    explicit JsonWriter(std::string& out) : out_(&out) {}
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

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

    const std::string& Text() const { return *out_; }

private:
    void BeforeValue();
    void Put(char c) { out_->push_back(c); }
    void Put(std::string_view s) { out_->append(s); }

    std::string own_;
    std::string* out_;
    std::vector<unsigned char> hasItems_;  // per open container: written an item yet
    bool afterKey_ = false;
};

}  // namespace strivola::cli

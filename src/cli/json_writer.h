#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace strivola::cli {

// A compact JSON writer for the calculator's fixed shapes: hand-written so
// that a batch of 100,000 answers stays fast and numbers stay locale-free.
class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view value);
    JsonWriter& Number(double value);  // shortest text that reads back exactly
    JsonWriter& Integer(long long value);

    const std::string& str() const { return out_; }

private:
    void BeforeValue();

    std::string out_;
    std::vector<bool> hasItems_;
    bool afterKey_ = false;
};

}  // namespace strivola::cli

#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// The text of one shown result. A recalculation writes some forty of them
// at a time; each is a few characters, written straight into the object, so
// that filling a column is neither an allocation nor a copy per cell. A text
// longer than the room inside (huge values, long separators) lives on the
// heap. It reads wherever a std::string or std::string_view is wanted.
namespace strivola::model {

class ResText {
public:
    // Every time below 2^53 s and every mark below 10^6 with a separator of
    // up to 16 bytes; the whole object is no bigger than a std::string and a
    // pointer.
    static constexpr std::size_t kInline = 28;

    ResText() noexcept = default;
    ResText(std::string_view text) { Assign(text); }
    ResText(const char* text) : ResText(std::string_view(text)) {}
    // Explicit, so that a choice between a std::string and a ResText
    // (`c ? s : t`) settles on the std::string.
    explicit ResText(const std::string& text) : ResText(std::string_view(text)) {}
    ResText(const ResText& other) { CopyFrom(other); }
    ResText(ResText&& other) noexcept;
    ~ResText() { delete[] heap_; }

    ResText& operator=(const ResText& other);
    ResText& operator=(ResText&& other) noexcept;
    ResText& operator=(std::string_view text)
    {
        Assign(text);
        return *this;
    }
    ResText& operator=(const char* text) { return *this = std::string_view(text); }
    ResText& operator=(const std::string& text) { return *this = std::string_view(text); }

    const char* data() const noexcept { return heap_ ? heap_ : inline_; }
    std::size_t size() const noexcept { return size_; }
    std::size_t length() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size_; }
    std::string_view view() const noexcept { return {data(), size_}; }
    std::string str() const { return std::string(view()); }

    operator std::string_view() const noexcept { return view(); }
    operator std::string() const { return str(); }

    // Replaces the text with what write(char* out) puts at out, at most
    // room characters; write returns the end of what it wrote. The old text
    // is gone once write is called, so write must not throw.
    template <typename Write>
    void Overwrite(std::size_t room, Write write)
    {
        char* out = Room(room);
        const auto size = static_cast<std::size_t>(write(out) - out);
        assert(size <= room);  // past the room inside, the next object is overwritten
        size_ = static_cast<std::uint32_t>(size);
    }

    friend bool operator==(const ResText& a, const ResText& b) noexcept
    {
        return a.view() == b.view();
    }
    friend bool operator==(const ResText& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const ResText& a, const char* b) noexcept
    {
        return a.view() == std::string_view(b);
    }
    friend bool operator==(const ResText& a, const std::string& b) noexcept
    {
        return a.view() == std::string_view(b);
    }
    friend std::ostream& operator<<(std::ostream& os, const ResText& text);

private:
    void Assign(std::string_view text);
    void CopyFrom(const ResText& other);
    // Storage for room characters; what was there is lost.
    char* Room(std::size_t room)
    {
        char* out = inline_;
        if (room > kInline)
            out = HeapRoom(room);
        else if (heap_)
            Release();
        size_ = 0;  // an empty text until the writer is done, whatever it does
        return out;
    }
    char* HeapRoom(std::size_t room);
    void Release() noexcept;

    char* heap_ = nullptr;  // the text when it is longer than kInline
    std::uint32_t size_ = 0;
    // Always initialised, so that a copy takes the whole array at once.
    char inline_[kInline] = {};
};

}  // namespace strivola::model

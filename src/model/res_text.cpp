/*
 * Manages where a result's text lives: in the array inside the object or in a heap block it owns.
 * A non-null heap_ means the block holds the text, so each change of place must keep heap_ and
 * size_ in step.
 */
#include "model/res_text.h"

#include <cstring>
#include <ostream>

namespace strivola::model {

ResText::ResText(ResText&& other) noexcept : heap_(other.heap_), size_(other.size_)
{
    std::memcpy(inline_, other.inline_, kInline);
    // Ownership has passed on; a pointer left here would be freed by both destructors.
    other.heap_ = nullptr;
    other.size_ = 0;
}

ResText& ResText::operator=(const ResText& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

ResText& ResText::operator=(ResText&& other) noexcept
{
    if (this != &other) {
        Release();
        heap_ = other.heap_;
        size_ = other.size_;
        std::memcpy(inline_, other.inline_, kInline);
        other.heap_ = nullptr;
        other.size_ = 0;
    }
    return *this;
}

void ResText::CopyFrom(const ResText& other)
{
    if (other.heap_) {
        Assign(other.view());
        return;
    }
    if (heap_)
        Release();
    std::memcpy(inline_, other.inline_, kInline);
    size_ = other.size_;
}

void ResText::Assign(std::string_view text)
{
    // The source may lie inside this text's own storage.
    if (text.size() <= kInline) {
        // An empty view may have a null pointer, which memmove does not accept even for zero
        // bytes.
        if (!text.empty())
            std::memmove(inline_, text.data(), text.size());
        // Freed only after the copy, since the source may lie in this block.
        if (heap_)
            Release();
    } else {
        char* room = new char[text.size()];
        std::memcpy(room, text.data(), text.size());
        delete[] heap_;
        heap_ = room;
    }
    size_ = static_cast<std::uint32_t>(text.size());
}

char* ResText::HeapRoom(std::size_t room)
{
    // Allocated before the old block is freed, so a throwing new leaves the object intact.
    char* fresh = new char[room];
    delete[] heap_;
    heap_ = fresh;
    return fresh;
}

void ResText::Release() noexcept
{
    delete[] heap_;
    heap_ = nullptr;
}

std::ostream& operator<<(std::ostream& os, const ResText& text)
{
    return os << text.view();
}

}  // namespace strivola::model

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// UTF-8 as the command line meets it: arguments and input lines are bytes,
// while every JSON text the program writes must decode cleanly.
namespace strivola::cli {

struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 1;  // bytes taken: the character, or the ill-formed part
    bool ok = false;
};

// The character at the start of bytes (which must not be empty). When the
// bytes there are ill-formed, length is that of the maximal subpart that a
// decoder replaces with one U+FFFD.
Utf8Char DecodeUtf8(std::string_view bytes);

// The code point when text is exactly one well-formed character.
std::optional<char32_t> SingleCharacter(std::string_view text);

// Text with every ill-formed part replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

}  // namespace strivola::cli

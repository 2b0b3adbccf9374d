#pragma once

#include <string_view>

// Strict readers for what the command line writes, kept apart from the
// program's own writer so that they share none of its mistakes.
namespace strivola::fuzzing {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text);

// Exactly one JSON value (RFC 8259), with blanks around it allowed and
// nothing else; its strings are valid UTF-8 with well-formed escapes.
bool IsJsonValue(std::string_view text);
// The same, and the value is an object.
bool IsJsonObject(std::string_view text);

}  // namespace strivola::fuzzing

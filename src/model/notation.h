#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/res_text.h"

// Result texts. A time is seconds with the fixed separators ":" (hours),
// "." (minutes) and "," (fraction): "2:09.04", "1.42,47", "44,36", "9,850".
// A mark is metres with two decimals from 3 m up and three below, written
// with the user's decimal separator, which callers pass in.
namespace strivola::model {

// The runtime's string-to-integer conversion: leading blanks, an optional
// sign, then decimal digits to the end of the field, in the 32-bit signed
// range. No hexadecimal.
std::optional<std::int32_t> StrToInt(std::string_view field);

// Removes trailing blanks and NUL characters; nothing else.
void TrimTrailing(std::string& s);

std::string FormatTimeRes(double seconds);
std::string FormatMarkRes(double metres, std::string_view decimalSeparator);

// Room for the longest time or mark text, the decimal separator apart: a
// sign, the 309 whole digits of the largest double and the decimals.
inline constexpr std::size_t kResTextRoom = 320;

// The same texts written at out, which has room for kResTextRoom
// characters and the separator; both return the end of the text.
char* WriteTimeRes(char* out, double seconds);
char* WriteMarkRes(char* out, double metres, std::string_view decimalSeparator);

// The same texts written over an existing string, in its own storage when
// it has room: what a column of results refreshed in place wants.
void AssignTimeRes(std::string& text, double seconds);
void AssignMarkRes(std::string& text, double metres, std::string_view decimalSeparator);
void AssignTimeRes(ResText& text, double seconds);
void AssignMarkRes(ResText& text, double metres, std::string_view decimalSeparator);

// Both set value to 0 first, so it is 0 after a refusal; the text is not changed.
bool ParseTimeRes(std::string_view text, double& value);
bool ParseMarkRes(std::string_view text, double& value, std::string_view decimalSeparator);

// The runtime's text-to-number conversion: blanks around, an optional sign,
// digits with the given decimal separator, an optional exponent. Unlike
// ParseMarkRes an empty or blank text is no number. Value is 0 on refusal.
bool StrToFloat(std::string_view text, double& value, std::string_view decimalSeparator);

}  // namespace strivola::model

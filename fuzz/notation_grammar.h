#pragma once

#include <string_view>

// A second reading of the result notation, written from its grammar as
// small state tables and sharing no code with the model's parse routines,
// so that the two can be run side by side on the same texts.
namespace strivola::fuzzing {

// A time: [hours ":"] [minutes "."] seconds ["," fraction], each whole
// number a 32-bit signed field with leading blanks and a sign; the
// fraction's first four characters, padded with zeros, are one such field
// and whatever follows them is dropped. Trailing blanks and NULs are
// trimmed; an empty text is 0. Minutes and seconds are at most 59; a sum of
// whole seconds outside the 32-bit range is refused.
bool ReadTime(std::string_view text, double& value);

// A mark: blanks, a sign, digits with the one-character decimal separator,
// an optional exponent, blanks. Trailing blanks and NULs are trimmed; an
// empty text is 0. A number beyond the doubles is refused; one below them
// reads as the nearest double, zero included.
bool ReadMark(std::string_view text, char separator, double& value);

}  // namespace strivola::fuzzing

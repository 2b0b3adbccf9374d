#pragma once

#include <string>
#include <string_view>

// A distance row's metres as text: how the command line and the journal
// read them and write them.
namespace strivola::sheet {

// Digits, optionally a decimal point and digits, within the distance bounds
// (200 to 100000). False for anything else.
bool ParseMetres(std::string_view text, double& metres);
// The shortest text without an exponent that reads back: "1500", "21097.5".
std::string MetresText(double metres);

}  // namespace strivola::sheet

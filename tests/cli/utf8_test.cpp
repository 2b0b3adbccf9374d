/*
 * Checks, with tables of byte strings, how ValidUtf8() repairs text and when SingleCharacter()
 * accepts it. The first must keep well-formed text as it is and put one U+FFFD for each ill-formed
 * part; the second must give the character of a string that holds exactly one, and nothing
 * otherwise.
 */
#include "cli/utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using strivola::cli::SingleCharacter;
using strivola::cli::ValidUtf8;

struct Repair {
    std::string bytes;
    std::string valid;
};

TEST(Utf8, IllFormedPartsBecomeOneReplacementEach)
{
    const std::string r = "\xEF\xBF\xBD";
    // Some literals are split because a hex escape takes every hex digit that follows: \xFE and 1
    // in one literal would be read as \xFE1.
    for (const Repair& c : {
             Repair{"10,00", "10,00"}, Repair{"Высота · 2,366 €😀", "Высота · 2,366 €😀"},
             Repair{"\xFF\xFE"
                    "1",
                    r + r + "1"},
             Repair{"a\x80"
                    "b",
                    "a" + r + "b"},                      // a lone continuation byte
             Repair{"\xC0\xAF", r + r},                  // an overlong slash
             Repair{"\xE0\x80\xAF", r + r + r},          // overlong, three bytes
             Repair{"\xED\xA0\x80", r + r + r},          // a surrogate
             Repair{"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
             Repair{"\xE2\x82"
                    "x",
                    r + "x"},            // a cut sequence is one part
             Repair{"\xF0\x9F\x98", r},  // cut at the end
             Repair{"\xC2", r},
             Repair{std::string("1\0"
                                "2",
                                3),
                    std::string("1\0"
                                "2",
                                3)},  // NUL is well-formed
         }) {
        EXPECT_EQ(ValidUtf8(c.bytes), c.valid) << c.bytes;
    }
}

TEST(Utf8, SingleCharacter)
{
    EXPECT_EQ(SingleCharacter(","), U',');
    EXPECT_EQ(SingleCharacter("·"), U'\u00B7');
    EXPECT_EQ(SingleCharacter("٫"), U'\u066B');
    EXPECT_EQ(SingleCharacter("😀"), U'\U0001F600');
    // \xC0\xAC is an overlong comma and \xED\xBF\xBF the surrogate U+DFFF.
    for (const std::string bad : {"", ",,", "ab", "\xC2", "\xC0\xAC", "\x80", "·,", "\xED\xBF\xBF"})
        EXPECT_FALSE(SingleCharacter(bad)) << bad;
}

}  // namespace

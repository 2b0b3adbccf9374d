/*
 * Decodes UTF-8 by checking each byte against the range allowed at its position. DecodeUtf8 does
 * all the judging; SingleCharacter and ValidUtf8 rely on its ok flag and its length, so a change
 * to the ranges changes what both of them accept.
 */
#include "cli/utf8.h"

namespace strivola::cli {
namespace {

bool InRange(unsigned char c, unsigned lo, unsigned hi)
{
    return c >= lo && c <= hi;
}

}  // namespace

Utf8Char DecodeUtf8(std::string_view bytes)
{
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80)
        return {lead, 1, true};
    std::size_t need = 0;
    unsigned lo = 0x80;  // the allowed range of the second byte
    unsigned hi = 0xBF;
    char32_t code = 0;
    if (InRange(lead, 0xC2, 0xDF)) {
        need = 1;
        code = lead & 0x1F;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        need = 2;
        code = lead & 0x0F;
        lo = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        hi = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (InRange(lead, 0xF0, 0xF4)) {
        need = 3;
        code = lead & 0x07;
        lo = lead == 0xF0 ? 0x90 : 0x80;
        hi = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    } else {
        return {0, 1, false};
    }
    std::size_t i = 1;
    // When a byte fails, i is the count of bytes before it, so the failing byte stays outside the
    // bad part and is decoded afresh. For E2 82 41 the 41 fails at i = 2: the length is 2 and the
    // letter survives.
    for (; i <= need; ++i) {
        if (i == bytes.size())
            return {0, i, false};
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (i == 1 ? !InRange(c, lo, hi) : !InRange(c, 0x80, 0xBF))
            return {0, i, false};
        code = (code << 6) | (c & 0x3F);
    }
    return {code, i, true};
}

std::optional<char32_t> SingleCharacter(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const Utf8Char c = DecodeUtf8(text);
    if (!c.ok || c.length != text.size())
        return std::nullopt;
    return c.code;
}

std::string ValidUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t run = 0;  // start of the bytes known to be well-formed
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const Utf8Char c = DecodeUtf8(text.substr(i));
        if (!c.ok) {
            out.append(text.substr(run, i - run));
            out.append("\xEF\xBF\xBD");
            // Good bytes are copied in one piece when a bad part or the end is reached, so the
            // next piece starts just past the bad part.
            run = i + c.length;
        }
        i += c.length;
    }
    out.append(text.substr(run));
    return out;
}

}  // namespace strivola::cli

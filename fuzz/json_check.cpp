/*
 * Tells whether a text is well-formed UTF-8, or exactly one JSON value, without building anything
 * from it. The JSON check is a recursive descent in which all the parsing methods move one shared
 * cursor forward. The first mistake makes each caller return false in turn, so nothing backtracks
 * and the cursor's place after a failure has no meaning. Strings go through the same UTF-8 check
 * as plain text.
 */
#include "json_check.h"

#include <cstddef>
#include <cstdint>

namespace strivola::fuzzing {
namespace {

// Length of the UTF-8 sequence at text[i], or 0 if it is not well-formed.
std::size_t Utf8Sequence(std::string_view text, std::size_t i)
{
    // Past the end this gives 0x100, which is above every upper bound below, so a sequence cut
    // short fails the range checks without a length test of its own.
    const auto byte = [&](std::size_t k) -> unsigned {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0x100;
    };
    const unsigned b0 = byte(0);
    if (b0 < 0x80)
        return 1;
    std::size_t n = 0;
    unsigned lo = 0x80;
    unsigned hi = 0xbf;  // the bounds of the second byte
    // 0xc0 and 0xc1 are left out because they could only begin overlong forms. For E2 82 AC, n is
    // 3, 82 lies within 80..bf and so does AC, so the length is 3.
    if (b0 >= 0xc2 && b0 <= 0xdf) {
        n = 2;
    } else if (b0 >= 0xe0 && b0 <= 0xef) {
        n = 3;
        lo = b0 == 0xe0 ? 0xa0 : 0x80;  // no overlong forms
        hi = b0 == 0xed ? 0x9f : 0xbf;  // no surrogates
    } else if (b0 >= 0xf0 && b0 <= 0xf4) {
        n = 4;
        lo = b0 == 0xf0 ? 0x90 : 0x80;
        hi = b0 == 0xf4 ? 0x8f : 0xbf;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (byte(1) < lo || byte(1) > hi)
        return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(k) < 0x80 || byte(k) > 0xbf)
            return 0;
    return n;
}

class Reader {
public:
    explicit Reader(std::string_view text) : t_(text) {}

    // With `object` set, the first character after the blanks must be a brace. Only blanks may
    // follow the value: "{}" and a newline passes, "{} {}" does not. Member names are not
    // compared, so duplicates pass.
    bool Document(bool object)
    {
        Blanks();
        if ((object && Peek() != '{') || !Value(0))
            return false;
        Blanks();
        return i_ == t_.size();
    }

private:
    // Bounds the recursion, and with it the stack. The outermost value has depth 0, so 65 arrays
    // inside one another pass and a 66th is refused.
    static constexpr int kDeepest = 64;

    // The cast keeps bytes from 0x80 up positive, so that none of them can be taken for the -1
    // that marks the end.
    int Peek() const { return i_ < t_.size() ? static_cast<unsigned char>(t_[i_]) : -1; }
    bool Eat(char c)
    {
        if (Peek() != static_cast<unsigned char>(c))
            return false;
        ++i_;
        return true;
    }
    void Blanks()
    {
        while (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')
            ++i_;
    }
    bool Word(std::string_view w)
    {
        // substr() throws if i_ is past the end; Value() calls this only after Peek() has found a
        // letter there. In "truex" the word matches, and the caller then refuses the x.
        if (t_.substr(i_, w.size()) != w)
            return false;
        i_ += w.size();
        return true;
    }
    bool Digits()
    {
        const std::size_t from = i_;
        while (Peek() >= '0' && Peek() <= '9')
            ++i_;
        return i_ > from;
    }

    bool Value(int depth)
    {
        if (depth > kDeepest)
            return false;
        switch (Peek()) {
            case '{':
                return Object(depth);
            case '[':
                return Array(depth);
            case '"':
                return String();
            case 't':
                return Word("true");
            case 'f':
                return Word("false");
            case 'n':
                return Word("null");
            default:
                return Number();
        }
    }

    bool Object(int depth)
    {
        Eat('{');
        Blanks();
        if (Eat('}'))
            return true;
        // The empty object was dealt with above, so a member is required here and again after each
        // comma; a trailing comma is refused.
        do {
            Blanks();
            if (Peek() != '"' || !String())
                return false;
            Blanks();
            if (!Eat(':'))
                return false;
            Blanks();
            if (!Value(depth + 1))
                return false;
            Blanks();
        } while (Eat(','));
        return Eat('}');
    }

    bool Array(int depth)
    {
        Eat('[');
        Blanks();
        if (Eat(']'))
            return true;
        do {
            Blanks();
            if (!Value(depth + 1))
                return false;
            Blanks();
        } while (Eat(','));
        return Eat(']');
    }

    // Also reached for a character that starts no value, and at the end of the text, where it
    // fails for want of a digit. In "01" it stops after the 0, and the caller refuses the 1.
    bool Number()
    {
        Eat('-');
        if (!Eat('0') && !(Peek() >= '1' && Peek() <= '9' && Digits()))
            return false;
        if (Eat('.') && !Digits())
            return false;
        if (Eat('e') || Eat('E')) {
            if (!Eat('+'))
                Eat('-');
            if (!Digits())
                return false;
        }
        return true;
    }

    // Reads exactly four digits of either case: "00e9" gives 14 * 16 + 9 = 233. After a failure v
    // holds only a part.
    bool Hex4(unsigned& v)
    {
        v = 0;
        for (int k = 0; k < 4; ++k) {
            const int c = Peek();
            unsigned d = 0;
            if (c >= '0' && c <= '9')
                d = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                d = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                d = static_cast<unsigned>(c - 'A' + 10);
            else
                return false;
            v = v * 16 + d;
            ++i_;
        }
        return true;
    }

    bool String()
    {
        Eat('"');
        for (;;) {
            const int c = Peek();
            if (c < 0x20)  // the end of the text, or a control character unescaped
                return false;
            if (c == '"') {
                ++i_;
                return true;
            }
            if (c != '\\') {
                const std::size_t n = Utf8Sequence(t_, i_);
                if (n == 0)
                    return false;
                i_ += n;
                continue;
            }
            // If the backslash was the last character, e is -1 and the cursor ends one past the
            // end; the default case returns false at once, so it is not used again.
            ++i_;
            const int e = Peek();
            ++i_;
            switch (e) {
                case '"':
                case '\\':
                case '/':
                case 'b':
                case 'f':
                case 'n':
                case 'r':
                case 't':
                    break;
                case 'u': {
                    unsigned v = 0;
                    if (!Hex4(v))
                        return false;
                    if (v >= 0xdc00 && v <= 0xdfff)
                        return false;  // a low surrogate without its high half
                    if (v >= 0xd800 && v <= 0xdbff) {
                        unsigned low = 0;
                        if (!Eat('\\') || !Eat('u') || !Hex4(low) || low < 0xdc00 || low > 0xdfff)
                            return false;
                    }
                    break;
                }
                default:
                    return false;
            }
        }
    }

    std::string_view t_;
    std::size_t i_ = 0;
};

}  // namespace

bool IsUtf8(std::string_view text)
{
    // Steps by whole sequences, so a stray continuation byte is met as a first byte and refused.
    // An empty text is valid.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Utf8Sequence(text, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

bool IsJsonValue(std::string_view text)
{
    return Reader(text).Document(false);
}

bool IsJsonObject(std::string_view text)
{
    return Reader(text).Document(true);
}

}  // namespace strivola::fuzzing

#include "notation_grammar.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace strivola::fuzzing {
namespace {

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// ---- Whole-number fields -------------------------------------------------

enum FieldClass { FBlank, FSign, FDigit, FOther, kFieldClasses };
enum FieldState { Lead, Signed, Digits, FieldDead, kFieldStates };

// Blanks, then at most one sign, then at least one digit.
constexpr FieldState kField[kFieldStates][kFieldClasses] = {
    //          blank      sign       digit   other
    /* Lead   */ {Lead, Signed, Digits, FieldDead},
    /* Signed */ {FieldDead, FieldDead, Digits, FieldDead},
    /* Digits */ {FieldDead, FieldDead, Digits, FieldDead},
    /* Dead   */ {FieldDead, FieldDead, FieldDead, FieldDead},
};

FieldClass ClassOfField(char c)
{
    if (c == ' ')
        return FBlank;
    if (c == '+' || c == '-')
        return FSign;
    return IsDigit(c) ? FDigit : FOther;
}

// One field being read: its state and its value so far, held well past the
// 32-bit range without overflowing.
struct Field {
    FieldState state = Lead;
    bool negative = false;
    std::int64_t magnitude = 0;

    void Feed(char c)
    {
        state = kField[state][ClassOfField(c)];
        if (c == '-')
            negative = true;
        if (IsDigit(c) && magnitude <= (std::int64_t{1} << 40))
            magnitude = magnitude * 10 + (c - '0');
    }
    // The field's value, if it is a whole field inside the 32-bit range.
    bool Value(std::int64_t& v) const
    {
        if (state != Digits)
            return false;
        v = negative ? -magnitude : magnitude;
        return v >= INT32_MIN && v <= INT32_MAX;
    }
};

// ---- Times -----------------------------------------------------------------

// Where a field stands in the time, and what a separator after it makes of it.
enum Part { First, AfterHours, AfterMinutes, AfterBoth, Fraction, PartDead, kParts };
enum Separator { Colon, Dot, Comma, kSeparators };
enum Role { NoRole, Hours, Minutes, Seconds };

struct Move {
    Part next;
    Role field;  // what the field just ended was
};

constexpr Move kAfterSeparator[kParts][kSeparators] = {
    //                 ":"                     "."                       ","
    /* First      */ {{AfterHours, Hours}, {AfterMinutes, Minutes}, {Fraction, Seconds}},
    /* AfterHours */ {{PartDead, NoRole}, {AfterBoth, Minutes}, {Fraction, Seconds}},
    /* AfterMin.  */ {{PartDead, NoRole}, {PartDead, NoRole}, {Fraction, Seconds}},
    /* AfterBoth  */ {{PartDead, NoRole}, {PartDead, NoRole}, {Fraction, Seconds}},
    /* Fraction   */ {{PartDead, NoRole}, {PartDead, NoRole}, {PartDead, NoRole}},
    /* Dead       */ {{PartDead, NoRole}, {PartDead, NoRole}, {PartDead, NoRole}},
};

// After the fraction's four characters anything may follow, except a
// separator that the splitting would have found first: a ":" when the
// time had no hours, a "." when it had no minutes.
constexpr bool kTailAllows[2][2][kSeparators] = {
    //         hours: no                      hours: yes
    /* no minutes  */ {{false, false, true}, {true, false, true}},
    /* minutes     */ {{false, true, true}, {true, true, true}},
};

int SeparatorOf(char c)
{
    return c == ':' ? Colon : c == '.' ? Dot : c == ',' ? Comma : -1;
}

struct TimeFields {
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    std::int64_t fraction = 0;  // ten-thousandths, with its own sign
    bool hasHours = false;
    bool hasMinutes = false;
};

bool Assign(TimeFields& t, Role role, const Field& field)
{
    std::int64_t v = 0;
    if (!field.Value(v))
        return false;
    switch (role) {
        case Hours:
            t.hours = v;
            t.hasHours = true;
            return true;
        case Minutes:
            t.minutes = v;
            t.hasMinutes = true;
            return true;
        case Seconds:
            t.seconds = v;
            return true;
        case NoRole:
            break;
    }
    return false;
}

// The fraction: its first four characters after zeros are appended.
bool ReadFraction(std::string_view rest, TimeFields& t)
{
    Field field;
    for (std::size_t k = 0; k < 4; ++k) {
        const char c = k < rest.size() ? rest[k] : '0';
        if (SeparatorOf(c) >= 0)
            return false;
        field.Feed(c);
    }
    if (!field.Value(t.fraction))
        return false;
    for (std::size_t k = 4; k < rest.size(); ++k) {
        const int sep = SeparatorOf(rest[k]);
        if (sep >= 0 && !kTailAllows[t.hasMinutes][t.hasHours][sep])
            return false;
    }
    return true;
}

bool ReadFields(std::string_view t, TimeFields& fields)
{
    Part part = First;
    Field field;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const int sep = SeparatorOf(t[i]);
        if (sep < 0) {
            field.Feed(t[i]);
            if (field.state == FieldDead)
                return false;
            continue;
        }
        const Move move = kAfterSeparator[part][sep];
        if (move.next == PartDead || !Assign(fields, move.field, field))
            return false;
        if (move.next == Fraction)
            return ReadFraction(t.substr(i + 1), fields);
        part = move.next;
        field = Field{};
    }
    return Assign(fields, Seconds, field);
}

}  // namespace

bool ReadTime(std::string_view text, double& value)
{
    value = 0;
    const std::string_view t = Trimmed(text);
    if (t.empty())
        return true;
    TimeFields f;
    if (!ReadFields(t, f) || f.minutes > 59 || f.seconds > 59)
        return false;
    const std::int64_t whole = 3600 * f.hours + 60 * f.minutes + f.seconds;
    if (whole < INT32_MIN || whole > INT32_MAX)
        return false;
    const long double exact = static_cast<long double>(whole) + f.fraction / 10000.0L;
    value = static_cast<double>(exact);
    return true;
}

// ---- Marks -----------------------------------------------------------------

namespace {

enum MarkClass { MBlank, MSign, MDigit, MSeparator, MExponent, MOther, kMarkClasses };
enum MarkState {
    MLead,      // blanks before the number
    MSigned,    // after the sign
    MWhole,     // digits before the separator
    MPoint,     // a separator with no digit before it
    MDecimals,  // after the separator, with a digit on either side
    ME,         // the exponent's letter
    MESigned,   // the exponent's sign
    MEDigits,   // the exponent's digits
    MTrail,     // blanks after the number
    MDead,
    kMarkStates
};

constexpr MarkState kMark[kMarkStates][kMarkClasses] = {
    //              blank   sign      digit     separator  exponent other
    /* MLead     */ {MLead, MSigned, MWhole, MPoint, MDead, MDead},
    /* MSigned   */ {MDead, MDead, MWhole, MPoint, MDead, MDead},
    /* MWhole    */ {MTrail, MDead, MWhole, MDecimals, ME, MDead},
    /* MPoint    */ {MDead, MDead, MDecimals, MDead, MDead, MDead},
    /* MDecimals */ {MTrail, MDead, MDecimals, MDead, ME, MDead},
    /* ME        */ {MDead, MESigned, MEDigits, MDead, MDead, MDead},
    /* MESigned  */ {MDead, MDead, MEDigits, MDead, MDead, MDead},
    /* MEDigits  */ {MTrail, MDead, MEDigits, MDead, MDead, MDead},
    /* MTrail    */ {MTrail, MDead, MDead, MDead, MDead, MDead},
    /* MDead     */ {MDead, MDead, MDead, MDead, MDead, MDead},
};

constexpr bool kMarkEnds[kMarkStates] = {false, false, true, false, true,
                                         false, false, true, true,  false};

MarkClass ClassOfMark(char c, char separator)
{
    if (c == separator)
        return MSeparator;
    if (c == ' ')
        return MBlank;
    if (c == '+' || c == '-')
        return MSign;
    if (c == 'e' || c == 'E')
        return MExponent;
    return IsDigit(c) ? MDigit : MOther;
}

}  // namespace

bool ReadMark(std::string_view text, char separator, double& value)
{
    value = 0;
    const std::string_view t = Trimmed(text);
    if (t.empty())
        return true;

    // The number again in the C library's own spelling, for strtod to round.
    std::string c_text;
    bool negativeExponent = false;
    std::int64_t exponent = 0;
    MarkState state = MLead;
    for (const char c : t) {
        const MarkClass cls = ClassOfMark(c, separator);
        state = kMark[state][cls];
        if (state == MDead)
            return false;
        if (cls == MSign && state == MSigned && c == '-')
            c_text += '-';
        else if (cls == MSign && state == MESigned)
            negativeExponent = c == '-';
        else if (cls == MDigit && state != MEDigits)
            c_text += c;
        else if (cls == MDigit && exponent < 1'000'000'000)
            exponent = exponent * 10 + (c - '0');
        else if (cls == MSeparator)
            c_text += '.';
    }
    if (!kMarkEnds[state])
        return false;
    c_text += 'e';
    c_text += std::to_string(negativeExponent ? -exponent : exponent);

    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(c_text.c_str(), &end);
    if (end != c_text.c_str() + c_text.size())
        std::abort();  // the spelling above is always one whole number
    if (errno == ERANGE && std::isinf(v))
        return false;
    value = v;
    return true;
}

}  // namespace strivola::fuzzing

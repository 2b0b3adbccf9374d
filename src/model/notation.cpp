#include "model/notation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

#include "model/fp.h"

namespace strivola::model {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.remove_suffix(1);
    return s;
}

[[noreturn, gnu::cold, gnu::noinline]] void RaiseNotFinite(double x)
{
    if (std::isnan(x))
        throw ModelError(FpErrorKind::InvalidOperation);
    throw ModelError(FpErrorKind::Overflow);
}

// Inline, with the throw out of the way: every text written passes here.
inline void CheckFinite(double x)
{
    if (!(std::fabs(x) <= std::numeric_limits<double>::max())) [[unlikely]]
        RaiseNotFinite(x);
}

// "00" to "99", two characters each.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// v (0..99) in two digits, a leading zero kept.
char* PutTwoDigits(char* out, unsigned v)
{
    std::memcpy(out, &kDigitPairs[2 * v], 2);
    return out + 2;
}

// v (0..999) in three digits, leading zeros kept.
char* PutThreeDigits(char* out, unsigned v)
{
    *out = static_cast<char>('0' + v / 100);
    return PutTwoDigits(out + 1, v % 100);
}

// v (0..99) without a leading zero.
char* PutShort(char* out, unsigned v)
{
    if (v >= 10)
        return PutTwoDigits(out, v);
    *out = static_cast<char>('0' + v);
    return out + 1;
}

[[gnu::noinline]] char* PutLongWhole(char* out, std::uint64_t v)
{
    return std::to_chars(out, out + 24, v).ptr;
}

// Inline for the one or two digits of nearly every mark.
inline char* PutWhole(char* out, std::uint64_t v)
{
    if (v < 100)
        return PutShort(out, static_cast<unsigned>(v));
    return PutLongWhole(out, v);
}

// The text into a string's own storage: appending to the emptied string
// is the library's shortest way to a copy.
void Overwrite(std::string& text, const char* begin, const char* end)
{
    text.clear();
    text.append(begin, static_cast<std::size_t>(end - begin));
}

char* PutSeparator(char* out, std::string_view separator)
{
    if (separator.size() == 1) {
        *out = separator.front();
        return out + 1;
    }
    std::memcpy(out, separator.data(), separator.size());
    return out + separator.size();
}

// A positive finite x as m / 2^shift exactly.
struct Binary {
    std::uint64_t m;
    int shift;
};

Binary Decompose(double x)
{
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0)
        return {fraction, 1074};
    return {fraction | (std::uint64_t{1} << 52), 1075 - biased};
}

// x * scale rounded to the nearest integer, ties to even, for 0 <= x < 2^53
// and scale up to 1000: what rounding the exact extended product gives,
// done in integers.
std::uint64_t RoundedUnits(double x, unsigned scale)
{
    if (x < 0x1p-11)
        return 0;  // below half of the smallest unit
    const auto [m, shift] = Decompose(x);
    const std::uint64_t scaled = m * scale;
    if (shift == 0)
        return scaled;
    const std::uint64_t whole = scaled >> shift;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    return whole + (rest > half || (rest == half && (whole & 1)) ? 1 : 0);
}

// Hour counts can exceed every integer type: they are written in full.
char* PutWholeNumber(char* out, long double v)
{
    if (v < 0x1p63L)
        return std::to_chars(out, out + 24, static_cast<long long>(v)).ptr;
    // No decimal point, so no locale. The hours of a double have at most
    // 305 digits; with the sign before them and ":mm.ss" after, the text
    // stays well inside the room.
    const int n = std::snprintf(out, kResTextRoom - 8, "%.0Lf", v);
    return out + n;
}

// Beyond 2^53 s every double is a whole number of seconds, and the product
// 3600 * hours no longer equals x to the second: the hours are the
// extended quotient's integer part, the rest the exact remainder.
char* PutHugeTime(char* out, double x)
{
    const long double hours = __builtin_truncl(x / 3600.0L);
    const auto rest = static_cast<unsigned>(std::fmod(static_cast<long double>(x), 3600.0L));
    out = PutWholeNumber(out, hours);
    *out++ = ':';
    out = PutTwoDigits(out, rest / 60);
    *out++ = '.';
    return PutTwoDigits(out, rest % 60);
}

}  // namespace

std::optional<std::int32_t> StrToInt(std::string_view field)
{
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    if (i == field.size())
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (; i < field.size(); ++i) {
        if (!IsDigit(field[i]))
            return std::nullopt;
        magnitude = magnitude * 10 + (field[i] - '0');
        if (magnitude > std::int64_t{1} << 31)
            return std::nullopt;
    }
    const std::int64_t v = negative ? -magnitude : magnitude;
    if (v > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

void TrimTrailing(std::string& s)
{
    s.resize(Trimmed(s).size());
}

namespace {

// x (below 2^53 s) in whole units of 1/kScale s; the fraction is shown
// below an hour, which is only ever rounded to hundredths or thousandths.
template <unsigned kScale>
char* PutTime(char* out, double x)
{
    const std::uint64_t units = RoundedUnits(x, kScale);
    const std::uint64_t whole = units / kScale;
    if (whole >= 3600) {
        const auto rest = static_cast<unsigned>(whole % 3600);
        out = PutWhole(out, whole / 3600);
        *out++ = ':';
        out = PutTwoDigits(out, rest / 60);
        *out++ = '.';
        out = PutTwoDigits(out, rest % 60);
    } else {
        const auto minutes = static_cast<unsigned>(whole) / 60;
        const auto seconds = static_cast<unsigned>(whole) % 60;
        if (minutes > 0) {
            out = PutShort(out, minutes);
            *out++ = '.';
            out = PutTwoDigits(out, seconds);
        } else {
            out = PutShort(out, seconds);
        }
    }
    if (kScale > 1 && x < 3600) {
        *out++ = ',';
        const auto fraction = static_cast<unsigned>(units % kScale);
        out = kScale == 100 ? PutTwoDigits(out, fraction) : PutThreeDigits(out, fraction);
    }
    return out;
}

// The body of WriteTimeRes, where the callers in this file can have it
// inlined: the exported function may be interposed and is always called.
[[gnu::always_inline]] inline char* PutTimeRes(char* out, double x)
{
    CheckFinite(x);
    if (x < 0) {
        *out++ = '-';
        x = -x;
    }
    // Whole seconds over an hour, hundredths from 10 s, thousandths below.
    if (!(x < 0x1p53))
        return PutHugeTime(out, x);
    if (x > 3600)
        return PutTime<1>(out, x);
    if (x >= 10)
        return PutTime<100>(out, x);
    return PutTime<1000>(out, x);
}

}  // namespace

char* WriteTimeRes(char* out, double x)
{
    return PutTimeRes(out, x);
}

void AssignTimeRes(std::string& text, double seconds)
{
    char buf[kResTextRoom];
    Overwrite(text, buf, WriteTimeRes(buf, seconds));
}

void AssignTimeRes(ResText& text, double seconds)
{
    // Refused before the old text is given up.
    CheckFinite(seconds);
    // A sign, the 13 digits of the hours below 2^53 s, ":mm.ss".
    constexpr std::size_t kShortRoom = 20;
    const std::size_t room = std::fabs(seconds) < 0x1p53 ? kShortRoom : kResTextRoom;
    text.Overwrite(room, [&](char* out) { return PutTimeRes(out, seconds); });
}

std::string FormatTimeRes(double seconds)
{
    std::string text;
    AssignTimeRes(text, seconds);
    return text;
}

namespace {

// The kept digits as one integer (the mark times 10^decimals, rounded) when
// it can be decided exactly without the digit string: the value lies well
// inside the range of 64-bit arithmetic and its dropped part is not within
// a hair of one half, where cutting to 18 digits could tip the rounding.
std::optional<std::uint64_t> ScaledMark(double magnitude, int decimals)
{
    if (!(magnitude >= 0x1p-11 && magnitude < 1e6))
        return std::nullopt;
    // 0 < shift <= 63 in this range.
    const auto [m, shift] = Decompose(magnitude);
    const std::uint64_t scaled = m * (decimals == 2 ? 100u : 1000u);
    const std::uint64_t whole = scaled >> shift;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    // 1e-9 of a unit of the last kept digit, rounded up.
    const std::uint64_t margin = ((std::uint64_t{1} << shift) + 999'999'999) / 1'000'000'000;
    const std::uint64_t distance = rest > half ? rest - half : half - rest;
    if (distance < margin)
        return std::nullopt;
    return whole + (rest > half ? 1 : 0);
}

char* MarkFromDigitString(char* out, double x, int decimals, std::string_view separator)
{
    // The digits are those of the value cut to 18 significant digits; the
    // kept part is then rounded half away from zero on that digit string,
    // so 8.125 gives 8.13 where printf would give 8.12.
    constexpr int kSignificant = 18;
    char sci[64];
    const auto conv = std::to_chars(sci, sci + sizeof sci, std::fabs(x),
                                    std::chars_format::scientific, kSignificant - 1);
    *conv.ptr = '\0';
    // Room in front for the zeros of a value below 0.1.
    constexpr int kLead = 4;
    char digitRoom[kLead + kSignificant];
    char* digits = digitRoom + kLead;
    int count = 0;
    bool zero = true;
    const char* p = sci;
    for (; *p != 'e'; ++p) {
        if (IsDigit(*p)) {
            zero = zero && *p == '0';
            digits[count++] = *p;
        }
    }
    const int exponent = std::atoi(p + 1);
    int intDigits = exponent + 1;  // digits before the decimal point
    if (zero)
        intDigits = 1;  // zero itself: to_chars writes 0e+00

    if (intDigits < -decimals - 1) {
        digits[0] = '0';  // far below the last decimal shown: rounds to zero
        count = 1;
        intDigits = 1;
    } else if (intDigits < 0) {
        digits -= -intDigits;
        std::memset(digits, '0', static_cast<std::size_t>(-intDigits));
        count += -intDigits;
        intDigits = 0;
    }

    // The kept digits: the whole part and `decimals` after the point, with
    // room in front for the carry out of the first digit.
    const int keep = intDigits + decimals;
    char keptRoom[kResTextRoom];
    char* kept = keptRoom + 1;
    const int copied = std::min(keep, count);
    std::memcpy(kept, digits, static_cast<std::size_t>(copied));
    std::memset(kept + copied, '0', static_cast<std::size_t>(keep - copied));
    int size = keep;
    if (keep < count && digits[keep] >= '5') {
        int i = keep;
        while (i > 0 && kept[i - 1] == '9') {
            kept[i - 1] = '0';
            --i;
        }
        if (i > 0) {
            ++kept[i - 1];
        } else {
            *--kept = '1';
            ++size;
        }
    }

    const char* intBegin = kept;
    const char* intEnd = kept + size - decimals;
    while (intBegin != intEnd && *intBegin == '0')
        ++intBegin;
    const bool allZero = intBegin == intEnd &&
                         std::all_of(intEnd, intEnd + decimals, [](char c) { return c == '0'; });
    if (x < 0 && !allZero)
        *out++ = '-';
    if (intBegin == intEnd)
        *out++ = '0';
    out = std::copy(intBegin, intEnd, out);
    out = PutSeparator(out, separator);
    return std::copy(intEnd, intEnd + decimals, out);
}

// The body of WriteMarkRes, for the callers in this file (see PutTimeRes).
[[gnu::always_inline]] inline char* PutMarkRes(char* out, double x,
                                               std::string_view decimalSeparator)
{
    CheckFinite(x);
    const int decimals = x >= 3 ? 2 : 3;
    const auto scaled = ScaledMark(std::fabs(x), decimals);
    if (!scaled)
        return MarkFromDigitString(out, x, decimals, decimalSeparator);

    if (x < 0 && *scaled != 0)
        *out++ = '-';
    if (decimals == 2) {
        out = PutWhole(out, *scaled / 100);
        out = PutSeparator(out, decimalSeparator);
        return PutTwoDigits(out, static_cast<unsigned>(*scaled % 100));
    }
    out = PutWhole(out, *scaled / 1000);
    out = PutSeparator(out, decimalSeparator);
    return PutThreeDigits(out, static_cast<unsigned>(*scaled % 1000));
}

}  // namespace

char* WriteMarkRes(char* out, double x, std::string_view decimalSeparator)
{
    return PutMarkRes(out, x, decimalSeparator);
}

void AssignMarkRes(std::string& text, double metres, std::string_view decimalSeparator)
{
    // A separator is one character, a few bytes at most; a longer one is
    // written in a buffer from the heap.
    constexpr std::size_t kSeparatorRoom = 16;
    if (decimalSeparator.size() <= kSeparatorRoom) {
        char buf[kResTextRoom + kSeparatorRoom];
        Overwrite(text, buf, WriteMarkRes(buf, metres, decimalSeparator));
        return;
    }
    std::string buf(kResTextRoom + decimalSeparator.size(), '\0');
    Overwrite(text, buf.data(), WriteMarkRes(buf.data(), metres, decimalSeparator));
}

void AssignMarkRes(ResText& text, double metres, std::string_view decimalSeparator)
{
    CheckFinite(metres);
    // Below 10^6 m: a sign, at most 7 whole digits once rounded, 3 decimals.
    constexpr std::size_t kShortRoom = 11;
    const std::size_t room =
        (std::fabs(metres) < 1e6 ? kShortRoom : kResTextRoom) + decimalSeparator.size();
    text.Overwrite(room, [&](char* out) { return PutMarkRes(out, metres, decimalSeparator); });
}

std::string FormatMarkRes(double metres, std::string_view decimalSeparator)
{
    std::string text;
    AssignMarkRes(text, metres, decimalSeparator);
    return text;
}

bool ParseTimeRes(std::string_view text, double& value)
{
    value = 0;
    std::string_view rest = Trimmed(text);
    if (rest.empty())
        return true;

    std::int32_t h = 0;
    std::int32_t m = 0;
    std::int32_t s = 0;
    std::int32_t f = 0;

    if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
        const auto v = StrToInt(rest.substr(0, colon));
        if (!v)
            return false;
        h = *v;
        rest.remove_prefix(colon + 1);
    }
    if (const auto dot = rest.find('.'); dot != std::string_view::npos) {
        const auto v = StrToInt(rest.substr(0, dot));
        if (!v || *v > 59)
            return false;
        m = *v;
        rest.remove_prefix(dot + 1);
    }
    if (const auto comma = rest.find(','); comma != std::string_view::npos) {
        const auto sv = StrToInt(rest.substr(0, comma));
        if (!sv)
            return false;
        s = *sv;
        // The first four characters, padded with zeros: ten-thousandths.
        char fraction[4] = {'0', '0', '0', '0'};
        const std::string_view typed = rest.substr(comma + 1, 4);
        std::copy(typed.begin(), typed.end(), fraction);
        const auto fv = StrToInt({fraction, 4});
        if (!fv)
            return false;
        f = *fv;
    } else {
        const auto sv = StrToInt(rest);
        if (!sv)
            return false;
        s = *sv;
    }
    if (s > 59)
        return false;

    const std::int64_t whole = std::int64_t{3600} * h + std::int64_t{60} * m + s;
    if (whole > INT32_MAX || whole < INT32_MIN)
        return false;
    value = fp::ToDouble(static_cast<long double>(whole) + f / 10000.0L);
    return true;
}

bool ParseMarkRes(std::string_view text, double& value, std::string_view decimalSeparator)
{
    value = 0;
    const std::string_view t = Trimmed(text);
    if (t.empty())
        return true;
    return StrToFloat(t, value, decimalSeparator);
}

bool StrToFloat(std::string_view t, double& value, std::string_view decimalSeparator)
{
    value = 0;
    // The runtime's floating-point syntax, read here by hand so that the C
    // locale (which Qt sets from the environment) has no say in it.
    std::size_t i = 0;
    const std::size_t n = t.size();
    while (i < n && t[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    std::string intDigits;
    std::string fracDigits;
    while (i < n && IsDigit(t[i]))
        intDigits += t[i++];
    if (!decimalSeparator.empty() && t.compare(i, decimalSeparator.size(), decimalSeparator) == 0) {
        i += decimalSeparator.size();
        while (i < n && IsDigit(t[i]))
            fracDigits += t[i++];
    }
    if (intDigits.empty() && fracDigits.empty())
        return false;

    std::int64_t exponent = 0;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (t[i] == '+' || t[i] == '-')) {
            expNegative = t[i] == '-';
            ++i;
        }
        if (i == n || !IsDigit(t[i]))
            return false;
        while (i < n && IsDigit(t[i])) {
            if (exponent < 100'000'000)
                exponent = exponent * 10 + (t[i] - '0');
            ++i;
        }
        if (expNegative)
            exponent = -exponent;
    }
    while (i < n && t[i] == ' ')
        ++i;
    if (i != n)
        return false;

    // Normalise to 0.DIGITS x 10^magnitude to judge the range before converting.
    std::string mantissa = intDigits + fracDigits;
    std::int64_t magnitude = exponent + static_cast<std::int64_t>(intDigits.size());
    const auto lead = mantissa.find_first_not_of('0');
    if (lead == std::string::npos) {
        value = negative ? -0.0 : 0.0;
        return true;
    }
    mantissa.erase(0, lead);
    magnitude -= static_cast<std::int64_t>(lead);
    if (magnitude > 310)
        return false;  // overflow: no double holds it
    if (magnitude < -330) {
        value = negative ? -0.0 : 0.0;  // underflow reads as zero
        return true;
    }

    std::string normal = negative ? "-0." : "0.";
    normal += mantissa;
    normal += 'e';
    normal += std::to_string(magnitude);
    double v = 0;
    const auto res = std::from_chars(normal.data(), normal.data() + normal.size(), v,
                                     std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        if (magnitude > 0)
            return false;
        v = negative ? -0.0 : 0.0;
    } else if (res.ec != std::errc() || std::isinf(v)) {
        return false;
    }
    value = v;
    return true;
}

}  // namespace strivola::model

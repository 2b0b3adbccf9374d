#include "model/notation.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "model/fp.h"

namespace strivola::model {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

void CheckFinite(double x)
{
    if (std::isnan(x))
        throw ModelError(FpErrorKind::InvalidOperation);
    if (std::isinf(x))
        throw ModelError(FpErrorKind::Overflow);
}

// Nearest integer, ties to even, taken from the extended value itself.
long double NearestInteger(long double v)
{
    return __builtin_rintl(v);
}

// The integer part of c / unit for 0 <= c < 2^53, exactly what truncating
// the extended quotient gives; worked out in double arithmetic and then
// corrected by exact comparisons, which spares the x87 control-word switch.
std::int64_t WholeUnits(double c, int unit)
{
    auto q = static_cast<std::int64_t>(c / unit);
    if (static_cast<long double>(q) * unit > c)
        --q;
    else if (static_cast<long double>(q + 1) * unit <= c)
        ++q;
    return q;
}

// Appends v (0..999) with at least `width` digits, leading zeros kept.
char* PutDigits(char* out, int v, int width)
{
    char tmp[12];
    int n = 0;
    do {
        tmp[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    while (n < width)
        tmp[n++] = '0';
    while (n > 0)
        *out++ = tmp[--n];
    return out;
}

// Hour counts can exceed every integer type: they are written in full.
std::string WholeNumber(long double v)
{
    if (v < 0x1p63L)
        return std::to_string(static_cast<long long>(v));
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0Lf", v);  // no decimal point, so no locale
    return buf;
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
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.pop_back();
}

std::string FormatTimeRes(double x)
{
    CheckFinite(x);
    if (x < 0) {
        std::string text = FormatTimeRes(-x);
        text.insert(text.begin(), '-');
        return text;
    }

    const long double lx = x;
    double c;
    if (x > 3600)
        c = fp::ToDouble(NearestInteger(lx));
    else if (x >= 10)
        c = fp::ToDouble(NearestInteger(lx * 100) / 100);
    else
        c = fp::ToDouble(NearestInteger(lx * 1000) / 1000);

    long double hours = 0;
    if (c < 3600) {
        // No hours: c stays as it is (c - 0 is c).
    } else if (c < 0x1p53) {
        hours = static_cast<long double>(WholeUnits(c, 3600));
        c = fp::ToDouble(c - 3600.0L * hours);
    } else {
        // Beyond 2^53 s every double is a whole number of seconds, and the
        // product 3600 * hours no longer equals c to the second: the hours
        // are the quotient's integer part, the rest the exact remainder.
        hours = __builtin_truncl(c / 3600.0L);
        c = fp::ToDouble(std::fmod(static_cast<long double>(c), 3600.0L));
    }

    std::string text;
    if (hours > 0) {
        text = WholeNumber(hours);
        text += ':';
    }
    char buf[16];
    char* p = buf;
    const int minutes = c < 60 ? 0 : static_cast<int>(WholeUnits(c, 60));
    if (!text.empty()) {
        p = PutDigits(p, minutes, 2);
        *p++ = '.';
    } else if (minutes > 0) {
        p = PutDigits(p, minutes, 1);
        *p++ = '.';
    }
    if (minutes > 0)
        c = fp::ToDouble(c - 60.0L * minutes);

    const int seconds = static_cast<int>(c);
    p = PutDigits(p, seconds, text.empty() && p == buf ? 1 : 2);

    if (x < 3600) {
        *p++ = ',';
        if (x >= 10)
            p = PutDigits(p, static_cast<int>(__builtin_lrintl((c - seconds) * 100.0L)), 2);
        else
            p = PutDigits(p, static_cast<int>(__builtin_lrintl((c - seconds) * 1000.0L)), 3);
    }
    text.append(buf, p);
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
    // magnitude = m / 2^shift exactly, with 0 < shift <= 63 in this range.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - static_cast<int>(bits >> 52);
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

std::string MarkFromDigitString(double x, int decimals, std::string_view decimalSeparator)
{
    // The digits are those of the value cut to 18 significant digits; the
    // kept part is then rounded half away from zero on that digit string,
    // so 8.125 gives 8.13 where printf would give 8.12.
    constexpr int kSignificant = 18;
    char sci[64];
    const auto conv = std::to_chars(sci, sci + sizeof sci, std::fabs(x),
                                    std::chars_format::scientific, kSignificant - 1);
    *conv.ptr = '\0';
    std::string digits;
    const char* p = sci;
    for (; *p != 'e'; ++p) {
        if (IsDigit(*p))
            digits += *p;
    }
    const int exponent = std::atoi(p + 1);
    int intDigits = exponent + 1;  // digits before the decimal point
    if (digits.find_first_not_of('0') == std::string::npos)
        intDigits = 1;  // zero itself: to_chars writes 0e+00

    if (intDigits < -decimals - 1) {
        digits = "0";  // far below the last decimal shown: rounds to zero
        intDigits = 1;
    } else if (intDigits < 0) {
        digits.insert(0, static_cast<std::size_t>(-intDigits), '0');
        intDigits = 0;
    }

    // The kept digits: the whole part and `decimals` after the point.
    const std::size_t keep = static_cast<std::size_t>(intDigits + decimals);
    std::string kept = digits.substr(0, std::min(keep, digits.size()));
    kept.append(keep - kept.size(), '0');
    if (keep < digits.size() && digits[keep] >= '5') {
        std::size_t i = keep;
        while (i > 0 && kept[i - 1] == '9') {
            kept[i - 1] = '0';
            --i;
        }
        if (i > 0)
            ++kept[i - 1];
        else
            kept.insert(kept.begin(), '1');
    }

    std::string intPart = kept.substr(0, kept.size() - decimals);
    const std::string fracPart = kept.substr(kept.size() - decimals);
    const auto firstNonZero = intPart.find_first_not_of('0');
    intPart = firstNonZero == std::string::npos ? "0" : intPart.substr(firstNonZero);

    const bool allZero = intPart == "0" && fracPart.find_first_not_of('0') == std::string::npos;
    std::string text = (x < 0 && !allZero) ? "-" : "";
    text += intPart;
    text += decimalSeparator;
    text += fracPart;
    return text;
}

}  // namespace

std::string FormatMarkRes(double x, std::string_view decimalSeparator)
{
    CheckFinite(x);
    const int decimals = x >= 3 ? 2 : 3;
    const auto scaled = ScaledMark(std::fabs(x), decimals);
    if (!scaled)
        return MarkFromDigitString(x, decimals, decimalSeparator);

    const std::uint64_t unit = decimals == 2 ? 100 : 1000;
    std::string text = (x < 0 && *scaled != 0) ? "-" : "";
    text += std::to_string(*scaled / unit);
    text += decimalSeparator;
    char frac[4];
    PutDigits(frac, static_cast<int>(*scaled % unit), decimals);
    text.append(frac, static_cast<std::size_t>(decimals));
    return text;
}

bool ParseTimeRes(std::string_view text, double& value)
{
    value = 0;
    std::string t(text);
    TrimTrailing(t);
    if (t.empty())
        return true;

    std::string_view rest = t;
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
        std::string fraction(rest.substr(comma + 1));
        fraction += "0000";
        fraction.resize(4);
        const auto fv = StrToInt(fraction);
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
    std::string t(text);
    TrimTrailing(t);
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

#include "model/notation.h"

#include <array>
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

// The runtime's string-to-integer conversion: leading blanks, an optional
// sign, then decimal digits to the end of the field, in the 32-bit range.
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

std::string TwoDigits(int v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2d", v);
    return buf;
}

std::string WholeNumber(long double v)
{
    // Hour counts can exceed every integer type; %.0Lf writes them in full
    // and prints no decimal point, so the C locale does not matter here.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0Lf", v);
    return buf;
}

}  // namespace

void TrimTrailing(std::string& s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.pop_back();
}

std::string FormatTimeRes(double x)
{
    CheckFinite(x);
    if (x < 0)
        return "-" + FormatTimeRes(-x);

    const long double lx = x;
    double c;
    if (x > 3600)
        c = fp::ToDouble(std::nearbyint(lx));
    else if (x >= 10)
        c = fp::ToDouble(std::nearbyint(lx * 100) / 100);
    else
        c = fp::ToDouble(std::nearbyint(lx * 1000) / 1000);

    long double hours = std::trunc(c / 3600.0L);
    long double rest = c - 3600.0L * hours;
    // Beyond 2^53 s the quotient can round across an integer; keep the
    // remainder inside one hour so the fields below stay well formed.
    if (rest < 0) {
        hours -= 1;
        rest += 3600;
    } else if (rest >= 3600) {
        hours += 1;
        rest -= 3600;
    }
    c = fp::ToDouble(rest);

    std::string text;
    if (hours > 0)
        text = WholeNumber(hours) + ":";

    const int minutes = static_cast<int>(std::trunc(c / 60.0L));
    if (!text.empty())
        text += TwoDigits(minutes) + ".";
    else if (minutes > 0)
        text = std::to_string(minutes) + ".";
    c = fp::ToDouble(c - 60.0L * minutes);

    const int seconds = static_cast<int>(std::trunc(static_cast<long double>(c)));
    text += text.empty() ? std::to_string(seconds) : TwoDigits(seconds);

    if (x < 3600) {
        char buf[16];
        if (x >= 10) {
            const auto f = static_cast<int>(std::nearbyint((c - seconds) * 100.0L));
            std::snprintf(buf, sizeof buf, ",%.2d", f);
        } else {
            const auto f = static_cast<int>(std::nearbyint((c - seconds) * 1000.0L));
            std::snprintf(buf, sizeof buf, ",%.3d", f);
        }
        text += buf;
    }
    return text;
}

std::string FormatMarkRes(double x, std::string_view decimalSeparator)
{
    CheckFinite(x);
    const int decimals = x >= 3 ? 2 : 3;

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

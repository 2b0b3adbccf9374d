#pragma once

#include <limits>
#include <stdexcept>
#include <string>

// The model's formulas are carried in x87 extended precision; results would
// drift from the published tables on a platform with a shorter long double.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the performance model needs an 80-bit long double (64-bit significand)");

namespace strivola::model {

enum class FpErrorKind {
    InvalidOperation,  // square root of a negative number, 0/0, a NaN
    DivisionByZero,    // a non-zero number divided by an exact zero
    Overflow,          // a result that no double can hold
};

const char* FpErrorKindName(FpErrorKind kind);

// The one exception the model throws: what the processor would report as a
// floating-point fault becomes this, so no NaN or infinity leaves a routine.
class ModelError : public std::runtime_error {
public:
    explicit ModelError(FpErrorKind kind);
    FpErrorKind Kind() const noexcept { return kind_; }

private:
    FpErrorKind kind_;
};

// Checked arithmetic. Inline: every result of the model passes through
// these, and an out-of-line long double argument goes through memory.
namespace fp {

[[noreturn]] void Raise(FpErrorKind kind);

inline long double Sqrt(long double x)
{
    if (!(x >= 0))  // negative, or a NaN
        Raise(FpErrorKind::InvalidOperation);
    return __builtin_sqrtl(x);
}

inline long double Div(long double numerator, long double denominator)
{
    if (denominator == 0 || numerator != numerator || denominator != denominator)
        Raise(numerator == 0 || numerator != numerator || denominator != denominator
                  ? FpErrorKind::InvalidOperation
                  : FpErrorKind::DivisionByZero);
    const long double q = numerator / denominator;
    if (__builtin_isinf(q))
        Raise(FpErrorKind::Overflow);
    return q;
}

long double Exp(long double x);

// Rounds an extended value to the double it is stored as.
inline double ToDouble(long double x)
{
    // From halfway between DBL_MAX and 2^1024 up, rounding gives infinity.
    constexpr long double kOverflowsDouble = 0x1.fffffffffffffcp1023L;
    if (!(__builtin_fabsl(x) < kOverflowsDouble))
        Raise(x != x ? FpErrorKind::InvalidOperation : FpErrorKind::Overflow);
    return static_cast<double>(x);
}

}  // namespace fp
}  // namespace strivola::model

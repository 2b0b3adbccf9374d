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
    FpErrorKind kind() const noexcept { return kind_; }

private:
    FpErrorKind kind_;
};

namespace fp {

long double Sqrt(long double x);
long double Div(long double numerator, long double denominator);
long double Exp(long double x);
// Rounds an extended value to the double it is stored as.
double ToDouble(long double x);

}  // namespace fp
}  // namespace strivola::model

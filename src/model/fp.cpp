#include "model/fp.h"

#include <cmath>

namespace strivola::model {

const char* FpErrorKindName(FpErrorKind kind)
{
    switch (kind) {
    case FpErrorKind::InvalidOperation:
        return "invalid operation";
    case FpErrorKind::DivisionByZero:
        return "division by zero";
    case FpErrorKind::Overflow:
        return "overflow";
    }
    return "floating-point error";
}

ModelError::ModelError(FpErrorKind kind)
    : std::runtime_error(FpErrorKindName(kind)), kind_(kind)
{
}

namespace fp {

long double Sqrt(long double x)
{
    if (std::isnan(x) || x < 0)
        throw ModelError(FpErrorKind::InvalidOperation);
    return std::sqrt(x);
}

long double Div(long double numerator, long double denominator)
{
    if (std::isnan(numerator) || std::isnan(denominator))
        throw ModelError(FpErrorKind::InvalidOperation);
    if (denominator == 0) {
        throw ModelError(numerator == 0 ? FpErrorKind::InvalidOperation
                                        : FpErrorKind::DivisionByZero);
    }
    const long double q = numerator / denominator;
    if (std::isinf(q))
        throw ModelError(FpErrorKind::Overflow);
    return q;
}

long double Exp(long double x)
{
    if (std::isnan(x))
        throw ModelError(FpErrorKind::InvalidOperation);
    const long double e = std::exp(x);
    if (std::isinf(e))
        throw ModelError(FpErrorKind::Overflow);
    return e;
}

double ToDouble(long double x)
{
    if (std::isnan(x))
        throw ModelError(FpErrorKind::InvalidOperation);
    // From halfway between DBL_MAX and 2^1024 up, rounding gives infinity.
    constexpr long double kOverflowsDouble = 0x1.fffffffffffffcp1023L;
    if (std::fabs(x) >= kOverflowsDouble)
        throw ModelError(FpErrorKind::Overflow);
    return static_cast<double>(x);
}

}  // namespace fp
}  // namespace strivola::model

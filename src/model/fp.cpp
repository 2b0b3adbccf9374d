/*
 * Turns floating-point faults into ModelError, for the inline checks through Raise and for the
 * exponential directly.
 */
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

ModelError::ModelError(FpErrorKind kind) : std::runtime_error(FpErrorKindName(kind)), kind_(kind) {}

namespace fp {

void Raise(FpErrorKind kind)
{
    throw ModelError(kind);
}

long double Exp(long double x)
{
    // A NaN needs its own test: std::exp would hand it on, and the infinity test below would let
    // it pass.
    if (std::isnan(x))
        throw ModelError(FpErrorKind::InvalidOperation);
    const long double e = std::exp(x);
    // Only the upper end is refused; a very negative x simply gives a result near or equal to
    // zero.
    if (std::isinf(e))
        throw ModelError(FpErrorKind::Overflow);
    return e;
}

}  // namespace fp
}  // namespace strivola::model

/*
 * Checks that the arithmetic helpers throw a ModelError of the right kind instead of returning an
 * infinity or NaN, and that values inside the domain pass unchanged. KindOf runs each faulty call
 * and returns the kind it caught.
 */
#include "model/fp.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "fp_error_kind.h"

namespace {

using namespace strivola::model;
using strivola::testing::KindOf;

TEST(CheckedArithmetic, RaisesTheKindTheProcessorWouldReport)
{
    EXPECT_EQ(KindOf([] { fp::Sqrt(-1e-300L); }), FpErrorKind::InvalidOperation);
    EXPECT_EQ(KindOf([] { fp::Div(1, 0); }), FpErrorKind::DivisionByZero);
    // A negative zero divisor counts as zero, whatever the sign of the quotient.
    EXPECT_EQ(KindOf([] { fp::Div(-1, -0.0L); }), FpErrorKind::DivisionByZero);
    EXPECT_EQ(KindOf([] { fp::Div(0, 0); }), FpErrorKind::InvalidOperation);
    EXPECT_EQ(KindOf([] { fp::Exp(20000); }), FpErrorKind::Overflow);
    // Fits a long double of extended range, but is above DBL_MAX, about 1.8e308.
    EXPECT_EQ(KindOf([] { fp::ToDouble(1e309L); }), FpErrorKind::Overflow);
    EXPECT_EQ(KindOf([] { fp::ToDouble(std::numeric_limits<long double>::quiet_NaN()); }),
              FpErrorKind::InvalidOperation);
}

TEST(CheckedArithmetic, PassesValuesInsideTheDomain)
{
    EXPECT_EQ(fp::Sqrt(0), 0);
    EXPECT_EQ(fp::Sqrt(4), 2);
    EXPECT_EQ(fp::Div(1, 4), 0.25L);
    EXPECT_EQ(fp::Exp(-20000), 0);  // underflow is no error
    // DBL_MAX plus a little less than half an ulp still rounds to DBL_MAX.
    EXPECT_EQ(fp::ToDouble(static_cast<long double>(DBL_MAX) * (1 + 0x1p-56L)), DBL_MAX);
    // This factor adds about one whole ulp, so rounding to double goes past DBL_MAX.
    EXPECT_EQ(KindOf([] { fp::ToDouble(static_cast<long double>(DBL_MAX) * (1 + 0x1p-53L)); }),
              FpErrorKind::Overflow);
}

}  // namespace

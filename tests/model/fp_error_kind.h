#pragma once

#include <gtest/gtest.h>

#include "model/fp.h"

namespace strivola::testing {

// The kind of floating-point fault f() raises; a failure of the test when
// it raises none.
model::FpErrorKind KindOf(auto&& f)
{
    try {
        f();
    } catch (const model::ModelError& e) {
        return e.Kind();
    }
    ADD_FAILURE() << "no ModelError thrown";
    return model::FpErrorKind::Overflow;
}

}  // namespace strivola::testing

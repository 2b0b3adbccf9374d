#pragma once

#include "sheet/calculator.h"

// strivola-calc answers through the sheet's calculator, as the window's
// table does.
namespace strivola::cli {

using sheet::Calculator;
using sheet::DistanceTextOf;
using sheet::FailureKind;
using sheet::Outcome;
using sheet::Question;
using sheet::RowNameOf;

// The exit status a refused answer calls for (3 or 4).
int StatusOf(const Outcome& o);

}  // namespace strivola::cli

#pragma once

#include "app/table/table_window.h"
#include "support/question.h"

// What the table window's benchmarks share: the table they time and a
// sheet for the window to ask.
namespace strivola::bench {

// Men's 100 m from 10,00 by hundredths: 100,000 rows.
inline const app::TableInputs kLongTable{
    app::TableInputs::Whose::Men, 1, "1000", "10,00", "16.49,99", "0,01"};

// A table window's links to a sheet of 1000, 1500 and 5000 m.
inline app::TableWindowLinks ThreeDistanceLinks(widgets::Dialogs* dialogs)
{
    app::TableWindowLinks links;
    links.dialogs = dialogs;
    links.sheet = [] { return testing::Ask(sheet::Grid::Men, 1, {1000, 1500, 5000}); };
    return links;
}

}  // namespace strivola::bench

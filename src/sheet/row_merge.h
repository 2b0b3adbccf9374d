#pragma once

#include <string>
#include <vector>

namespace strivola::sheet {

// The distance rows to keep when one window changed its rows from `before` to
// `after` while another window on the same settings may have stored rows of
// its own since: `stored` with this window's change made to it. A row added
// goes at the end; a row changed is changed where it stands in `stored` (the
// same occurrence of the same text), or added at the end when the other
// window changed it too; a row taken away is taken from `stored`. When
// nothing else was stored, `stored` is `before` and the answer is `after`.
std::vector<std::string> MergeRows(const std::vector<std::string>& before,
                                   const std::vector<std::string>& after,
                                   const std::vector<std::string>& stored);

}  // namespace strivola::sheet

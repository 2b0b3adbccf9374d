#include "sheet/row_merge.h"

#include <algorithm>
#include <cstddef>

namespace strivola::sheet {

namespace {

// Where the occurrence of rows[at] counted among rows[0..at) stands in
// `in`; in.end() when `in` holds fewer of that text.
std::vector<std::string>::iterator SameOccurrence(const std::vector<std::string>& rows,
                                                  std::size_t at, std::vector<std::string>& in)
{
    const auto earlier = std::count(rows.begin(), rows.begin() + std::ptrdiff_t(at), rows[at]);
    auto found = in.begin();
    for (std::ptrdiff_t seen = 0;; ++seen, ++found) {
        found = std::find(found, in.end(), rows[at]);
        if (found == in.end() || seen == earlier)
            return found;
    }
}

}  // namespace

std::vector<std::string> MergeRows(const std::vector<std::string>& before,
                                   const std::vector<std::string>& after,
                                   const std::vector<std::string>& stored)
{
    if (stored == before)
        return after;
    std::vector<std::string> merged = stored;
    const std::size_t common = std::min(before.size(), after.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (before[i] == after[i])
            continue;
        if (const auto at = SameOccurrence(before, i, merged); at != merged.end())
            *at = after[i];
        else
            merged.push_back(after[i]);
    }
    // Taken away from the end, last first, so that each occurrence is counted
    // among the rows still there.
    for (std::size_t i = before.size(); i-- > common;) {
        if (const auto at = SameOccurrence(before, i, merged); at != merged.end())
            merged.erase(at);
    }
    merged.insert(merged.end(), after.begin() + std::ptrdiff_t(common), after.end());
    return merged;
}

}  // namespace strivola::sheet

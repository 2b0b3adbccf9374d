#include "sheet/row_merge.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

// One window's change, from before to after, on what the file holds by then.
struct Case {
    const char* name;
    Rows before;
    Rows after;
    Rows stored;
    Rows merged;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class MergeRowsTest : public ::testing::TestWithParam<Case> {};

TEST_P(MergeRowsTest, KeepsWhatEachWindowChanged)
{
    const Case& c = GetParam();
    EXPECT_EQ(strivola::sheet::MergeRows(c.before, c.after, c.stored), c.merged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeRowsTest,
    ::testing::Values(
        // Alone on the file: what the window shows is what is kept.
        Case{"AloneAdds", {"1000"}, {"1000", "1500"}, {"1000"}, {"1000", "1500"}},
        Case{
            "AloneChanges", {"1000", "1500"}, {"2000", "1500"}, {"1000", "1500"}, {"2000", "1500"}},
        Case{"AloneChangesADuplicate",
             {"1000", "1000"},
             {"1000", "3000"},
             {"1000", "1000"},
             {"1000", "3000"}},
        // The other window added a row: it stays, and this window's comes after it.
        Case{"BothAdd", {"1000"}, {"1000", "3000"}, {"1000", "1500"}, {"1000", "1500", "3000"}},
        Case{"BothAddTheSame",
             {"1000"},
             {"1000", "1500"},
             {"1000", "1500"},
             {"1000", "1500", "1500"}},
        Case{"AChangeWhereTheRowStands",
             {"1000", "3000"},
             {"1000", "5000"},
             {"1000", "1500", "3000"},
             {"1000", "1500", "5000"}},
        // Of two equal rows, the one this window changed: its second.
        Case{"TheSameOccurrence",
             {"1000", "800", "1000"},
             {"1000", "800", "2000"},
             {"400", "1000", "800", "1000"},
             {"400", "1000", "800", "2000"}},
        // The other window changed that row too: both changes are kept.
        Case{"ARowTheOtherChanged", {"1000"}, {"2000"}, {"5000"}, {"5000", "2000"}},
        Case{"RowsTakenAway",
             {"1000", "1500", "3000"},
             {"1000"},
             {"1000", "800", "1500", "3000"},
             {"1000", "800"}},
        Case{"ATakenRowTheOtherHasNot",
             {"1000", "1500"},
             {"1000"},
             {"1000", "800"},
             {"1000", "800"}},
        // The file held none of the window's rows (it was emptied meanwhile).
        Case{"NothingStored", {"1000"}, {"1000", "1500"}, {}, {"1500"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

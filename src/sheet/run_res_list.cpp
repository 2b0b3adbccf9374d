/*
 * Stores distance records in blocks, adding one when Count reaches Capacity.
 */
#include "sheet/run_res_list.h"

namespace strivola::sheet {

namespace {
constexpr std::int32_t kGrowth = static_cast<std::int32_t>(TRunResArr::kBlock);
}

void TRunResArr::AddBlock()
{
    blocks_.push_back(std::make_unique<std::array<TRunResRec, kBlock>>());
}

TRunResList::TRunResList() : Capacity(kGrowth)
{
    Items.AddBlock();
}

TRunResList::~TRunResList()
{
    Clear();
}

void TRunResList::Add(TRunResRec record)
{
    if (Count == Capacity) {
        Capacity += kGrowth;
        Items.AddBlock();
    }
    Items[static_cast<std::size_t>(Count)] = std::move(record);
    ++Count;
}

// Capacity falls to zero along with the blocks, so the next Add finds Count equal to it and makes
// the first block anew.
void TRunResList::Clear()
{
    Items = TRunResArr();
    Count = 0;
    Capacity = 0;
}

}  // namespace strivola::sheet

#include "sheet/run_res_list.h"

namespace strivola::sheet {

namespace {
constexpr std::int32_t kGrowth = 16;
}

TRunResList::TRunResList() : Items(kGrowth), Capacity(kGrowth) {}

TRunResList::~TRunResList()
{
    Clear();
}

void TRunResList::Add(TRunResRec record)
{
    if (Count == Capacity) {
        Capacity += kGrowth;
        TRunResArr grown(static_cast<std::size_t>(Capacity));
        for (std::int32_t i = 0; i < Count; ++i)
            grown[i] = std::move(Items[i]);
        Items = std::move(grown);
    }
    Items[Count] = std::move(record);
    ++Count;
}

void TRunResList::Clear()
{
    Items = TRunResArr();
    Count = 0;
    Capacity = 0;
}

}  // namespace strivola::sheet

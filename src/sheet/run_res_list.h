#pragma once

#include <cstdint>
#include <vector>

#include "sheet/records.h"

namespace strivola::sheet {

using TRunResArr = std::vector<TRunResRec>;

// The distance rows. Storage grows in steps of 16 records, never doubling,
// and Items always holds Capacity records: the rows past Count are empty.
class TRunResList {
public:
    TRunResList();  // Create: capacity 16, count 0
    virtual ~TRunResList();

    void Add(TRunResRec record);
    void Clear();

    std::int32_t Count = 0;
    TRunResArr Items;
    std::int32_t Capacity = 0;
};

}  // namespace strivola::sheet

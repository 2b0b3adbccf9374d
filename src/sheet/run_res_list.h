#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "sheet/records.h"

namespace strivola::sheet {

// The records in blocks of 16 that stay where they were made: growing adds
// a block and never moves or copies a record already stored.
class TRunResArr {
public:
    static constexpr std::size_t kBlock = 16;

    TRunResRec& operator[](std::size_t i) { return (*blocks_[i / kBlock])[i % kBlock]; }
    const TRunResRec& operator[](std::size_t i) const { return (*blocks_[i / kBlock])[i % kBlock]; }
    std::size_t size() const { return blocks_.size() * kBlock; }
    bool empty() const { return blocks_.empty(); }

    void AddBlock();  // kBlock empty records at the end

private:
    std::vector<std::unique_ptr<std::array<TRunResRec, kBlock>>> blocks_;
};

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

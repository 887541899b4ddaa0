#pragma once

#include "platform/framework/LComparator.h"
#include "platform/framework/LDataBrowserItem.h"

#include <cstdint>
#include <memory>

// Orders the rows of the element list browser by the sort column: prices, counts and
// availability by value, texts with VKUStr::CompareStrings; rows equal in that column by
// their item ids, so that they keep one order from sort to sort.
class CCIGBrowserItemComparator : public LComparator
{
public:
    CCIGBrowserItemComparator() = default;

    std::int32_t Compare(const void* itemOne, const void* itemTwo, std::uint32_t sizeOne,
                         std::uint32_t sizeTwo) const override;
    // The browser hands over the sort column's id as the key before it sorts.
    std::int32_t CompareToKey(const void* item, std::uint32_t size, const void* key) override;
    std::unique_ptr<LComparator> Clone() const override;

    DataBrowserPropertyID GetSortColumn() const { return mSortColumn; }
    void SetSortColumn(DataBrowserPropertyID column) { mSortColumn = column; }

private:
    DataBrowserPropertyID mSortColumn = 0;
};

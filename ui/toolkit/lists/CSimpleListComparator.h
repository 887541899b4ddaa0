#pragma once

#include "platform/framework/LComparator.h"
#include "platform/framework/LDataBrowserItem.h"

// The simple list's comparison: it tells equal texts from different ones and gives no
// order, so the list keeps its rows in the string list's order.
class CSimpleListComparator : public LComparator
{
public:
    // 0 when the two items' texts are equal, otherwise 1.
    std::int32_t Compare(const void* itemOne, const void* itemTwo, std::uint32_t sizeOne,
                         std::uint32_t sizeTwo) const override;
    // The browser hands over the sort column.
    std::int32_t CompareToKey(const void* item, std::uint32_t size, const void* key) override;
    std::unique_ptr<LComparator> Clone() const override;

    void SetSortProperty(DataBrowserPropertyID property) { mSortProperty = property; }
    DataBrowserPropertyID GetSortProperty() const { return mSortProperty; }

private:
    DataBrowserPropertyID mSortProperty = kDataBrowserItemNoProperty;
};

#pragma once

#include "platform/framework/LComparator.h"

// Orders layer rows by their row number, so the list keeps the layer list's order.
class CLayerListItemComparator : public LComparator
{
public:
    // 1 when the first row's number is greater than the second's, else 0.
    std::int32_t Compare(const void* itemOne, const void* itemTwo, std::uint32_t sizeOne,
                         std::uint32_t sizeTwo) const override;
    std::int32_t CompareToKey(const void* item, std::uint32_t size, const void* key) override;
    std::unique_ptr<LComparator> Clone() const override;
};

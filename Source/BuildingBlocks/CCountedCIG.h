#pragma once

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// An element with a count: the row of part lists, the stock and the usage statistics. The
// element part is a deep copy (components included), so a row stays valid when its original
// goes. Lists read its product number (the name), description, manufacturer, library name,
// price, currency, availability and model scale.
class CCountedCIG : public CCompositeItemGeometry
{
public:
    CCountedCIG(const CCompositeItemGeometry* element, SInt32 count) : CCompositeItemGeometry(element), mCount(count) {}
    explicit CCountedCIG(const CCountedCIG* other) : CCompositeItemGeometry(other), mCount(other->mCount) {}
    ~CCountedCIG() override = default;

    SInt32 GetCount() const { return mCount; }
    void SetCount(SInt32 count) { mCount = count; }
    void AddToCount(std::int64_t delta) { mCount = SaturatedCount(mCount + delta); }

    // Counts come from files and users: sums and differences of them stop at the ends of the
    // 32-bit range instead of wrapping.
    static SInt32 SaturatedCount(std::int64_t count)
    {
        return static_cast<SInt32>(
            std::clamp<std::int64_t>(count, std::numeric_limits<SInt32>::min(), std::numeric_limits<SInt32>::max()));
    }

private:
    SInt32 mCount;
};

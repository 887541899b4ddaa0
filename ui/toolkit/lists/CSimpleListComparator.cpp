/*
 * Compares list rows by text for equality only and carries the sort column from one comparator to
 * its clone.
 */
#include "ui/toolkit/lists/CSimpleListComparator.h"

#include "foundation/VKUStr/VKUStr.h"
#include "ui/toolkit/lists/CSimpleListItem.h"

std::int32_t CSimpleListComparator::Compare(const void* itemOne, const void* itemTwo, std::uint32_t,
                                            std::uint32_t) const
{
    const auto* one = dynamic_cast<const CSimpleListItem*>(static_cast<const LDataBrowserItem*>(itemOne));
    const auto* two = dynamic_cast<const CSimpleListItem*>(static_cast<const LDataBrowserItem*>(itemTwo));
    if (one == nullptr || two == nullptr) {
        // At least one pointer is null here, so they are equal only when both casts failed.
        return one == two ? 0 : 1;
    }
    return VKUStr::CompareStrings(one->GetText(), two->GetText()) == 0 ? 0 : 1;
}

std::int32_t CSimpleListComparator::CompareToKey(const void* item, std::uint32_t, const void* key)
{
    // A null item marks the key as a property id; other calls change nothing.
    if (item == nullptr && key != nullptr) {
        mSortProperty = *static_cast<const DataBrowserPropertyID*>(key);
    }
    return 0;
}

std::unique_ptr<LComparator> CSimpleListComparator::Clone() const
{
    auto clone = std::make_unique<CSimpleListComparator>();
    clone->SetSortProperty(mSortProperty);
    return clone;
}

/*
 * Sorts layer rows by the row number each got when the list was built.
 */
#include "ui/canvas/Layers/CLayerListItemComparator.h"

#include "ui/canvas/Layers/CLayerListItem.h"

std::int32_t CLayerListItemComparator::Compare(const void* itemOne, const void* itemTwo, std::uint32_t,
                                               std::uint32_t) const
{
    // A dynamic_cast cannot start from a void pointer, so the pointer is first cast to the base
    // class; it must therefore really point to an LDataBrowserItem.
    const auto* one = dynamic_cast<const CLayerListItem*>(static_cast<const LDataBrowserItem*>(itemOne));
    const auto* two = dynamic_cast<const CLayerListItem*>(static_cast<const LDataBrowserItem*>(itemTwo));
    // Rows 3 and 1 give 1, rows 1 and 3 give 0; equal rows, or an item of another type, also give
    // 0.
    return one != nullptr && two != nullptr && one->GetRow() > two->GetRow() ? 1 : 0;
}

std::int32_t CLayerListItemComparator::CompareToKey(const void*, std::uint32_t, const void*)
{
    return 0;
}

std::unique_ptr<LComparator> CLayerListItemComparator::Clone() const
{
    return std::make_unique<CLayerListItemComparator>();
}

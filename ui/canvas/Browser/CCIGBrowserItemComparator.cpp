/*
 * Gives the element list its sort order. The sort column arrives through CompareToKey, is kept in
 * mSortColumn and then steers Compare, so it must be set before sorting starts. A tie in the
 * column is settled by item id, which gives two different items a definite order.
 */
#include "ui/canvas/Browser/CCIGBrowserItemComparator.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Stock/UElementNameDescriptionHelper.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUStr/VKUStr.h"
#include "ui/canvas/Browser/CCIGBrowser.h"
#include "ui/canvas/Browser/CCIGBrowserItem.h"

#include <string>

namespace
{
template <class T> std::int32_t ThreeWay(T one, T two)
{
    // Not the difference: prices and counts span the whole 32-bit range, and a difference
    // of two of them may not fit.
    return one < two ? -1 : (two < one ? 1 : 0);
}

// Uses the same name and description helpers and the same preferred unit as the cells, so that the
// order matches the text shown. Library is the default case, hence Compare must pass text columns
// alone.
std::string TextOf(const CCountedCIG* row, DataBrowserPropertyID column)
{
    switch (column) {
    case CCIGBrowser::kColumnProduct:
        return UElementNameDescriptionHelper::GetName(row, UUnits::GetPreferredUnit());
    case CCIGBrowser::kColumnDescription:
        return UElementNameDescriptionHelper::GetDescription(row, UUnits::GetPreferredUnit());
    case CCIGBrowser::kColumnManufacturer:
        return row->GetManufacturer();
    default:
        return row->GetRailsetName();
    }
}
} // namespace

std::int32_t CCIGBrowserItemComparator::Compare(const void* itemOne, const void* itemTwo, std::uint32_t,
                                                std::uint32_t) const
{
    // The cast goes through LDataBrowserItem because a void pointer must be turned back into the
    // type it was made from before stepping down to the derived class.
    const auto* one = static_cast<const CCIGBrowserItem*>(static_cast<const LDataBrowserItem*>(itemOne));
    const auto* two = static_cast<const CCIGBrowserItem*>(static_cast<const LDataBrowserItem*>(itemTwo));
    const CCountedCIG* a = one->GetRow();
    const CCountedCIG* b = two->GetRow();
    std::int32_t result = 0;
    switch (mSortColumn) {
    case CCIGBrowser::kColumnPrice:
        result = ThreeWay(a->GetPrice(), b->GetPrice());
        break;
    case CCIGBrowser::kColumnAvailability:
        result = ThreeWay(a->GetAvailability(), b->GetAvailability());
        break;
    case CCIGBrowser::kColumnCount:
        result = ThreeWay(a->GetCount(), b->GetCount());
        break;
    case CCIGBrowser::kColumnProduct:
    case CCIGBrowser::kColumnDescription:
    case CCIGBrowser::kColumnManufacturer:
    case CCIGBrowser::kColumnLibrary:
        result = VKUStr::CompareStrings(TextOf(a, mSortColumn), TextOf(b, mSortColumn));
        break;
    // An unknown column, such as the initial 0, leaves the result at 0 and the rows in id order.
    default:
        break;
    }
    // Equal rows in the order of their items' ids, the same in every sort (the order of the
    // items in memory changed with every fill of the list).
    return result != 0 ? result : ThreeWay(one->GetItemID(), two->GetItemID());
}

// Does not compare at all: it stores the key as the sort column and returns 0. A null key keeps
// the column set before.
std::int32_t CCIGBrowserItemComparator::CompareToKey(const void*, std::uint32_t, const void* key)
{
    if (key != nullptr) {
        mSortColumn = *static_cast<const DataBrowserPropertyID*>(key);
    }
    return 0;
}

// The copy must carry the sort column, or it would start with column 0 and sort by id alone.
std::unique_ptr<LComparator> CCIGBrowserItemComparator::Clone() const
{
    auto copy = std::make_unique<CCIGBrowserItemComparator>();
    copy->mSortColumn = mSortColumn;
    return copy;
}

/*
 * Orders two rows of the comparison list by one sort column. CompareToKey stores the column's
 * property, Compare picks the order from it, and Clone carries it into the copy, so the key has to
 * be given before the rows are compared. Until then the property is 0, which matches no column,
 * and rows go by address alone.
 */
#include "editor/dialogs/Comparison/CCompDataItemComparator.h"

#include "editor/dialogs/Comparison/CCompDataItem.h"

#include <functional>

std::int32_t CCompDataItemComparator::Compare(const void* itemOne, const void* itemTwo, std::uint32_t,
                                              std::uint32_t) const
{
    // The cast goes through LDataBrowserItem first because a void pointer carries no type: only a
    // cast back to the stored type lets the compiler find the derived row from it.
    const auto* one = static_cast<const CCompDataItem*>(static_cast<const LDataBrowserItem*>(itemOne));
    const auto* two = static_cast<const CCompDataItem*>(static_cast<const LDataBrowserItem*>(itemTwo));
    std::int32_t result = 0;
    switch (mSortProperty) {
    case CCompDataItem::kColumnCurrent:
        result = CompareNames(*one, *two, true);
        break;
    case CCompDataItem::kColumnCompared:
        result = CompareNames(*one, *two, false);
        break;
    case CCompDataItem::kColumnIndex:
        // Ascending in the browser lists the highest number first.
        result = two->GetRowNumber() - one->GetRowNumber();
        break;
    default:
        break;
    }
    if (result == 0 && one != two) {
        // std::less orders unrelated pointers consistently, which a plain < doesn't promise. Only
        // a row compared with itself gives 0.
        result = std::less<const CCompDataItem*>()(one, two) ? -1 : 1;
    }
    return result;
}

std::int32_t CCompDataItemComparator::CompareToKey(const void*, std::uint32_t, const void* key)
{
    if (key != nullptr) {
        mSortProperty = *static_cast<const DataBrowserPropertyID*>(key);
    }
    return 0;
}

std::unique_ptr<LComparator> CCompDataItemComparator::Clone() const
{
    auto copy = std::make_unique<CCompDataItemComparator>();
    copy->mSortProperty = mSortProperty;
    return copy;
}

std::int32_t CCompDataItemComparator::CompareNames(const CCompDataItem& one, const CCompDataItem& two, bool current)
{
    const CCompDataItem::SNameKey& a = one.GetNameKey(current);
    const CCompDataItem::SNameKey& b = two.GetNameKey(current);
    if (!a.present || !b.present) {
        // A missing name against a present one gives 0 - 1 = -1, two missing names give 0. Either
        // way the function returns before the optional sort keys are read.
        return (a.present ? 1 : 0) - (b.present ? 1 : 0);
    }
    if (a.length != b.length) {
        // Length decides before language: a name of length 3 goes before one of length 5, whatever
        // their letters.
        return a.length < b.length ? -1 : 1;
    }
    const int order = a.collation->compare(*b.collation);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

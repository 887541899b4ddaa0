#pragma once

#include "platform/framework/LComparator.h"
#include "platform/framework/LDataBrowserItem.h"

class CCompDataItem;
class CCompositeItemGeometry;

// The order of the comparison list's rows by the sort column: 'rcur' and 'rcmp' by the
// names of the rows' current and compared elements (no element first, then shorter names
// first, names of one length in the user's language order), 'indx' by descending row
// number. Ties go by the rows' identity, so the order is always total.
class CCompDataItemComparator : public LComparator
{
public:
    std::int32_t Compare(const void* itemOne, const void* itemTwo, std::uint32_t sizeOne,
                         std::uint32_t sizeTwo) const override;
    // Takes the sort column's property as the key; always 0.
    std::int32_t CompareToKey(const void* item, std::uint32_t size, const void* key) override;
    std::unique_ptr<LComparator> Clone() const override;

    DataBrowserPropertyID GetSortProperty() const { return mSortProperty; }

    // The name order of the columns, on the two rows' elements of the column.
    static std::int32_t CompareNames(const CCompDataItem& one, const CCompDataItem& two, bool current);

private:
    DataBrowserPropertyID mSortProperty = 0;
};

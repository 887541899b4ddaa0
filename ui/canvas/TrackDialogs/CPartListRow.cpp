/*
 * Supplies the cell texts of one part list row from its counted piece when the data browser asks.
 */
#include "ui/canvas/TrackDialogs/CPartListRow.h"

#include "Source/BuildingBlocks/CCountedCIG.h"

std::int32_t CPartListRow::GetSetData(DataBrowserPropertyID property, SDataBrowserItemData& data, bool setValue)
{
    // Rows are read only: setting gets the same error as an unknown property.
    if (setValue) {
        return errDataBrowserPropertyNotSupported;
    }
    switch (property) {
    case kProduct:
        data.text = mPiece.GetName();
        return kDataBrowserNoErr;
    case kDescription:
        data.text = mPiece.GetDescription();
        return kDataBrowserNoErr;
    case kCount:
        data.text = std::to_string(mPiece.GetCount());
        return kDataBrowserNoErr;
    default:
        return errDataBrowserPropertyNotSupported;
    }
}

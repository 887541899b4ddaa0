#pragma once

#include "platform/framework/LDataBrowserItem.h"

#include <cstdint>

class CLayer;

// The columns of the layer list: the name, visible (an eye), locked (a padlock).
inline constexpr DataBrowserPropertyID kLayerNameProperty = MakeFourCharCode("LyNm");
inline constexpr DataBrowserPropertyID kLayerVisibleProperty = MakeFourCharCode("LyVs");
inline constexpr DataBrowserPropertyID kLayerLockedProperty = MakeFourCharCode("LyLk");

// One row of the layer palette's list: one layer of the worksheet, at its place in the list.
class CLayerListItem : public LDataBrowserItem
{
public:
    CLayerListItem(CLayer* layer, std::int32_t row);

    CLayer* GetLayer() const { return mLayer; }
    std::uint32_t GetItemID() const { return mItemID; }
    std::int32_t GetRow() const { return mRow; }

    // The rows are only shown: no cell is edited in place, and the list is not sorted. A
    // visible layer shows the eye, a locked one the padlock, each read from the bundle's
    // "Icons" folder; the other cells of those columns are empty.
    std::int32_t GetSetData(DataBrowserPropertyID property, SDataBrowserItemData& data, bool setValue) override;

private:
    CLayer* mLayer;
    std::uint32_t mItemID;
    std::int32_t mRow;
};

#include "ui/canvas/Layers/CLayerListItem.h"

#include "Source/Layers/CLayer.h"

#include <atomic>

namespace
{
std::atomic<std::uint32_t> gNextItemID{1};
} // namespace

CLayerListItem::CLayerListItem(CLayer* layer, std::int32_t row) : mLayer(layer), mItemID(gNextItemID++), mRow(row)
{
}

std::int32_t CLayerListItem::GetSetData(DataBrowserPropertyID property, SDataBrowserItemData& data, bool setValue)
{
    if (setValue) {
        return errDataBrowserPropertyNotSupported;
    }
    switch (property) {
    case kLayerNameProperty:
        data.text = mLayer->GetName();
        return kDataBrowserNoErr;
    // The eye and the padlock are shown as marks of their columns.
    case kLayerVisibleProperty:
        data.boolean = mLayer->GetIsVisible();
        return kDataBrowserNoErr;
    case kLayerLockedProperty:
        data.boolean = mLayer->GetLocked();
        return kDataBrowserNoErr;
    case kDataBrowserContainerIsSortableProperty:
        data.boolean = false;
        return kDataBrowserNoErr;
    default:
        return errDataBrowserPropertyNotSupported;
    }
}

/*
 * Answers the data browser's questions about one layer row. Name and flags are read from the layer
 * at each call and not stored, so a redrawn cell shows the layer's present state. The row does not
 * own its layer and must not be asked for data once the layer is gone.
 */
#include "ui/canvas/Layers/CLayerListItem.h"

#include "Source/Layers/CLayer.h"
#include "foundation/CBundle/CQVBundle.h"

#include <atomic>

namespace
{
// One counter serves all rows of the program, so a rebuilt list gets new ids and does not start
// again at 1.
std::atomic<std::uint32_t> gNextItemID{1};

constexpr const char* kIconFolder = "Icons";
constexpr const char* kEyeIcon = "Eye.png";
constexpr const char* kPadlockIcon = "Padlock.png";

// The icon file when the flag is set; none when it is not, or the bundle lacks the file.
std::filesystem::path IconIf(bool set, const char* name)
{
    return set ? CQVBundle::Instance()->GetURLForResource(name, kIconFolder) : std::filesystem::path();
}
} // namespace

CLayerListItem::CLayerListItem(CLayer* layer, std::int32_t row) : mLayer(layer), mItemID(gNextItemID++), mRow(row)
{
}

std::int32_t CLayerListItem::GetSetData(DataBrowserPropertyID property, SDataBrowserItemData& data, bool setValue)
{
    // Refusing every write is what makes the cells read-only.
    if (setValue) {
        return errDataBrowserPropertyNotSupported;
    }
    switch (property) {
    case kLayerNameProperty:
        data.text = mLayer->GetName();
        return kDataBrowserNoErr;
    case kLayerVisibleProperty:
        data.icon = IconIf(mLayer->GetIsVisible(), kEyeIcon);
        return kDataBrowserNoErr;
    case kLayerLockedProperty:
        data.icon = IconIf(mLayer->GetLocked(), kPadlockIcon);
        return kDataBrowserNoErr;
    case kDataBrowserContainerIsSortableProperty:
        data.boolean = false;
        return kDataBrowserNoErr;
    default:
        return errDataBrowserPropertyNotSupported;
    }
}

/*
 * Fills a three-column data browser with one row per layer and passes on what the user does to it.
 * The registered factory makes the control and runs FinishCreateSelf, which must set the
 * comparator and the columns before RebuildLayerList adds rows. Clicks on the two flag columns go
 * out as messages, for the palette to act on; the list itself changes no layer.
 */
#include "ui/canvas/Layers/CLayerListControl.h"

#include "Source/Layers/CLayerList.h"
#include "foundation/CErr/CErr.h"
#include "platform/framework/ResourceFile.h"
#include "platform/framework/URegistrar.h"
#include "ui/canvas/Layers/CLayerListItem.h"
#include "ui/canvas/Layers/CLayerListItemComparator.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr std::uint8_t kEnterChar = 3;
// An icon of 16 pixels and its margins.
constexpr std::int32_t kFlagColumnWidth = 24;
constexpr std::int32_t kLeastNameWidth = 100;

SDataBrowserInfo LayerListInfo()
{
    // Together the two flags keep one row selected: a second cannot be added to the selection, and
    // the user cannot clear it.
    SDataBrowserInfo info;
    info.selectionFlags = kDataBrowserSelectOnlyOne | kDataBrowserNeverEmptySelectionSet;
    info.hasHeader = false;
    return info;
}
} // namespace

CLayerListControl::CLayerListControl(const SPaneInfo& paneInfo, LCommander* superCommander)
    : LDataBrowser(paneInfo, LayerListInfo(), superCommander)
{
}

void CLayerListControl::RegisterClass()
{
    URegistrar::RegisterPaneClass(class_ID, {}, [](const SResourceObject& object, const SCreateContext& context) {
        auto list = std::make_unique<CLayerListControl>(object.paneInfo, context.superCommander);
        list->FinishCreateSelf();
        return list;
    });
}

void CLayerListControl::FinishCreateSelf()
{
    auto comparator = std::make_unique<CLayerListItemComparator>();
    CErr::CheckNull(comparator.get(), __PRETTY_FUNCTION__, "Failed to create a CLayerListItemComparator instance");
    SetComparator(std::move(comparator));
    // The name takes the rest, so that no horizontal scroll bar is needed.
    const std::int32_t nameWidth = GetFrameSize().width - 2 * kFlagColumnWidth - kFrameAndScrollBarWidth;
    AddColumn({kLayerVisibleProperty, kDataBrowserIconType, kDataBrowserDefaultPropertyFlags, "", kFlagColumnWidth});
    AddColumn({kLayerLockedProperty, kDataBrowserIconType, kDataBrowserDefaultPropertyFlags, "", kFlagColumnWidth});
    // In a narrow pane the name still gets 100 pixels, so the three columns together are never
    // less than 24 + 24 + 100 = 148 wide.
    AddColumn({kLayerNameProperty, kDataBrowserTextType, kDataBrowserDefaultPropertyFlags, "",
               std::max(nameWidth, kLeastNameWidth)});
    SetTableViewHiliteStyle(kDataBrowserTableViewFillHilite);
    ChangeAttributes(
        kDataBrowserAttributeListViewAlternatingRowColors | kDataBrowserAttributeListViewDrawColumnDividers, 0);
}

void CLayerListControl::RebuildLayerList(CLayerList* layers)
{
    // The old rows go first, also for a null list, because they hold plain pointers to layers that
    // may belong to another list.
    RemoveAllItems();
    if (layers == nullptr) {
        return;
    }
    LDataBrowserItem* active = nullptr;
    for (int index = 0; index < layers->GetNumberOfLayers(); ++index) {
        CLayer* layer = layers->GetLayerAtIndex(index);
        CErr::CheckNull(layer, __PRETTY_FUNCTION__, "Failed to retrieve layer from layer list");
        // The index becomes the row number, which the comparator sorts by and the palette uses to
        // find the layer again.
        auto item = std::make_unique<CLayerListItem>(layer, index);
        CErr::CheckNull(item.get(), __PRETTY_FUNCTION__, "Failed to create new CLayerListItem instance");
        if (layer == layers->GetActiveLayer()) {
            // Moving the unique_ptr into AddItem hands over the row without relocating it, so this
            // pointer still serves for the selection after the loop.
            active = item.get();
        }
        AddItem(std::move(item));
    }
    if (active != nullptr) {
        SelectItem(active);
    }
}

bool CLayerListControl::HandleKeyPress(const EventRecord& keyEvent)
{
    // The character code is only part of the message field, so the rest is masked off before
    // comparing.
    if ((keyEvent.message & charCodeMask) == kEnterChar) {
        LCommander* next = GetSuperCommander();
        // With no commander above, the key is reported as not handled.
        return next != nullptr && next->ProcessKeyPress(keyEvent);
    }
    return LDataBrowser::HandleKeyPress(keyEvent);
}

void CLayerListControl::CellClicked(LDataBrowserItem& item, DataBrowserPropertyID property)
{
    if (property == kLayerVisibleProperty || property == kLayerLockedProperty) {
        // The property doubles as the message number, so a listener can switch on it directly.
        // Clicks in the name column send nothing from here.
        BroadcastMessage(property, &item);
    }
}

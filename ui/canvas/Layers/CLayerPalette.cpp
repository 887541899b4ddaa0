/*
 * Connects the registered palette window to the layer list of the open worksheet. Clicks in the
 * list and on the buttons arrive in ListenToMessage, which sets the active layer directly, posts
 * an action to the commander chain, or broadcasts a request to the application. The list pointer
 * is borrowed: RebuildFromLayerList sets it, ClearLayerList drops it, and while it is null
 * messages are ignored and the buttons are off. The window must be registered before the first
 * call of Instance.
 */
#include "ui/canvas/Layers/CLayerPalette.h"

#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Actions/CWA_HideShowLayer.h"
#include "Source/Layouts/Actions/CWA_LockUnlockLayer.h"
#include "Source/Layouts/Actions/CWA_ReorderLayer.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "foundation/CErr/CErr.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LWindow.h"
#include "ui/canvas/Layers/CLayerListControl.h"
#include "ui/canvas/Layers/CLayerListItem.h"
#include "ui/toolkit/fields/VKUPP.h"
#include "ui/toolkit/resources/CQVWindows.h"

namespace
{
std::unique_ptr<CLayerPalette>& Palette()
{
    // A static inside the function is made on first use, whatever the order in which other statics
    // start. After DeleteInstance it is empty, and the next Instance builds a new palette.
    static std::unique_ptr<CLayerPalette> palette;
    return palette;
}

constexpr MessageT kIgnoredMessages[] = {202, 203};
} // namespace

std::unique_ptr<LWindow> CLayerPalette::MakeWindow(LCommander* superCommander)
{
    return LWindow::MakeWindow(CQVWindows::kLayerPalette, superCommander);
}

CLayerPalette& CLayerPalette::Instance()
{
    std::unique_ptr<CLayerPalette>& palette = Palette();
    if (!palette) {
        // The constructor is private, so make_unique could not call it.
        palette.reset(new CLayerPalette());
    }
    return *palette;
}

void CLayerPalette::DeleteInstance()
{
    Palette().reset();
}

bool CLayerPalette::HasInstance()
{
    return Palette() != nullptr;
}

CLayerPalette::CLayerPalette()
{
    mWindow = CQVWindows::Instance().GetWindow(CQVWindows::kLayerPalette);
    CErr::CheckNull(mWindow, __PRETTY_FUNCTION__, "Failed to get kWin_LayerPalette reference");
    mList = dynamic_cast<CLayerListControl*>(mWindow->FindPaneByID(kListID));
    CErr::CheckNull(mList, __PRETTY_FUNCTION__, "Failed to fetch kLayerPaletteDBC from layer palette");
    for (PaneIDT id : {kListID, kAddButtonID, kUpButtonID, kDownButtonID, kDeleteButtonID}) {
        VKUPP::AddListenerToPane(mWindow, id, this);
    }
    // No layer list is set yet, so all four buttons start disabled.
    HandleButtonEnablement();
}

CLayerPalette::~CLayerPalette() = default;

void CLayerPalette::RebuildFromLayerList(CLayerList* layers)
{
    mLayers = layers;
    // Removing and selecting rows can send selection messages. The flag makes ListenToMessage drop
    // them, so a half-filled list cannot change the active layer.
    mRebuilding = true;
    mList->RebuildLayerList(layers);
    mRebuilding = false;
    HandleButtonEnablement();
}

void CLayerPalette::ClearLayerList()
{
    mRebuilding = true;
    mList->RemoveAllItems();
    mRebuilding = false;
    mLayers = nullptr;
    HandleButtonEnablement();
}

void CLayerPalette::HandleButtonEnablement()
{
    const int count = mLayers != nullptr ? mLayers->GetNumberOfLayers() : 0;
    // -1 stands for no active layer and keeps both move buttons off.
    const int active = mLayers != nullptr && mLayers->GetActiveLayer() != nullptr
                           ? mLayers->GetIndexOfLayer(mLayers->GetActiveLayer())
                           : -1;
    const bool shown = mLayers != nullptr;
    VKUPP::EnablePaneIf(mWindow, kDeleteButtonID, shown && count >= 2);
    // The button is still on at 98 layers, so it can bring the list to 99; from then on it is off.
    VKUPP::EnablePaneIf(mWindow, kAddButtonID, shown && count <= kMaxLayersForAdd);
    VKUPP::EnablePaneIf(mWindow, kUpButtonID, shown && active > 0);
    // With three layers and the first one active (0), Up is off and Down is on, as 0 < 2; with the
    // last one active (2) it is the other way round.
    VKUPP::EnablePaneIf(mWindow, kDownButtonID, shown && active >= 0 && active < count - 1);
}

void CLayerPalette::ListenToMessage(MessageT message, void* ioParam)
{
    if (mLayers == nullptr || mRebuilding) {
        return;
    }
    for (MessageT ignored : kIgnoredMessages) {
        if (message == ignored) {
            return;
        }
    }
    switch (message) {
    case kDataBrowserItemSelected:
    case kDataBrowserItemDeselected:
        // Both messages lead to the same step, because it reads the list's present selection and
        // not the row in the message.
        ActivateSelectedRow();
        break;
    case kDataBrowserItemDoubleClicked:
        // The row double-clicked is the one to rename, selected or not yet.
        if (auto* row = dynamic_cast<CLayerListItem*>(static_cast<LDataBrowserItem*>(ioParam));
            row != nullptr && !row->IsSelected()) {
            mList->SelectItem(row);
        }
        // The layer must be active before the message goes out, since the message carries no row
        // to say which layer to rename.
        ActivateSelectedRow();
        BroadcastMessage(msg_RenameLayer);
        break;
    case kAddButtonID:
        BroadcastMessage(msg_AddLayer);
        // Listeners may have changed the number of layers during the broadcast, so the buttons are
        // worked out again.
        HandleButtonEnablement();
        break;
    case kDeleteButtonID:
        BroadcastMessage(msg_DeleteLayer);
        HandleButtonEnablement();
        break;
    case kLayerVisibleProperty:
    case kLayerLockedProperty:
        ToggleLayerFlag(dynamic_cast<CLayerListItem*>(static_cast<LDataBrowserItem*>(ioParam)), message);
        break;
    case kUpButtonID:
        MoveActiveLayer(-1);
        break;
    case kDownButtonID:
        MoveActiveLayer(1);
        break;
    default:
        break;
    }
}

void CLayerPalette::ActivateSelectedRow()
{
    auto* row = dynamic_cast<CLayerListItem*>(mList->GetFirstSelectedItem());
    // With no row selected, as can happen between a deselection and the next selection, the active
    // layer stays as it is.
    if (row == nullptr) {
        return;
    }
    // The row number serves as the index in the layer list, so the rows must be rebuilt whenever
    // the order of the layers changes.
    mLayers->SetActiveLayer(row->GetRow());
    mList->UpdateItem(nullptr);
    HandleButtonEnablement();
}

void CLayerPalette::MoveActiveLayer(int step)
{
    CLayer* layer = mLayers->GetActiveLayer();
    const int index = layer != nullptr ? mLayers->GetIndexOfLayer(layer) : -1;
    const int target = index + step;
    // The index needs its own test: without an active layer it is -1, and a step of 1 would give
    // the valid-looking target 0. A move past either end also stops here.
    if (index < 0 || target < 0 || target >= mLayers->GetNumberOfLayers() || EData.edWorksheet == nullptr) {
        return;
    }
    LCommander::PostToChain(std::make_unique<CWA_ReorderLayer>(EData.edWorksheet.get(), layer, target));
}

void CLayerPalette::ToggleLayerFlag(CLayerListItem* row, MessageT column)
{
    CWorksheet* worksheet = EData.edWorksheet.get();
    CLayer* layer = row != nullptr ? row->GetLayer() : nullptr;
    if (worksheet == nullptr || layer == nullptr) {
        return;
    }
    // The same undoable changes as the Layers menu's, for the layer of the row clicked.
    if (column == kLayerVisibleProperty) {
        // The action is given the state to reach, the opposite of the one at the click, and the
        // layer is not touched here.
        LCommander::PostToChain(std::make_unique<CWA_HideShowLayer>(worksheet, layer, !layer->GetIsVisible()));
    } else {
        LCommander::PostToChain(std::make_unique<CWA_LockUnlockLayer>(worksheet, layer, !layer->GetLocked()));
    }
}
